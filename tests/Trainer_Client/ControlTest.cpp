#include "Support/Singletons.h"
#include "Trainer_Client/control.h"
#include <gtest/gtest.h>
#include <regex>

namespace
{
class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensurePlayerSingletons();
        for (int j = 0; j < state::JOINT_COUNT; ++j)
            jointAngle(control::transJointAngle(j)) = 0.0f;
        at(100.0f);
        player.reset();
    }

    static float& jointAngle(int id) { return StaticModule<Nao>::getInstance().mHingeJointSenseMap[id].angle; }
    static void at(float time) { StaticModule<WorldModel>::getInstance().setMySimTime(time); }

    // An action of `count` poses without important joints, each held for
    // `hold` seconds (none for a negative time).
    static action heldAction(int count, int repeat, double hold)
    {
        action act;
        act.repeat = repeat;
        act.states.resize(count);
        for (state& st : act.states)
            st.min_time = hold;
        return act;
    }

    control player;
};
} // namespace

TEST_F(ControlTest, RateTowardsTheTargetIsLimitedByTheGain)
{
    float rate = 0.0f;
    EXPECT_FALSE(player.get_rate(30, 0, 5, 0.1f, rate));
    EXPECT_NEAR(rate, 10 * 5 * gPI / 180, 1e-5f);
    EXPECT_TRUE(player.get_rate(0.5f, 0, 5, 0.1f, rate));
    EXPECT_NEAR(rate, 10 * 0.5f * gPI / 180, 1e-5f);
    // The short way round.
    EXPECT_FALSE(player.get_rate(-170, 170, 100, 0.1f, rate));
    EXPECT_NEAR(rate, 10 * 20 * gPI / 180, 1e-4f);
    // A difference of any size is brought into one turn without looping.
    EXPECT_FALSE(player.get_rate(1e30f, 0, 5, 0.1f, rate));
    EXPECT_TRUE(std::isfinite(rate));
    EXPECT_LE(gAbs(rate), 10 * 5 * gPI / 180 + 1e-5f);
}

// Driving the joint at minus the gain would move it away from its target,
// and a gain as large as a float holds gives no finite rate.
TEST_F(ControlTest, NegativeGainStopsTheJoint)
{
    for (const float gain : {-5.0f, -3e38f})
    {
        float rate = 1.0f;
        player.get_rate(30, 0, gain, 0.1f, rate);
        EXPECT_EQ(rate, 0.0f) << "gain " << gain;
    }
}

TEST_F(ControlTest, PoseCompletesWhenItsImportantJointsArrive)
{
    action act;
    act.states.resize(2);
    state& first = act.states[0];
    first.imp[0] = true; // rae1, robot joint 5
    first.angle[0] = 30.0f;
    first.gain[0] = 5.0f;
    first.precision[0] = 0.1f;
    act.states[1].min_time = 0.5;
    const std::string command = player.do_action(&act);
    EXPECT_EQ(player.mStateIndex, 0);
    EXPECT_EQ(command.compare(0, 12, "(rae1 0.87)("), 0) << command;
    jointAngle(5) = 29.99f;
    player.do_action(&act);
    EXPECT_EQ(player.mStateIndex, 1) << "the first pose is reached; the second is held for 0.5 s";
    jointAngle(5) = 0.0f;
    at(100.6f);
    player.do_action(&act);
    EXPECT_EQ(player.mStateIndex, 0) << "back to the first pose, whose joint has to arrive again";
}

TEST_F(ControlTest, TimeLimitEndsAPoseWhateverTheJoints)
{
    action act = heldAction(2, 0, 10.0);
    act.states[0].arr = 2.0;
    act.states[0].min_time = -1.0;
    act.states[0].imp[3] = true;
    act.states[0].angle[3] = 90.0f;
    act.states[0].gain[3] = 1.0f;
    at(101.9f);
    player.do_action(&act);
    EXPECT_EQ(player.mStateIndex, 0);
    at(102.01f);
    player.do_action(&act);
    EXPECT_EQ(player.mStateIndex, 1);
}

TEST_F(ControlTest, AfterTheLastPoseTheActionGoesOnAtRepeat)
{
    action act = heldAction(3, 1, 1.0);
    std::vector<int> visited;
    for (int i = 1; i <= 6; ++i)
    {
        at(100.0f + 1.1f * i);
        player.do_action(&act);
        visited.push_back(player.mStateIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

// Poses that all complete at once: each completes at most once per cycle,
// so the call returns even when the repeat loop never comes back to the
// pose it started at; a repeat outside the action starts over.
TEST_F(ControlTest, PosesCompletingAtOnceNeverHoldUpTheCycle)
{
    action loop = heldAction(3, 1, -1.0);
    player.do_action(&loop);
    EXPECT_EQ(player.mStateIndex, 1);
    player.do_action(&loop);
    EXPECT_EQ(player.mStateIndex, 1);

    action wrapped = heldAction(3, 0, -1.0);
    player.reset();
    player.do_action(&wrapped);
    EXPECT_EQ(player.mStateIndex, 0) << "through all poses and back to the first";

    action outside = heldAction(2, 7, -1.0);
    player.reset();
    player.do_action(&outside);
    EXPECT_EQ(player.mStateIndex, 0);
    action empty;
    EXPECT_EQ(player.do_action(&empty).size(), player.do_command(&player.mCommand).size());
}

TEST_F(ControlTest, CommandTextNamesAllTwentyTwoEffectors)
{
    command cmd;
    cmd.power[0] = 0.873f;
    cmd.power[19] = -1.005f;
    const std::string text = player.do_command(&cmd);
    EXPECT_EQ(text.compare(0, 24, "(rae1 0.87)(lae1 0.00)(r"), 0) << text;
    EXPECT_NE(text.find("(lle6 -1.00)(he1 0.00)(he2 0.00)"), std::string::npos) << text;
    static const std::regex item("\\([a-z]+[0-9] -?[0-9]+\\.[0-9]{2}\\)");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), item), std::sregex_iterator()), 22);
}

TEST(TrainerJoints, NamesAndJointIds)
{
    const int expectedIds[] = {5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 17, 16, 19, 18, 21, 20, 23, 22};
    for (int i = 0; i < state::JOINT_COUNT; ++i)
        EXPECT_EQ(control::transJointAngle(i), expectedIds[i]) << i;
    int index = -1, unused = 0;
    joint_name_to_number("llj6", index, unused);
    EXPECT_EQ(index, 19);
    joint_name_to_number("hj2", index, unused);
    EXPECT_EQ(index, 21);
    testing::internal::CaptureStderr();
    joint_name_to_number("xyz", index, unused);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "joint_name_to_number\n");
    EXPECT_EQ(index, 21);
}
