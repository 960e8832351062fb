/*
 * Runs the player as its own process against a TestServer that plays the simulation server, then
 * checks the frames it sends, its exit status and its output. The server is built first because
 * the player is started with its port. startUp then answers the registrations, after which a test
 * sends perceptions one at a time and reads one reply to each. A conversation ends when the server
 * closes the connection, the player is interrupted or it gives up. Exit status and output are read
 * after wait() has succeeded. The StartUp tests mostly cover runs that end before any
 * conversation.
 */
#include "Support/JointCommands.h"
#include "Support/PlayerProcess.h"
#include "Support/TestServer.h"

#include <gtest/gtest.h>
#include <fstream>

namespace
{
// This frame answers each registration, so all three answers carry the same time, 273.13, and name
// number 2 whatever number the player was started with.
const std::string BEFORE_KICK_OFF_LEFT =
    "(time (now 273.13))(GS (unum 2) (team left) (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))"
    "(GYR (n torso) (rt 0.00 0.00 0.00))(ACC (n torso) (a 0.00 0.00 9.81))(HJ (n hj1) (ax 0.00))(HJ (n hj2) (ax 0.00))";

std::string perception(float now, const std::string& playMode, int unum = 2, const std::string& side = "left")
{
    // snprintf cuts the text at the buffer's size instead of overrunning it. A cut message would
    // lose its closing parentheses, so the play mode and team must stay short.
    char text[200];
    std::snprintf(text, sizeof(text), "(time (now %.2f))(GS (unum %d) (team %s) (sl 0) (sr 0) (t 0.00) (pm %s))",
                  now, unum, side.c_str(), playMode.c_str());
    return text;
}

// Accepts the player and walks it through the scene request and the three
// registrations, each answered by a perception; returns the registrations.
std::vector<std::string> startUp(TestServer& server, const std::string& expectedScene)
{
    // The checks here are EXPECT, not ASSERT, because gtest's ASSERT macros return without a value
    // and so do not compile in a function that returns one.
    EXPECT_TRUE(server.acceptPlayer());
    std::string msg;
    EXPECT_TRUE(server.receiveFrame(msg));
    EXPECT_EQ(msg, expectedScene);
    std::vector<std::string> registrations;
    for (int i = 0; i < 3; ++i)
    {
        // Each registration is read before it is answered, so the list shows what the player knew
        // at that point: entry 0 was sent before any perception, entries 1 and 2 after one.
        EXPECT_TRUE(server.receiveFrame(msg));
        registrations.push_back(msg);
        server.sendFrame(BEFORE_KICK_OFF_LEFT);
    }
    return registrations;
}

} // namespace

TEST(Conversation, StartUpBeamAndInterrupt)
{
    TestServer server;
    PlayerProcess player(server.port(), {"-u=2"});
    const std::vector<std::string> expected(3, "(init (unum 2)(teamname Vorant3D))");
    EXPECT_EQ(startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 2)"), expected);

    // The robot settles before its first beam (0.5 s after the first
    // perception), then beams once: its pose is unknown, so no further beam
    // is needed.
    std::string msg;
    std::vector<float> beamTimes;
    for (int cycle = 1; cycle <= 100; ++cycle)
    {
        // Time is computed from the cycle number rather than summed up, so rounding does not build
        // up: cycle 1 is 273.15, cycle 100 is 275.13.
        const float now = 273.13f + 0.02f * cycle;
        server.sendFrame(perception(now, "BeforeKickOff"));
        ASSERT_TRUE(server.receiveFrame(msg));
        EXPECT_EQ(countJointCommands(msg), 22u) << msg;
        if (msg.find("(beam") != std::string::npos)
        {
            // rfind with position 0 can match only at the start, so the reply must begin with the
            // beam. The last parenthesis demands that another command follows it directly.
            EXPECT_EQ(msg.rfind("(beam -11 3 0)(", 0), 0u) << msg;
            beamTimes.push_back(now);
        }
    }
    ASSERT_EQ(beamTimes.size(), 1u);
    // 273.65 is cycle 26. The neighbouring cycles, 273.63 and 273.67, are 0.02 away, so the
    // tolerance admits this one cycle only.
    EXPECT_NEAR(beamTimes[0], 273.15f + 0.5f, 0.011f);

    // The interrupt lets the current cycle finish: a cycle that already
    // waits for its perception still answers it. (The signal may also land
    // before that wait, when the loop ends at once.)
    player.interrupt();
    server.sendFrame(perception(276.0f, "BeforeKickOff"));
    if (server.receiveFrame(msg))
    {
        EXPECT_EQ(countJointCommands(msg), 22u);
        EXPECT_TRUE(server.waitForPlayerClose());
    }
    ASSERT_TRUE(player.wait());
    // An interrupt is an orderly end with status 0, unlike the 2 that other tests expect when the
    // server closes the connection.
    EXPECT_EQ(player.exitStatus(), 0);
    EXPECT_NE(player.standardOutput().find("closed connection to 127.0.0.1:" + std::to_string(server.port())),
              std::string::npos);
}

