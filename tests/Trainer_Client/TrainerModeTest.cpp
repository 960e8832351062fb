/*
 * Runs the real player process against a test server, with its configuration changed to switch the
 * trainer on and point it at a scratch pipe. After the start-up frames the test first expects a
 * command of zeros, then writes one action to the pipe and expects the next command to move that
 * action's joint only. The pipe must exist before the player starts, and the action must be
 * written before the perception whose answer is checked.
 */
#include "Support/JointCommands.h"
#include "Support/PlayerProcess.h"
#include "Support/TestServer.h"
#include "Trainer_Client/action.h"
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Both clocks advance 0.02 s a cycle. The one reported joint stays at 0, so the shoulder is always
// 30 degrees short of its target.
std::string perception(int cycle)
{
    char text[160];
    std::snprintf(text, sizeof text, "(time (now %.2f))(GS (unum 2) (team left) (t %.2f) (pm PlayOn))(HJ (n raj1) (ax 0))",
                  20.0 + 0.02 * cycle, 0.02 * cycle);
    return text;
}

// One pose: the right shoulder (trainer index 0) to 30 degrees, 5 degrees a cycle.
std::string shoulderAction()
{
    action act;
    act.name = "shoulder";
    act.states.resize(1);
    act.states[0].imp[0] = true;
    act.states[0].angle[0] = 30.0f;
    act.states[0].gain[0] = 5.0f;
    act.states[0].precision[0] = 0.1f;
    std::ostringstream text;
    act.save(text);
    return text.str();
}
} // namespace

// With the trainer switch on, play-on sends the joint commands of the motion
// read from the configured pipe instead of the action control's.
TEST(TrainerMode, PlayOnSendsTheTrainersMotionFromThePipe)
{
    char pattern[] = "/tmp/tarnwick_trainer_mode_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string pipe = dir + "/trainer_pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int trainer = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(trainer, 0);

    TestServer server;
    PlayerProcess player(server.port(), {"-u=2"},
                         {{"<Active>False</Active>", "<Active>True</Active>"},
                          {"<Pipe>/tmp/trainer_pipe</Pipe>", "<Pipe>" + pipe + "</Pipe>"}});
    ASSERT_TRUE(server.acceptPlayer());
    std::string command;
    ASSERT_TRUE(server.receiveFrame(command));
    for (int i = 0; i < 3; ++i)
    {
        // During start-up the player's frame is read before a perception is sent; from
        // perception(1) on the test sends first.
        ASSERT_TRUE(server.receiveFrame(command));
        server.sendFrame(perception(0));
    }
    const std::string still = "(rae1 0.00)(lae1 0.00)(rae2 0.00)(lae2 0.00)(rae3 0.00)(lae3 0.00)(rae4 0.00)"
                              "(lae4 0.00)(rle1 0.00)(lle1 0.00)(rle2 0.00)(lle2 0.00)(rle3 0.00)(lle3 0.00)"
                              "(rle4 0.00)(lle4 0.00)(rle5 0.00)(lle5 0.00)(rle6 0.00)(lle6 0.00)(he1 0.00)(he2 0.00)";
    server.sendFrame(perception(1));
    ASSERT_TRUE(server.receiveFrame(command));
    EXPECT_EQ(command, still) << "before any action every joint holds still";

    const std::string text = shoulderAction();
    ASSERT_EQ(write(trainer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    server.sendFrame(perception(2));
    ASSERT_TRUE(server.receiveFrame(command));
    // "(rae1 0.00)" is 11 characters, so only the first entry is replaced. The 30 degrees to go
    // exceed the gain of 5, which therefore sets the rate: 10 * 5 * pi / 180 = 0.873, written as
    // 0.87.
    EXPECT_EQ(command, "(rae1 0.87)" + still.substr(11));
    EXPECT_EQ(countJointCommands(command), 22u);

    server.closePlayer();
    ASSERT_TRUE(player.wait());
    close(trainer);
    std::system(("rm -rf '" + dir + "'").c_str());
}
