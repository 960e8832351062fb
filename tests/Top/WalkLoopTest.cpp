#include "Support/PlayerProcess.h"
#include "Support/TestServer.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace
{
// A kinematic stand-in for the simulator: every joint follows the velocity
// the player commands (integrated over the 0.02 s cycle) and is reported
// back as its angle, so the motion engines see their own motion.
class JointLoop
{
public:
    // Applies the joint velocities of a command ("(lle4 -1.25)", rad/s).
    void apply(const std::string& command)
    {
        static const std::regex effector("\\(([lr]?[ahl])e([1-6]) (-?[0-9.e-]+)\\)");
        for (auto it = std::sregex_iterator(command.begin(), command.end(), effector); it != std::sregex_iterator();
             ++it)
        {
            const std::string perceptor = (*it)[1].str() + "j" + (*it)[2].str();
            mAngles[perceptor] += std::stof((*it)[3].str()) * 0.02f * 180.0f / 3.14159265f;
        }
    }

    std::string perception(int cycle, const char* playMode) const
    {
        char head[200];
        std::snprintf(head, sizeof(head),
                      "(time (now %.2f))(GS (unum 2) (team left) (t %.2f) (pm %s))(GYR (n torso) (rt 0 0 0))"
                      "(ACC (n torso) (a 0 0 9.81))",
                      100.0 + cycle * 0.02, cycle * 0.02, playMode);
        std::string text = head;
        for (const char* name : {"hj1", "hj2", "laj1", "laj2", "laj3", "laj4", "raj1", "raj2", "raj3", "raj4", "llj1",
                                 "llj2", "llj3", "llj4", "llj5", "llj6", "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "rlj6"})
        {
            char joint[64];
            const auto found = mAngles.find(name);
            std::snprintf(joint, sizeof(joint), "(HJ (n %s) (ax %.2f))", name, found == mAngles.end() ? 0.0f : found->second);
            text += joint;
        }
        return text + "(FRP (n lf) (c 0 0 0) (f 0 0 20))(FRP (n rf) (c 0 0 0) (f 0 0 20))";
    }

    float angle(const std::string& perceptor) const
    {
        const auto found = mAngles.find(perceptor);
        return found == mAngles.end() ? 0.0f : found->second;
    }

private:
    std::map<std::string, float> mAngles;
};
} // namespace

// With the walk test switched on, play-on makes the legs step in turn: each
// knee bends and stretches again, out of phase with the other.
TEST(WalkLoop, WalkTestStepsBothLegsInTurn)
{
    TestServer server;
    // Only the walk test's switch, which its step keys follow.
    PlayerProcess player(server.port(), {"-u=2"},
                         {{"<Enabled>False</Enabled>\n    <Forward>", "<Enabled>True</Enabled>\n    <Forward>"}});
    ASSERT_TRUE(server.acceptPlayer());
    JointLoop loop;
    std::string command;
    ASSERT_TRUE(server.receiveFrame(command));
    int cycle = 0;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.receiveFrame(command));
        server.sendFrame(loop.perception(cycle++, "BeforeKickOff"));
    }
    float leftMin = 1e9f, leftMax = -1e9f, rightMin = 1e9f, rightMax = -1e9f;
    int leftAhead = 0, rightAhead = 0;
    for (int i = 0; i < 400; ++i)
    {
        server.sendFrame(loop.perception(cycle++, i < 20 ? "BeforeKickOff" : "PlayOn"));
        ASSERT_TRUE(server.receiveFrame(command)) << "cycle " << i;
        loop.apply(command);
        if (i < 150)
            continue; // prepare pose and start step
        const float left = loop.angle("llj4"), right = loop.angle("rlj4");
        ASSERT_TRUE(std::isfinite(left) && std::isfinite(right));
        leftMin = std::min(leftMin, left);
        leftMax = std::max(leftMax, left);
        rightMin = std::min(rightMin, right);
        rightMax = std::max(rightMax, right);
        leftAhead += left > right + 2.0f;
        rightAhead += right > left + 2.0f;
    }
    EXPECT_GT(leftMax - leftMin, 5.0f) << "left knee does not step";
    EXPECT_GT(rightMax - rightMin, 5.0f) << "right knee does not step";
    EXPECT_GT(leftAhead, 10);
    EXPECT_GT(rightAhead, 10);
    server.closePlayer();
    ASSERT_TRUE(player.wait());
}