TEST(Conversation, EveryCyclePlaysOneMessageInKickOffAndPlayOn)
{
    TestServer server;
    PlayerProcess player(server.port(), {"-u=3"});
    startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 2)");
    // PlayOn comes twice, so the player must also resume it after a stopped game and a free kick.
    const char* modes[] = {"KickOff_Right", "PlayOn", "GameOver", "free_kick_left", "PlayOn"};
    float now = 300.0f;
    for (const char* mode : modes)
    {
        // The time advances before it is used, so the first perception is at 300.02. It names
        // number 3, although the registrations were answered with 2.
        server.sendFrame(perception(now += 0.02f, mode, 3));
        std::string msg;
        ASSERT_TRUE(server.receiveFrame(msg)) << mode;
        EXPECT_EQ(countJointCommands(msg), 22u) << mode << ": " << msg;
    }
    server.closePlayer();
    ASSERT_TRUE(player.wait());
}

TEST(Conversation, TeamNameRegistersAndUnassignedNumberAsksForDefaultModel)
{
    // With no -u the player knows no number yet: the scene request and the first registration both
    // carry 0.
    TestServer server;
    PlayerProcess player(server.port(), {"-t=Alpha"});
    // The server's game state assigns number 2, which the later registrations carry.
    const std::vector<std::string> expected = {"(init (unum 0)(teamname Alpha))", "(init (unum 2)(teamname Alpha))",
                                               "(init (unum 2)(teamname Alpha))"};
    EXPECT_EQ(startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 0)"), expected);
    server.closePlayer();
    ASSERT_TRUE(player.wait());
    EXPECT_NE(player.standardOutput().find("uninum = Alpha\n"), std::string::npos);
}

TEST(Conversation, SyncModeAnswersEveryPerceptionWithSyn)
{
    TestServer server;
    // The replacement puts a 1 in front of the configured port and so makes it wrong. The player
    // reaches the server only if --port takes precedence over the configuration.
    PlayerProcess player(server.port(), {"-u=2", "--port=" + std::to_string(server.port())},
                         {{"<SyncMode>False</SyncMode>", "<SyncMode>True</SyncMode>"}, {"<port>", "<port>1"}});
    // One "(syn)" answers each perception, with the first message after it:
    // nothing before the first perception, a lone one after the last
    // registration's.
    EXPECT_EQ(startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 2)"),
              (std::vector<std::string>{"(init (unum 2)(teamname Vorant3D))", "(init (unum 2)(teamname Vorant3D))(syn)",
                                        "(init (unum 2)(teamname Vorant3D))(syn)"}));
    std::string answer;
    // This lone frame must be taken out before the loop, or each receive below would return the
    // answer to the perception before.
    ASSERT_TRUE(server.receiveFrame(answer));
    EXPECT_EQ(answer, "(syn)");
    float now = 300.0f;
    for (const char* mode : {"BeforeKickOff", "PlayOn", "GameOver"})
    {
        server.sendFrame(perception(now += 0.02f, mode));
        std::string msg;
        ASSERT_TRUE(server.receiveFrame(msg)) << mode;
        // Five is the length of "(syn)", so the last one must end the message: in 105 characters
        // it has to start at 105 - 5 = 100.
        EXPECT_EQ(msg.size() - msg.rfind("(syn)"), 5u) << mode << ": " << msg;
    }
    server.closePlayer();
    ASSERT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 2);
    // Six perceptions were sent, but the three that answered registrations are not counted.
    EXPECT_NE(player.standardOutput().find("cycle statistics: perceptions 3, commands 3, skipped cycles 0"),
              std::string::npos)
        << player.standardOutput();
}

