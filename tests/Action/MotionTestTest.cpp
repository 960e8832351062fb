/*
 * Steps a MotionTest cycle by cycle and checks the actions it writes into the request. The play
 * mode and the own player's sensor values are set by hand in the shared world model: stand(),
 * lie() and turn() fake the posture, and run() applies the test and collects the actions. Since
 * other tests use the same world model, the fixture restores play mode, acceleration and gyro rate
 * when it is destroyed. The last test puts the configured object into a NaoActionControl and
 * follows it through to the kick engine.
 */
#include "Action/MotionTest.h"
#include "Action/NaoActionControl.h"
#include "Action/NaoDynamicKickEngine.h"
#include "MotionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class MotionTestTest : public testing::Test
{
protected:
    MotionTestTest()
    {
        field().mPlayMode = PM_PLAY_ON;
        stand();
        test.mEnabled = true;
        // The expected sequences below start with this many STAND cycles before the motion itself
        // begins.
        test.mSettleCycles = 3;
        test.mFallStep = -0.3f;
        // The getup test depends on these limits: a gyro rate of 200 must keep the fall from
        // settling, and with the rate back at 0 it must settle in the third cycle.
        test.mSettle = FallSettleDetector({20.0f, 0.5f, 3, 50});
        test.mKickType = ActionRequest::KICK_PASS;
        test.mKickDirection = 12.0f;
        test.mSpecialActionID = SpecialActionRequest::SA_DIVING_SAVE_RIGHT;
        test.mHeadTilt = 40.0f;
    }
    ~MotionTestTest() override
    {
        field().mPlayMode = PM_BEFORE_KICK_OFF;
        stand();
        turn(0.0f);
    }

    static FieldInfo& field() { return *StaticModule<WorldModel>::getInstance().getFieldInfo(); }
    static void stand() { ownPlayer().mAcceleration = Vector3f(0.0f, 0.0f, 9.81f); }
    static void turn(float rate) { ownPlayer().mGyroAngularVel = Vector3f(rate, 0.0f, 0.0f); }
    // Gravity has moved from the z to the y axis; the length, about 9.75, stays close to the 9.81
    // of standing.
    static void lie() { ownPlayer().mAcceleration = Vector3f(0.0f, 9.7f, 1.0f); }

    // The actions asked for in `cycles` cycles.
    std::vector<ActionRequest::ActionID> run(int cycles)
    {
        std::vector<ActionRequest::ActionID> actions;
        for (int i = 0; i < cycles; ++i)
        {
            // Not an ASSERT_TRUE, because googletest's fatal checks need a function that returns
            // void and this one returns the actions.
            EXPECT_TRUE(test.Apply(request, head));
            actions.push_back(request.actionID);
        }
        return actions;
    }

    // The test reads the configuration when it is built.
    const bool mSingletons = (ensureMotionSingletons(), true);
    // Has to stay below mSingletons: members are built in the order of their declaration, and this
    // one needs the configuration loaded.
    MotionTest test;
    ActionRequest request;
    HeadMotionRequest head;
};

typedef std::vector<ActionRequest::ActionID> Actions;
const ActionRequest::ActionID STAND = ActionRequest::ACTION_STAND;
const ActionRequest::ActionID WALK = ActionRequest::ACTION_WALK;
const ActionRequest::ActionID GETUP = ActionRequest::ACTION_GETUP;
} // namespace

TEST_F(MotionTestTest, RunsOnlyInPlayOnWhenEnabled)
{
    // A value that the test would overwrite if it ran, so the check below shows that a refused
    // Apply() leaves the request alone.
    request.actionID = ActionRequest::ACTION_KICK;
    field().mPlayMode = PM_BEFORE_KICK_OFF;
    EXPECT_FALSE(test.Apply(request, head));
    field().mPlayMode = PM_PLAY_ON;
    test.mEnabled = false;
    EXPECT_FALSE(test.Apply(request, head));
    EXPECT_EQ(request.actionID, ActionRequest::ACTION_KICK);
    EXPECT_EQ(head.tilt, 0.0f);

    // The shipped configuration leaves the test off.
    EXPECT_FALSE(MotionTest().mEnabled);
}

