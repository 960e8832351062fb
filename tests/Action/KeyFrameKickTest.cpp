/*
 * Plays key-frame kicks on a bench of joint angles and velocities and checks the timing of the
 * frames, the mirroring for the right foot and the limits on the velocities. Start() comes first
 * and fixes the set, the kicking foot and the cycle from which Play() counts; Play() then writes
 * velocities for the frame that is due. The last test runs the configured set through the dynamic
 * kick engine and uses a KeyFrameKick that never plays as the reference for the final posture.
 */
#include "Action/KeyFrameKick.h"
#include "Action/LongKickChoice.h"
#include "Action/NaoDynamicKickEngine.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Three frames of 2, 3 and 1 cycles; in frame f joint i (id 4 + i) is
// driven toward (f + 1) * (i + 1) degrees, so every target differs.
KeyFrameKickSet threeFrames(float gain)
{
    KeyFrameKickSet set;
    // Drops the built-in frames, so the lengths and targets come from this function alone.
    set.mFrames.assign(3, KickKeyFrame());
    const int cycles[] = {2, 3, 1};
    for (int frame = 0; frame < 3; ++frame)
    {
        set.mFrames[frame].cycles = cycles[frame];
        set.mFrames[frame].gain = gain;
        for (int joint = 0; joint < KICK_JOINTS; ++joint)
            set.mFrames[frame].targets[joint] = static_cast<float>((frame + 1) * (joint + 1));
    }
    return set;
}

// Undoes the step from id to index: id 16 in frame 1 gives 2 * (16 - 4 + 1) = 26 degrees, the
// value threeFrames() stores at index 12.
float targetOf(int frame, int id) { return static_cast<float>((frame + 1) * (id - KICK_FIRST_JOINT + 1)); }
}

TEST(KeyFrameKick, PlaysEachFrameForItsCyclesAndEndsInTheLastCycleOfTheLast)
{
    EngineBench bench;
    KeyFrameKick kick(bench.angles, bench.velocities);
    kick.Start(threeFrames(1.0f), true, 100);
    // The lengths 2, 3 and 1 laid out call by call: frame 0 for calls 0 and 1, frame 1 for calls 2
    // to 4, frame 2 for call 5.
    const int frameOfCall[] = {0, 0, 1, 1, 1, 2};
    for (int call = 0; call < 6; ++call)
    {
        const bool busy = kick.Play(100 + call);
        // Play() already returns false in the last cycle, yet still commands that cycle's
        // velocities, as the check below shows.
        EXPECT_EQ(busy, call < 5) << call;
        // FrameAt() takes the cycles since the start, whereas Play() takes the absolute cycle,
        // here 100 higher.
        EXPECT_EQ(kick.FrameAt(call), frameOfCall[call]) << call;
        // All angles 0, gain 1: the velocity is the target in radians.
        EXPECT_NEAR(bench.velocities[16], gDegToRad(targetOf(frameOfCall[call], 16)), 1e-6f) << call;
    }
    EXPECT_EQ(kick.FrameAt(50), 2) << "beyond the end the last frame";
}

TEST(KeyFrameKick, TheRightFootPlaysTheMirrorImage)
{
    EngineBench bench;
    KeyFrameKick left(bench.angles, bench.velocities);
    left.Start(threeFrames(1.0f), true, 0);
    KeyFrameKick right(bench.angles, bench.velocities);
    right.Start(threeFrames(1.0f), false, 0);
    // Pitch joints keep their angle, roll and yaw joints change sign.
    const struct
    {
        int leftId;
        int rightId;
        float sign;
    } pairs[] = {{4, 5, 1}, {6, 7, -1}, {8, 9, -1}, {10, 11, -1}, {12, 13, 1},
                 {14, 15, -1}, {16, 17, 1}, {18, 19, 1}, {20, 21, 1}, {22, 23, -1}};
    for (int frame = 0; frame < 3; ++frame)
    {
        for (const auto& p : pairs)
        {
            // Both directions are checked because the sides swap: the right kick's joint 7 gets
            // minus the left kick's joint 6, -3 degrees in frame 0, and its joint 6 gets minus
            // joint 7, -4 degrees.
            EXPECT_EQ(right.Target(frame, p.rightId), p.sign * left.Target(frame, p.leftId)) << p.rightId;
            EXPECT_EQ(right.Target(frame, p.leftId), p.sign * left.Target(frame, p.rightId)) << p.leftId;
        }
    }
    right.Play(0);
    EXPECT_NEAR(bench.velocities[15], -gDegToRad(targetOf(0, 14)), 1e-6f) << "right hip roll";
    EXPECT_NEAR(bench.velocities[17], gDegToRad(targetOf(0, 16)), 1e-6f) << "right hip pitch";
}

