/*
 * Checks the text that log streams, log files, the named logger and the timers produce. Streams
 * write into string buffers so that the output can be compared, with patterns where it holds a
 * time. What they print to standard output on the side is captured by silently(), and some tests
 * compare that as well.
 */
#include "Utilities/Logger.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace
{
// A plain enum goes into the stream as its number, so TC_BLUE comes out as 2.
enum TestColour { TC_RED, TC_GREEN, TC_BLUE };

// Returns what the action printed. Calls must not be nested, as Google Test allows only one
// capture of standard output at a time.
std::string silently(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}
} // namespace

TEST(LogStream, TimeStampPrefixesOnlyLineStarts)
{
    std::ostringstream out;
    silently([&] {
        LogStream log(&out, true);
        log << "a" << 1.5 << std::endl << "b" << true << TC_BLUE << std::endl;
    });
    // The stamp reads seconds:milliseconds:microseconds, so "0:00\d" asks for both lines within 10
    // ms. "b12" is b, true as 1 and TC_BLUE as 2.
    EXPECT_TRUE(std::regex_match(out.str(), std::regex("  0:00\\d:\\d{3}\\. a1\\.500\n  0:00\\d:\\d{3}\\. b12\n")))
        << out.str();
}

TEST(LogStream, UntimedStreamKeepsDefaultFormat)
{
    std::ostringstream out;
    const std::string info = silently([&] {
        LogStream log(&out, false);
        log << "x " << 1.5 << "\n" << 2 << std::endl;
    });
    EXPECT_EQ(info, "infoOn: 0\n");
    // Without time stamps 1.5 keeps its short form, where the timed stream writes 1.500.
    EXPECT_EQ(out.str(), "x 1.5\n2\n");
}

TEST(LogStream, NewCycleWritesHeader)
{
    std::ostringstream out;
    silently([&] {
        LogStream log(&out, true);
        log.newCycle(57);
        log << "t" << std::endl;
    });
    // The header starts with a line break of its own and pads the cycle number to six digits.
    EXPECT_TRUE(std::regex_match(out.str(), std::regex("\n\\[000057\\]\\[cycle interval= \\d+:\\d{3}:\\d{3}\\]\n  \\d+:\\d{3}:\\d{3}\\. t\n")))
        << out.str();
}

TEST(LogFile, WritesThroughAndNullDiscards)
{
    const std::string path = testing::TempDir() + "logfile_test.log";
    const std::string info = silently([&] {
        {
            // The inner block destroys the file object before the file is read back below.
            LogFile file(path, false);
            file << "hello " << 3 << std::endl;
        }
        LogNull null;
        null << "dropped" << std::endl;
        EXPECT_FALSE(null.isOutValid());
    });
    EXPECT_EQ(info, "infoOn: 0\ninfoOn: 1\n");
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "hello 3");
}

TEST(Logger, UnknownNamesResolveToASilentStreamAndFirstRegistrationWins)
{
    silently([] {
        Logger logger;
        std::ostringstream first, second;
        logger.add("LoggerTestStream", new LogStream(&first, false));
        logger.add("LoggerTestStream", new LogStream(&second, false));
        logger["LoggerTestStream"] << "kept" << std::endl;
        EXPECT_EQ(first.str(), "kept\n");
        EXPECT_EQ(second.str(), "");
        // An unknown name still gives a usable stream, so callers can write to it without asking
        // first.
        EXPECT_FALSE(Logger()["NeverRegistered"].isOutValid());
    });
}

TEST(Timer, FormatsMicroseconds)
{
    // 4512 microseconds are 0 s, 4 ms and 512 us. Seconds are not carried into minutes, so 61 s
    // stays 61.
    EXPECT_EQ(Timer::formatMicroseconds(4512), "0:004:512");
    EXPECT_EQ(Timer::formatMicroseconds(2500000), "2:500:000");
    EXPECT_EQ(Timer::formatMicroseconds(61000000), "61:000:000");
    EXPECT_EQ(Timer::formatMicroseconds(0), "0:000:000");
}

TEST(Timer, OnlineTimerStartsBeforeTheFirstCycle)
{
    OnlineTimer timer;
    EXPECT_EQ(timer.getCycle(), -1);
    timer.resetCycle(4);
    EXPECT_EQ(timer.getCycle(), 4);
    EXPECT_LT(timer.now(), 1000);
    // This first result is thrown away; the next call must then report an interval under 10 ms.
    timer.cycleInterval();
    EXPECT_TRUE(std::regex_match(timer.cycleInterval(), std::regex("0:00\\d:\\d{3}")));
    // The date brings its own line break, so code that prints it needs no other.
    EXPECT_EQ(timer.getDate().back(), '\n');
}
