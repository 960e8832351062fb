/*
 * Runs the two getup engines call by call on a test bench and checks how they pick a side, move
 * through their phases and end. The lying pose is written to the shared player, the engine reads
 * it in its first cycle, and the bench holds the joint angles it sees and the velocities it
 * commands. Angles stay put unless a test sets them or calls follow(), which separates phases
 * ended by time from phases ended by joints arriving. A cycle returning false ends the getup, and
 * mFinished tells completion from giving up.
 */
#include "Action/NaoGetupEngine.h"
#include "Action/Vorant3DGetupEngine.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
typedef KeyFrameGetupEngine G;

class GetupEngineTest : public testing::Test
{
protected:
    // Positive y or negative pitch means on the back, the opposite signs on the belly. It has to
    // be set before the cycle in which an engine decides its side.
    void lie(float pitch, float accelerationY)
    {
        ownPlayer().mTorsoPitchAngle = pitch;
        ownPlayer().mAcceleration = Vector3f(0.0f, accelerationY, 0.5f);
    }

    EngineBench bench;
};
}

TEST_F(GetupEngineTest, FallSideComesFirstFromTheAccelerometerThenFromThePitch)
{
    // Acceleration decides beyond 7 either way, otherwise the pitch beyond 60 degrees. Values
    // exactly on a limit fall through, so -60 with -7.0 is a side while 60.5 is the belly.
    const struct
    {
        float pitch;
        float accelerationY;
        int32_t side;
    } cases[] = {
        {-70, 0, G::FALL_BACK},
        {70, 0, G::FALL_BELLY},
        {70, 7.5f, G::FALL_BACK}, // the acceleration outweighs the pitch
        {-78, -7.5f, G::FALL_BELLY},
        {0, -7.5f, G::FALL_BELLY},
        {-16, 9.8f, G::FALL_BACK}, // on the back with the last localized pitch
        {0, 7.0f, G::FALL_SIDE},   // strict comparisons
        {-60, -7.0f, G::FALL_SIDE},
        {60.5f, 0, G::FALL_BELLY},
    };
    for (const auto& c : cases)
    {
        lie(c.pitch, c.accelerationY);
        // New engines for each case, since the side is chosen at the start of a getup; until the
        // first cycle it is FALL_NONE.
        NaoGetupEngine nao(bench.record());
        Vorant3DGetupEngine vorant3D(bench.record());
        EXPECT_EQ(nao.mFallType, G::FALL_NONE);
        bench.cycle(nao);
        bench.cycle(vorant3D);
        EXPECT_EQ(nao.mFallType, c.side) << c.pitch << " " << c.accelerationY;
        EXPECT_EQ(vorant3D.mFallType, c.side) << c.pitch << " " << c.accelerationY;
    }
}

TEST_F(GetupEngineTest, NaoFromTheBackEndsItsPhasesOnTimeWhenNoJointMoves)
{
    lie(-80, 9.8f);
    NaoGetupEngine engine(bench.record());
    // Phases last 16, 11, 21, 21 and 26 cycles; the 96th call ends the getup.
    const int firstCallOfPhase[] = {1, 17, 28, 49, 70};
    for (int call = 1; call <= 95; ++call)
    {
        ASSERT_TRUE(bench.cycle(engine)) << call;
        int expected = 0;
        // Call 30 passes the starts 17 and 28 but not 49, which gives phase 2. The bound of 4
        // keeps the index inside the array.
        while (expected < 4 && call >= firstCallOfPhase[expected + 1])
            ++expected;
        ASSERT_EQ(engine.mGetUpFromBackPhase, expected) << call;
        ASSERT_TRUE(bench.allVelocitiesFinite());
    }
    EXPECT_FALSE(bench.cycle(engine));
    EXPECT_TRUE(engine.mFinished);
    // The velocity is ten times a step of 40 degrees, not of the full 64, so the step is limited.
    EXPECT_TRUE(engine.mInit);
    // The last call still plays the last key frame: joint 18 toward -64.
    EXPECT_NEAR(bench.velocities[18], gDegToRad(-40.0f) * 10, 1e-4f);

    // The next call starts over from the first phase.
    EXPECT_TRUE(bench.cycle(engine));
    EXPECT_EQ(engine.mGetUpFromBackPhase, G::GETUPFB1);
    EXPECT_FALSE(engine.mFinished);
}

TEST_F(GetupEngineTest, NaoGivesUpAfter169CyclesInOnePhase)
{
    lie(80, -9.8f);
    NaoGetupEngine engine(bench.record());
    // From the belly the first phase doesn't end on time with the joints still, unlike the phases
    // from the back, so it runs into the limit.
    for (int call = 1; call <= 169; ++call)
        ASSERT_TRUE(bench.cycle(engine)) << call;
    EXPECT_EQ(engine.mGetUpPhase, G::GETUP1);
    EXPECT_FALSE(bench.cycle(engine));
    // Returning false without mFinished marks a getup that was abandoned.
    EXPECT_FALSE(engine.mFinished);

    // The next call decides the side again.
    lie(-80, 9.8f);
    EXPECT_TRUE(bench.cycle(engine));
    EXPECT_EQ(engine.mFallType, G::FALL_BACK);
}