TEST(Conversation, ARobotRequestTheServerLostIsMadeAgainOnANewConnection)
{
    TestServer server;
    // The short wait makes the player give up well before waitForPlayerClose does, and the single
    // reconnect is used up by the second connection.
    PlayerProcess player(server.port(), {"-u=2"},
                         {{"<FirstPerceptionWait>5</FirstPerceptionWait>", "<FirstPerceptionWait>0.3</FirstPerceptionWait>"},
                          {"<Reconnects>3</Reconnects>", "<Reconnects>1</Reconnects>"}});
    // The server takes the scene request and the registration, then stays
    // silent: the player gives up on this connection and starts over.
    ASSERT_TRUE(server.acceptPlayer());
    std::string msg;
    ASSERT_TRUE(server.receiveFrame(msg));
    EXPECT_EQ(msg, "(scene rsg/agent/nao/nao_hetero.rsg 2)");
    ASSERT_TRUE(server.receiveFrame(msg));
    EXPECT_TRUE(server.waitForPlayerClose(3000));
    server.closePlayer();
    const std::vector<std::string> expected(3, "(init (unum 2)(teamname Vorant3D))");
    // The new connection starts from the scene request again and repeats all three registrations,
    // not just the one left unanswered.
    EXPECT_EQ(startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 2)"), expected);

    // With no second try left the player waits on, as for any message.
    server.sendFrame(perception(300.0f, "PlayOn"));
    ASSERT_TRUE(server.receiveFrame(msg));
    EXPECT_EQ(countJointCommands(msg), 22u) << msg;
    server.closePlayer();
    ASSERT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 2);
    EXPECT_NE(player.standardOutput().find("no perception within 0.3 s of asking for the robot; connecting again"),
              std::string::npos)
        << player.standardOutput();
}

TEST(Conversation, ServerClosingTheConnectionEndsThePlayer)
{
    TestServer server;
    PlayerProcess player(server.port(), {"-u=4"});
    startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 0)");
    // A message starts with a four-byte length, so three bytes leave the player in the middle of
    // one when the connection closes. The explicit count is needed because a string built from the
    // literal alone would end at its first zero byte.
    server.sendRaw(std::string("\0\0\0", 3));
    server.closePlayer();
    ASSERT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 2);
    EXPECT_NE(player.standardError().find("closed by the server"), std::string::npos) << player.standardError();
}

TEST(Conversation, OversizeMessageAbortsThePlayer)
{
    TestServer server;
    PlayerProcess player(server.port(), {"-u=4"});
    startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 0)");
    // The length is sent high byte first: 0x40 in the third byte is 64 * 256 = 16384. No content
    // follows and the server stays open, so the player must end on the length alone.
    server.sendRaw(std::string("\0\0\x40\0", 4)); // 16384 bytes announced
    ASSERT_TRUE(player.wait());
    EXPECT_NE(player.exitStatus(), 0);
    EXPECT_NE(player.standardError().find("message too long; aborting"), std::string::npos);
}

