#include "Support/PlayerProcess.h"
#include "Support/TestServer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace
{
std::vector<std::string> recordedMessages(const std::string& name)
{
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR "/tests/fixtures/") + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

std::size_t countJointCommands(const std::string& msg)
{
    static const std::regex joint("\\((he[12]|[lr]ae[1-4]|[lr]le[1-6]) -?[0-9.]+(e-?[0-9]+)?\\)");
    return std::distance(std::sregex_iterator(msg.begin(), msg.end(), joint), std::sregex_iterator());
}
} // namespace

// The player answers a recorded real-server game, message by message, with
// one command per perception: all 22 joints every cycle, beamed before
// kick-off.
TEST(Replay, EveryRecordedCycleGetsAllJointCommands)
{
    const std::vector<std::string> messages = recordedMessages("match_3v3_left2.txt");
    ASSERT_GT(messages.size(), 400u);
    TestServer server;
    PlayerProcess player(server.port(), {"-t=Alpha", "-u=2"});
    ASSERT_TRUE(server.acceptPlayer());
    std::string reply;
    ASSERT_TRUE(server.receiveFrame(reply));
    std::size_t next = 0;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.receiveFrame(reply));
        EXPECT_EQ(reply, "(init (unum 2)(teamname Alpha))");
        server.sendFrame(messages[next++]);
    }
    int beams = 0;
    for (; next < messages.size(); ++next)
    {
        server.sendFrame(messages[next]);
        ASSERT_TRUE(server.receiveFrame(reply)) << "no reply to message " << next + 1;
        EXPECT_EQ(countJointCommands(reply), 22u) << "message " << next + 1 << ": " << reply;
        const bool beforeKickOff = messages[next].find("(pm BeforeKickOff)") != std::string::npos;
        if (beforeKickOff && messages[next].find("(team left)") != std::string::npos)
        {
            EXPECT_EQ(reply.rfind("(beam -11 3 0)", 0), 0u) << reply;
        }
        beams += reply.find("(beam") != std::string::npos;
        EXPECT_EQ(reply.find("nan"), std::string::npos) << reply;
        EXPECT_EQ(reply.find("inf"), std::string::npos) << reply;
    }
    EXPECT_GT(beams, 0);
    server.closePlayer();
    ASSERT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 2);
}