TEST_F(GetupEngineTest, NaoPlaysBothSequencesToTheEndWhenTheJointsFollow)
{
    const struct
    {
        float pitch;
        float accelerationY;
    } sides[] = {{80, -9.8f}, {-80, 9.8f}};
    for (const auto& side : sides)
    {
        lie(side.pitch, side.accelerationY);
        // The bench outlives the loop pass, so the angles left by the first sequence are cleared
        // before the second.
        for (int id = 0; id < EngineBench::JOINTS; ++id)
            bench.angles[id] = 0.0f;
        NaoGetupEngine engine(bench.record());
        std::vector<int32_t> phases;
        int calls = 0;
        bool busy = true;
        while (busy && calls < 400)
        {
            busy = bench.cycle(engine);
            // Moves the angles by the commanded velocities, so the next cycle sees the joints on
            // their way.
            bench.follow();
            ++calls;
            ASSERT_TRUE(bench.allVelocitiesFinite());
            const int32_t phase = side.pitch > 0 ? engine.mGetUpPhase : engine.mGetUpFromBackPhase;
            // Notes a phase only when it changes, which leaves the order in which phases were
            // entered.
            if (phases.empty() || phases.back() != phase)
                phases.push_back(phase);
        }
        EXPECT_FALSE(busy);
        EXPECT_TRUE(engine.mFinished);
        EXPECT_LT(calls, 169 * 5);
        if (side.pitch > 0)
        {
            // From the belly the engine goes from GETUP2 to GETUP4 and from there to GETUP6.
            EXPECT_EQ(phases, (std::vector<int32_t>{G::GETUP1, G::GETUP2, G::GETUP4, G::GETUP6, G::GETUP7}));
            // The sine profile settles the knee near -70.
            EXPECT_NEAR(gRadToDeg(bench.angles[18]), -70.0f, 1.0f);
        }
        else
        {
            EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 2, 3, 4}));
            EXPECT_NEAR(gRadToDeg(bench.angles[18]), -64.0f, 1.0f);
        }
        // Both end in the walking engine's arm posture.
        EXPECT_NEAR(gRadToDeg(bench.angles[4]), -90.0f, 3.0f);
        EXPECT_NEAR(gRadToDeg(bench.angles[8]), -90.0f, 3.0f);
    }
}

TEST_F(GetupEngineTest, OnTheSideNaoEndsAtOnceWhileVorant3DWaits)
{
    lie(0, 0);
    NaoGetupEngine nao(bench.record());
    EXPECT_FALSE(bench.cycle(nao));
    EXPECT_EQ(nao.mFallType, G::FALL_SIDE);
    // The side pose: arms raised, legs straight.
    EXPECT_NEAR(bench.velocities[4], gDegToRad(-40.0f) * 10, 1e-4f);

    Vorant3DGetupEngine vorant3D(bench.record());
    for (int call = 0; call < 30; ++call)
        EXPECT_TRUE(bench.cycle(vorant3D));
    // Still being at the start is what lets the new pose count in the very next call, without a
    // new engine.
    EXPECT_TRUE(vorant3D.mInit) << "decides the side again in the next cycle";
    lie(-80, 0);
    EXPECT_TRUE(bench.cycle(vorant3D));
    EXPECT_EQ(vorant3D.mFallType, G::FALL_BACK);
}

TEST_F(GetupEngineTest, Vorant3DPlaysBothSequencesToTheEndWhenTheJointsFollow)
{
    const float pitches[] = {80, -80};
    for (float pitch : pitches)
    {
        // With no acceleration the pitch alone picks the side.
        lie(pitch, 0);
        for (int id = 0; id < EngineBench::JOINTS; ++id)
            bench.angles[id] = 0.0f;
        Vorant3DGetupEngine engine(bench.record());
        const int calls = bench.runToEnd(engine, 2000);
        EXPECT_LT(calls, 2000) << pitch;
        EXPECT_TRUE(engine.mFinished);
        EXPECT_EQ(pitch > 0 ? engine.mGetUpPhase : engine.mGetUpFromBackPhase, pitch > 0 ? 5 : 4);
        EXPECT_NEAR(gRadToDeg(bench.angles[16]), 37.0f, 0.1f);
        EXPECT_NEAR(gRadToDeg(bench.angles[18]), -64.0f, 0.1f);

        // After a completed getup the robot on its side is reported as up.
        lie(0, 0);
        // A new engine would wait on the side, as in the test before; here the same pose ends at
        // once because the getup was completed.
        EXPECT_FALSE(bench.cycle(engine));
    }
}

TEST_F(GetupEngineTest, Vorant3DServoAmplifiesSmallErrorsAndHoldsOnLimitZero)
{
    lie(-80, 0);
    Vorant3DGetupEngine engine(bench.record());
    bench.setAngleDeg(4, -80.0f); // 10 degrees from -90, limit 120
    bench.setAngleDeg(10, 40.0f); // 40 degrees from 0, limit 10
    bench.cycle(engine);
    // The 10 degrees left become a step of 19, well inside the limit of 120, while joint 10 with
    // 40 degrees to go is cut to its limit of 10. Both are multiplied by 10 for the velocity.
    EXPECT_NEAR(bench.velocities[4], gDegToRad(-19.0f) * 10, 1e-4f);
    EXPECT_NEAR(bench.velocities[10], gDegToRad(-10.0f) * 10, 1e-4f);

    // Into the second phase from the back: the elbows are held.
    for (int id : {4, 12, 14, 16, 18, 20, 22})
        bench.setAngleDeg(id, id == 4 ? -90.0f : 0.0f);
    bench.setAngleDeg(8, 30.0f);
    bench.cycle(engine);
    EXPECT_EQ(engine.mGetUpFromBackPhase, G::GETUPFB2);
    // Exactly zero although the joint stands at 30 degrees: a limit of zero allows no step,
    // however large the error. The call that enters the phase already plays its key frame, as
    // joint 16 shows.
    EXPECT_EQ(bench.velocities[8], 0.0f);
    EXPECT_GT(bench.velocities[16], 0.0f);
}