TEST(KeyFrameKick, VelocitiesAreCappedAndANonFiniteAngleStopsItsJoint)
{
    EngineBench bench;
    KeyFrameKick kick(bench.angles, bench.velocities);
    // A gain of 100 drives both errors far past the cap. Joint 16 has 13 - (-170) = 183 degrees to
    // go and must move up, so the error is not wrapped to -177; joint 18 has 15 - 170 = -155 and
    // must move down.
    kick.Start(threeFrames(100.0f), true, 0);
    bench.setAngleDeg(16, -170.0f);
    bench.setAngleDeg(18, 170.0f);
    bench.angles[20] = NAN;
    bench.angles[22] = INFINITY;
    kick.Play(0);
    EXPECT_EQ(bench.velocities[16], KeyFrameKick::MAX_JOINT_SPEED);
    EXPECT_EQ(bench.velocities[18], -KeyFrameKick::MAX_JOINT_SPEED);
    EXPECT_EQ(bench.velocities[20], 0.0f);
    EXPECT_EQ(bench.velocities[22], 0.0f);
    EXPECT_TRUE(bench.allVelocitiesFinite());
}

TEST(KeyFrameKick, TheLongKickTypesPlayTheConfiguredSetInTheDynamicKickEngine)
{
    // The set is chosen by the robot type of the own player.
    ensureMotionSingletons();
    const KeyFrameKickSet configured = ConfiguredLongKick().mSet;
    ASSERT_TRUE(ConfiguredLongKick().mEnabled) << "the shipped configuration enables the long kick";
    for (const int32_t kickType : {ActionRequest::KICK_LONG_LEFT_FOOT, ActionRequest::KICK_LONG_RIGHT_FOOT})
    {
        EngineBench bench;
        bench.request.kickType = kickType;
        NaoDynamicKickEngine engine(bench.record());
        const int calls = bench.runToEnd(engine, 1000);
        // One call is one cycle, so the engine has to finish in exactly the number of cycles the
        // set adds up to.
        EXPECT_EQ(calls, configured.TotalCycles()) << kickType;
        EXPECT_EQ(engine.mKickMode, kickType == ActionRequest::KICK_LONG_LEFT_FOOT
                                        ? NaoDynamicKickEngine::KICK_MODE_LONG_LEFT
                                        : NaoDynamicKickEngine::KICK_MODE_LONG_RIGHT);
        EXPECT_TRUE(bench.allVelocitiesFinite());
        // The joints ended near the last frame (the stand posture the kick ends in).
        KeyFrameKick reference(bench.angles, bench.velocities);
        // Only asked for targets, never played. It gets the same foot as the engine, so joint 17's
        // target is mirrored whenever the kick is. The 5 degrees allow for a joint that is still
        // on its way when the kick ends.
        reference.Start(configured, kickType == ActionRequest::KICK_LONG_LEFT_FOOT, 0);
        const int last = static_cast<int>(configured.mFrames.size()) - 1;
        EXPECT_NEAR(gRadToDeg(bench.angles[17]), reference.Target(last, 17), 5.0f) << kickType;
    }
}
