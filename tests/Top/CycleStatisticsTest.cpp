/*
 * Feeds five perceptions, each with its command, to one CycleStatistics and checks its counters
 * and the start of its printed line.
 */
#include "CycleStatistics.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(CycleStatistics, CountsSkippedCyclesLateAnswersAndNonFiniteCommands)
{
    CycleStatistics statistics;
    // The step from 300.04 to 300.10 spans three cycles of 0.02 s, so two were skipped.
    const float times[] = {300.00f, 300.02f, 300.04f, 300.10f, 300.12f};
    // Two commands hold a non-finite number; "nanoinfo" in a say text must not count as one.
    const char* commands[] = {"(he1 0.00)(he2 1.50)", "(he1 nan)", "(beam -1 0 0)(he1 -inf)",
                              "(he1 0.00)(say nanoinfo)", "(he1 0.00)"};
    for (int i = 0; i < 5; ++i)
    {
        statistics.PerceptionReceived(times[i]);
        statistics.CommandSent(commands[i], i == 4);
    }
    EXPECT_EQ(statistics.Perceptions(), 5);
    EXPECT_EQ(statistics.Commands(), 5);
    EXPECT_EQ(statistics.SkippedCycles(), 2);
    EXPECT_EQ(statistics.LateAnswers(), 1);
    EXPECT_EQ(statistics.NonFiniteCommands(), 2);
    std::ostringstream line;
    line << statistics;
    EXPECT_EQ(line.str().rfind("cycle statistics: perceptions 5, commands 5, skipped cycles 2, late answers 1, "
                               "longest answer ",
                               0),
              0u)
        << line.str();
}