TEST(StartUp, UnreachableServer)
{
    // The inner scope destroys the server before the player starts, which leaves a port number
    // where that server no longer listens.
    int port;
    {
        TestServer closed;
        port = closed.port();
    }
    PlayerProcess player(port, {"-u=5"});
    ASSERT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 1);
    const std::string out = player.standardOutput();
    EXPECT_NE(out.find("connection failed with: '"), std::string::npos) << out;
    EXPECT_NE(out.find("int main-->Main network not initialized successfully.\n"), std::string::npos) << out;
    EXPECT_NE(player.standardError().find("no rcssserver3d reachable at 127.0.0.1:" + std::to_string(port)
                                          + ": rcssserver3d must be running there"),
              std::string::npos)
        << player.standardError();
}

TEST(StartUp, HelpAndTooShortOptionsPrintUsage)
{
    // Besides options with no value, this covers a port with a letter inside and one above 65535.
    // Each prints the usage and still exits with 0.
    for (const char* arg : {"--help", "--host=", "-u=", "-t", "--port=", "--port=31x0", "--port=70000"})
    {
        PlayerProcess player(1, {arg});
        ASSERT_TRUE(player.wait()) << arg;
        EXPECT_EQ(player.exitStatus(), 0) << arg;
        EXPECT_NE(player.standardOutput().find("\nusage: Tarnwick [options]\n\noptions:\n --help      prints this message.\n"),
                  std::string::npos)
            << arg;
    }
}

// The real server crashes when a player registers as number 12.
TEST(StartUp, UniformNumberOutsideTheTeamEndsWithAClearMessage)
{
    // The last value does not fit a 32-bit int, so it must be rejected as well, not wrapped into
    // the valid range.
    for (const char* arg : {"-u=12", "-u=-1", "-u=99999999999"})
    {
        PlayerProcess player(1, {arg});
        ASSERT_TRUE(player.wait()) << arg;
        EXPECT_EQ(player.exitStatus(), 1) << arg;
        EXPECT_NE(player.standardError().find(" is not 1 to 11 (or leave -u out and the server assigns one)"),
                  std::string::npos)
            << arg << ": " << player.standardError();
    }
}

TEST(StartUp, HostOptionReplacesTheConfiguredHostAndLogsGoToTheSuffixedFile)
{
    TestServer server;
    // Names under .invalid never resolve, so the connection can only come from the option, here
    // with an X where an equals sign would stand.
    PlayerProcess player(server.port(), {"-t=Alpha", "--hostX127.0.0.1", "-u=3"},
                         {{"<host>127.0.0.1</host>", "<host>no-such-host.invalid</host>"},
                          {"<MainLog>False</MainLog>", "<MainLog>True</MainLog>"}});
    startUp(server, "(scene rsg/agent/nao/nao_hetero.rsg 2)");
    server.closePlayer();
    ASSERT_TRUE(player.wait());
    // The suffix is the 3 given with -u, not the 2 the server assigned. If the file is missing,
    // the text stays empty and the search fails.
    std::ifstream mainLog(player.directory() + "/Logs/MainLog3.log");
    std::string text((std::istreambuf_iterator<char>(mainLog)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("initStaticModules-->All static modules are initialized."), std::string::npos);
}

TEST(StartUp, MissingConfigurationKeyEndsWithAClearMessage)
{
    // The port passed here is written into the configuration, which is why the text to remove
    // contains 1.
    PlayerProcess player(1, {}, {{"<port>1</port>", ""}});
    ASSERT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 1);
    EXPECT_NE(player.standardOutput().find("Xpath = /Vorant/server/port Exiting..."), std::string::npos);
}

TEST(StartUp, MalformedConfigurationEndsWithAClearMessage)
{
    // Without its last bracket the root's end tag is broken, so the document does not parse. The
    // player reports that first and exits at the first lookup, the host.
    PlayerProcess player(1, {}, {{"</Vorant>", "</Vorant"}});
    ASSERT_TRUE(player.wait());
    EXPECT_EQ(player.exitStatus(), 1);
    const std::string out = player.standardOutput();
    EXPECT_NE(out.find("xmlParser::readXMLFile-->Document not parsed successfully\n"), std::string::npos) << out;
    EXPECT_NE(out.find("returns an invalid value. Xpath = /Vorant/server/host Exiting..."), std::string::npos) << out;
}
