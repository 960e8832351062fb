/*
 * Replays recorded perception messages to a real player process in lockstep and pairs each with
 * the reply. recordedMessages() loads the lines and replay() runs server and player together, from
 * registration to the player's exit.
 */
#include "RecordedReplay.h"

#include "PlayerProcess.h"
#include "TestServer.h"

#include <fstream>
#include <gtest/gtest.h>

std::vector<std::string> recordedMessages(const std::string& name)
{
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR "/tests/fixtures/") + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

std::vector<Exchange> replay(const std::vector<std::string>& messages, const std::vector<std::string>& args,
                             const std::string& expectedRegistration,
                             const std::vector<std::pair<std::string, std::string>>& replacements)
{
    // A recording that cannot be opened yields an empty list, which this check reports.
    EXPECT_GT(messages.size(), 400u);
    TestServer server;
    PlayerProcess player(server.port(), args, replacements);
    std::vector<Exchange> exchanges;
    std::string reply;
    // The first frame is received but not compared. On the early return the player's destructor
    // ends the process.
    if (!server.acceptPlayer() || !server.receiveFrame(reply))
        return exchanges;
    std::size_t next = 0;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(server.receiveFrame(reply));
        EXPECT_EQ(reply, expectedRegistration);
        // These three messages answer registrations and are not in the result: 500 messages give
        // at most 497 exchanges.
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
    // The connection must close before the wait, because the player is expected to end on its
    // loss, with status 2.
    server.closePlayer();
    EXPECT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 2);
    return exchanges;
}
