#include "Support/JointCommands.h"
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

struct Exchange
{
    std::string perception;
    std::string reply;
};

// Plays a recorded real-server game to the player, one message per cycle
// after the scene request and the three registrations, and collects what
// the player answers to each message of the cycle loop.
std::vector<Exchange> replay(const std::string& recording, const std::vector<std::string>& args,
                             const std::string& expectedRegistration)
{
    const std::vector<std::string> messages = recordedMessages(recording);
    EXPECT_GT(messages.size(), 400u);
    TestServer server;
    PlayerProcess player(server.port(), args);
    std::vector<Exchange> exchanges;
    std::string reply;
    if (!server.acceptPlayer() || !server.receiveFrame(reply))
        return exchanges;
    std::size_t next = 0;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(server.receiveFrame(reply));
        EXPECT_EQ(reply, expectedRegistration);
        server.sendFrame(messages[next++]);
    }
    for (; next < messages.size(); ++next)
    {
        server.sendFrame(messages[next]);
        if (!server.receiveFrame(reply))
        {
            ADD_FAILURE() << "no reply to message " << next + 1;
            break;
        }
        exchanges.push_back({messages[next], reply});
    }
    server.closePlayer();
    EXPECT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 2);
    return exchanges;
}
} // namespace

// One command per perception: all 22 joints every cycle, beamed before
// kick-off, never a number the server cannot read, no say command.
TEST(Replay, FieldPlayerCommandsEveryRecordedCycle)
{
    const std::vector<Exchange> exchanges =
        replay("match_3v3_left2.txt", {"-t=Alpha", "-u=2"}, "(init (unum 2)(teamname Alpha))");
    ASSERT_GT(exchanges.size(), 400u);
    int beams = 0;
    for (const Exchange& e : exchanges)
    {
        EXPECT_EQ(countJointCommands(e.reply), 22u) << e.reply;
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
        replay("match_3v3.txt", {"-t=Alpha", "-u=1"}, "(init (unum 1)(teamname Alpha))");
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
        ASSERT_TRUE(std::regex_match(tail, match, say)) << tail;
        EXPECT_EQ(match[1].str().find('\\'), std::string::npos);
    }
    EXPECT_GT(says, 20);
}