TEST_F(MotionTestTest, GetupWalksUntilFallenThenGetsUpOnceTheFallHasSettled)
{
    test.mMotion = MotionTest::MOTION_GETUP;
    test.mFall = MotionTest::FALL_WALK;
    EXPECT_EQ(run(3), (Actions{STAND, STAND, STAND}));
    EXPECT_EQ(head.tilt, 40.0f);
    EXPECT_EQ(run(4), (Actions{WALK, WALK, WALK, WALK}));
    EXPECT_EQ(request.walkRequest.walkParams.x(), -0.3f);
    // A jolt of a step is no fall; lying for 10 cycles is.
    lie();
    // Five lying cycles are half of what counts as a fall, and standing up again must reset the
    // count.
    run(5);
    stand();
    EXPECT_EQ(run(1), (Actions{WALK}));
    lie();
    turn(200.0f);
    // Nine more lying cycles still walk. Had the five from before been kept, the limit of ten
    // would have been reached in the fifth of these.
    EXPECT_EQ(run(9), Actions(9, WALK));
    // Down, but still rolling: no getup yet.
    EXPECT_EQ(run(1), (Actions{STAND}));
    // Still for three cycles: the fall has settled.
    turn(0.0f);
    EXPECT_EQ(run(3), (Actions{STAND, STAND, GETUP}));
    stand();
    // After a getup the robot stands and does not walk again, so a second fall has to come from
    // elsewhere.
    EXPECT_EQ(run(2), (Actions{STAND, STAND}));
    // Down again: the first cycle lying still differs from the upright one before.
    lie();
    // The ten lying cycles are not waited for this time: the getup comes as soon as the new
    // posture has been still for three cycles.
    EXPECT_EQ(run(4), (Actions{STAND, STAND, STAND, GETUP}));
}

TEST_F(MotionTestTest, TippingFallsDriveTheLegsUntilTheRobotIsDown)
{
    test.mMotion = MotionTest::MOTION_GETUP;
    JointArray angles(new float[24]());
    JointArray velocities(new float[24]());
    const struct
    {
        MotionTest::Fall fall;
        float ankleVelocity; // joint 20, at full speed toward the tipping pose
    } cases[] = {{MotionTest::FALL_BACK, gDegToRad(-40.0f) * 10}, {MotionTest::FALL_BELLY, gDegToRad(40.0f) * 10},
                 {MotionTest::FALL_WALK, 0.0f}};
    for (const auto& c : cases)
    {
        // A copy for each case, so the cycles counted and the fall detected in one case do not
        // carry over to the next.
        MotionTest tip = test;
        tip.mFall = c.fall;
        stand();
        velocities[20] = 0.0f;
        // The first of the three settling cycles; Drive() must not move the legs yet.
        ASSERT_TRUE(tip.Apply(request, head));
        tip.Drive(angles, velocities);
        EXPECT_EQ(velocities[20], 0.0f) << "standing first";
        // Three more cycles make four in all, one past the settling time, so the tipping has
        // begun. With FALL_WALK the velocity stays 0 because the request asks for a walk instead.
        for (int cycle = 0; cycle < 3; ++cycle)
            ASSERT_TRUE(tip.Apply(request, head));
        tip.Drive(angles, velocities);
        EXPECT_NEAR(velocities[20], c.ankleVelocity, 1e-4f) << c.fall;
        EXPECT_EQ(request.actionID, c.fall == MotionTest::FALL_WALK ? WALK : STAND) << c.fall;
        lie();
        // Ten cycles of lying count as down, as in the getup test.
        for (int cycle = 0; cycle < 10; ++cycle)
            ASSERT_TRUE(tip.Apply(request, head));
        // Cleared again, so a 0 after Drive() means that it left the joint alone.
        velocities[20] = 0.0f;
        tip.Drive(angles, velocities);
        EXPECT_EQ(velocities[20], 0.0f) << "down: the getup's turn";
    }
}

