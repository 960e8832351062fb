/*
 * Replays recorded perceptions to a player and checks the reply paired with each, once as a field
 * player and once as goalkeeper. The lower bounds on exchanges, beams and says keep a test from
 * passing because its loop had nothing to check.
 */
#include "Support/JointCommands.h"
#include "Support/RecordedReplay.h"

#include <gtest/gtest.h>
#include <regex>

// One command per perception: all 22 joints every cycle, beamed before
// kick-off, never a number the server cannot read, no say command.
TEST(Replay, FieldPlayerCommandsEveryRecordedCycle)
{
    const std::vector<Exchange> exchanges =
        replay(recordedMessages("match_3v3_left2.txt"), {"-t=Alpha", "-u=2"}, "(init (unum 2)(teamname Alpha))");
    ASSERT_GT(exchanges.size(), 400u);
    int beams = 0;
    for (const Exchange& e : exchanges)
    {
        EXPECT_EQ(countJointCommands(e.reply), 22u) << e.reply;
        // Not every reply before kick-off has to beam, but one that does must start with the beam.
        if (e.perception.find("(pm BeforeKickOff)") != std::string::npos && e.reply.find("(beam") != std::string::npos)
        {
            EXPECT_EQ(e.reply.rfind("(beam -11 3 0)", 0), 0u) << e.reply;
            ++beams;
        }
        EXPECT_EQ(e.reply.find("nan"), std::string::npos) << e.reply;
        EXPECT_EQ(e.reply.find("inf"), std::string::npos) << e.reply;
        EXPECT_EQ(e.reply.find("(say"), std::string::npos) << e.reply;
    }
    EXPECT_GT(beams, 0);
}

// The goalkeeper reports one teammate per cycle in 20-character messages
// the server accepts.
TEST(Replay, GoalkeeperSaysTeammateReports)
{
    const std::vector<Exchange> exchanges =
        replay(recordedMessages("match_3v3.txt"), {"-t=Alpha", "-u=1"}, "(init (unum 1)(teamname Alpha))");
    // The text is 1 + 1 + 1 + 1 + 16 = 20 characters. In ASCII, ':' and ';' come right after '9'.
    static const std::regex say("\\(say (l[2-9:;];7[?-~.]{16})\\)\n");
    int says = 0;
    for (const Exchange& e : exchanges)
    {
        EXPECT_EQ(countJointCommands(e.reply), 22u) << e.reply;
        const std::size_t at = e.reply.find("(say ");
        if (at == std::string::npos)
            continue;
        ++says;
        std::smatch match;
        const std::string tail = e.reply.substr(at);
        // regex_match must cover the whole tail, so the say command comes last and ends with a
        // newline.
        ASSERT_TRUE(std::regex_match(tail, match, say)) << tail;
        // The range from ? to ~ includes the backslash, so it is excluded separately.
        EXPECT_EQ(match[1].str().find('\\'), std::string::npos);
    }
    EXPECT_GT(says, 20);
}

