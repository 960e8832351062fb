/*
 * Keeps running totals for the cycle loop. PerceptionReceived derives skipped cycles from the gap
 * in simulation time and stamps the arrival; CommandSent measures the answer time from that stamp,
 * so a perception has to be reported before its command.
 */
#include "CycleStatistics.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace
{
const float CYCLE_SECONDS = 0.02f;
}

void CycleStatistics::PerceptionReceived(float simTime)
{
    // The first perception has no predecessor to measure a gap from.
    if (mPerceptions > 0)
    {
        // Rounding absorbs float noise: a gap of 0.06 s gives 3 steps, so 2 cycles were skipped.
        const long steps = std::lround((simTime - mLastSimTime) / CYCLE_SECONDS);
        if (steps > 1)
            mSkippedCycles += steps - 1;
    }
    ++mPerceptions;
    mLastSimTime = simTime;
    mReceivedAt = std::chrono::steady_clock::now();
}

void CycleStatistics::CommandSent(const std::string& command, bool pending)
{
    ++mCommands;
    if (pending)
        ++mLateAnswers;
    if (HasNonFiniteNumber(command))
        ++mNonFiniteCommands;
    const std::chrono::duration<double, std::milli> answer = std::chrono::steady_clock::now() - mReceivedAt;
    mLongestAnswerMs = std::max(mLongestAnswerMs, answer.count());
}

bool CycleStatistics::HasNonFiniteNumber(const std::string& command)
{
    // Without a "(say" part, find yields npos and substr keeps the whole command.
    std::string numbers = command.substr(0, command.find("(say"));
    std::transform(numbers.begin(), numbers.end(), numbers.begin(), [](unsigned char c) { return std::tolower(c); });
    return numbers.find("nan") != std::string::npos || numbers.find("inf") != std::string::npos;
}

std::ostream& operator<<(std::ostream& out, const CycleStatistics& statistics)
{
    return out << "cycle statistics: perceptions " << statistics.Perceptions() << ", commands "
               << statistics.Commands() << ", skipped cycles " << statistics.SkippedCycles() << ", late answers "
               << statistics.LateAnswers() << ", longest answer " << std::fixed << std::setprecision(2)
               << statistics.LongestAnswerMs() << " ms, non-finite commands " << statistics.NonFiniteCommands();
}