TEST_F(MotionTestTest, KickAndSpecialActionAreAskedForOnce)
{
    test.mMotion = MotionTest::MOTION_KICK;
    // Three settling cycles, the kick in the fourth, then standing; the three further cycles below
    // show that it does not come round again.
    EXPECT_EQ(run(5), (Actions{STAND, STAND, STAND, ActionRequest::ACTION_KICK, STAND}));
    EXPECT_EQ(request.kickType, ActionRequest::KICK_PASS);
    EXPECT_EQ(request.kickDirection, 12.0f);
    EXPECT_EQ(run(3), (Actions{STAND, STAND, STAND}));

    MotionTest dive;
    dive.mEnabled = true;
    dive.mMotion = MotionTest::MOTION_SPECIAL_ACTION;
    // With one settling cycle the first Apply() stands and the second asks for the dive.
    dive.mSettleCycles = 1;
    dive.mSpecialActionID = SpecialActionRequest::SA_DIVING_SAVE_RIGHT;
    // An initial posture still running from before play-on keeps its id.
    request.specialActionRequest.specialActionID = SpecialActionRequest::SA_INITIAL_POSITION;
    ASSERT_TRUE(dive.Apply(request, head));
    EXPECT_EQ(request.specialActionRequest.specialActionID, SpecialActionRequest::SA_INITIAL_POSITION);
    ASSERT_TRUE(dive.Apply(request, head));
    EXPECT_EQ(request.actionID, ActionRequest::ACTION_SPECIAL_ACTION);
    EXPECT_EQ(request.specialActionRequest.specialActionID, SpecialActionRequest::SA_DIVING_SAVE_RIGHT);
    // The dive reads its id in every cycle: it stays in the request.
    request.specialActionRequest.specialActionID = SpecialActionRequest::SA_INITIAL_POSITION;
    ASSERT_TRUE(dive.Apply(request, head));
    EXPECT_EQ(request.actionID, STAND);
    EXPECT_EQ(request.specialActionRequest.specialActionID, SpecialActionRequest::SA_DIVING_SAVE_RIGHT);
}

TEST_F(MotionTestTest, ActionControlRunsTheTestsMotionInPlayOnOnly)
{
    ActionRequest behaviour;
    HeadMotionRequest behaviourHead;
    ActionInfo info;
    ModuleHandler handler;
    NaoActionControl control(handler, ActionControlInterfaces(0, behaviour, behaviourHead, info, 0, true));
    // Replaces the test the control built for itself, which the shipped configuration leaves
    // disabled.
    control.mMotionTest = test;
    control.mMotionTest.mMotion = MotionTest::MOTION_KICK;
    // Differs from the behaviour's kick type on purpose: the engine's kick mode then tells which
    // of the two requests it was started from.
    control.mMotionTest.mKickType = ActionRequest::KICK_RIGHT_FOOT;
    behaviour.kickType = ActionRequest::KICK_LEFT_FOOT;
    testing::internal::CaptureStdout();

    field().mPlayMode = PM_BEFORE_KICK_OFF;
    ++ownPlayer().CurrentCycle;
    control.execute();
    EXPECT_EQ(control.mActionState, NaoActionControl::ACTION_STATE_STAND);
    EXPECT_EQ(control.mHeadTarget.tilt, 0.0f);

    field().mPlayMode = PM_PLAY_ON;
    // Three settling cycles and one more in which the kick is asked for. The counter has to move
    // on before each execute(), as it does from one cycle to the next.
    for (int cycle = 0; cycle < 4; ++cycle)
    {
        ++ownPlayer().CurrentCycle;
        control.execute();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(control.mActionState, NaoActionControl::ACTION_STATE_KICK);
    EXPECT_FALSE(control.mCanSwitch);
    EXPECT_EQ(control.mHeadTarget.tilt, 40.0f);
    // The kick engine reads the test's request, the behaviour's is left alone.
    const auto* kick = static_cast<const NaoDynamicKickEngine*>(control.mKickEngineSelector->solution.get());
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->mKickMode, NaoDynamicKickEngine::KICK_MODE_RIGHT);
    EXPECT_EQ(behaviour.kickType, ActionRequest::KICK_LEFT_FOOT);
}
