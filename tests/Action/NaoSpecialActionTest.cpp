/*
 * Checks how the special action engine moves through its timed phases and which joint velocities
 * it commands. Each test puts an action ID into the bench's request, builds the engine on the
 * bench's record and steps it with bench.cycle(), which returns false on the ending call. The
 * commands are then read from bench.velocities in radians per second.
 */
#include "Action/NaoSpecialAction.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
typedef NaoSpecialAction S;

class NaoSpecialActionTest : public testing::Test
{
protected:
    // Console output is captured for the whole test; the destructor has to end the capture, since
    // gtest allows only one stdout capture at a time.
    NaoSpecialActionTest() { testing::internal::CaptureStdout(); }
    ~NaoSpecialActionTest() override { testing::internal::GetCapturedStdout(); }

    void request(int32_t id)
    {
        bench.request.specialActionRequest.specialActionID = static_cast<SpecialActionRequest::SpecialActionID>(id);
    }

    EngineBench bench;
};
} // namespace

TEST_F(NaoSpecialActionTest, InitialPositionServosTenCyclesAndEndsInTheEleventh)
{
    request(SpecialActionRequest::SA_INITIAL_POSITION);
    S action(bench.record());
    // Without bench.follow() the joints stay put, so all ten calls expect the same error of -40
    // degrees times 10.
    for (int call = 1; call <= 10; ++call)
    {
        ASSERT_TRUE(bench.cycle(action)) << call;
        EXPECT_NEAR(bench.velocities[4], gDegToRad(-40.0f) * 10, 1e-4f);
        EXPECT_EQ(bench.velocities[16], 0.0f);
    }
    // Joint 16 got no command so far; held at 20 degrees, it shows the restart as -200 degrees per
    // second.
    bench.setAngleDeg(16, 20.0f);
    EXPECT_FALSE(bench.cycle(action));
    EXPECT_EQ(bench.velocities[4], 0.0f) << "the ending call commands no joint";
    EXPECT_EQ(action.mSpecialType, 0);

    // The next call starts over.
    EXPECT_TRUE(bench.cycle(action));
    EXPECT_NEAR(bench.velocities[16], gDegToRad(-20.0f) * 10, 1e-4f);
}

TEST_F(NaoSpecialActionTest, DiveRunsItsPhasesForSixSeventyOneAndSixteenCycles)
{
    const int32_t ids[] = {SpecialActionRequest::SA_DIVING_SAVE_LEFT, SpecialActionRequest::SA_DIVING_SAVE_RIGHT, 0};
    for (int32_t id : ids)
    {
        request(id);
        for (int joint = 0; joint < EngineBench::JOINTS; ++joint)
            bench.angles[joint] = 0.0f;
        S action(bench.record());
        // The phases last 6, 71 and 16 calls: the second starts at 1 + 6 = 7, the third at 7 + 71
        // = 78, and call 93 is the last to return true.
        const int firstCallOfPhase[] = {1, 7, 78};
        for (int call = 1; call <= 93; ++call)
        {
            ASSERT_TRUE(bench.cycle(action)) << id << " call " << call;
            ASSERT_TRUE(bench.allVelocitiesFinite());
            int expected = 0;
            while (expected < 2 && call >= firstCallOfPhase[expected + 1])
                ++expected;
            ASSERT_EQ(action.mDivePhase, expected) << id << " call " << call;
            bench.follow();
        }
        EXPECT_FALSE(bench.cycle(action)) << id;
        // The ending call plays the last key frame once more.
        EXPECT_NEAR(bench.velocities[15], gDegToRad(-45.0f - gRadToDeg(bench.angles[15])) * 10, 1e-3f);
    }
}

TEST_F(NaoSpecialActionTest, DiveLiftsTheFootOfItsSideWithTheLegsInverseKinematics)
{
    const struct
    {
        int32_t id;
        int liftedKnee;
        int standingKnee;
    } cases[] = {
        {SpecialActionRequest::SA_DIVING_SAVE_LEFT, 18, 19},
        {SpecialActionRequest::SA_DIVING_SAVE_RIGHT, 19, 18},
    };
    for (const auto& c : cases)
    {
        request(c.id);
        S action(bench.record());
        bench.cycle(action);
        const std::shared_ptr<float[]> solved = StaticModule<Nao>::getInstance().GetIKJointAngle();
        EXPECT_LT(solved[c.liftedKnee], solved[c.standingKnee] - 0.3f) << c.id;

        // A leg joint 0.01 rad short of its solution gets 0.01 / 0.05 rad/s.
        for (int joint : Nao::LEFT_LEG_IDS)
            bench.angles[joint] = solved[joint] - 0.01f;
        // This is the second of six lift calls, so the phase is unchanged and the first call's
        // solution is still the target.
        bench.cycle(action);
        EXPECT_EQ(action.mDivePhase, S::DIVE_LIFT);
        for (int joint : Nao::LEFT_LEG_IDS)
            EXPECT_NEAR(bench.velocities[joint], 0.2f, 1e-4f) << joint;
    }
}
