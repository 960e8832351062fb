/*
 * Checks how HeadPathPlanner turns target angles and durations into a path of 20 ms frames. A test
 * sets the last known angles where they matter, calls init() or oldInit(), and then reads the
 * planned points and frame counts or steps through the path with getAngles(). That call moves one
 * frame on, writes pan and tilt, and returns true once the path has ended.
 */
#include "HeadControl/HeadPathPlanner.h"

#include <gtest/gtest.h>

namespace
{
// Speeds are in degrees per millisecond, so a turn of 120 degrees takes at least 120 / 1.5 = 80
// ms.
HeadPathPlanner planner()
{
    HeadPathPlanner p;
    p.tiltSpeed = 1.5f;
    p.panSpeed = 1.5f;
    return p;
}

// Targets carry tilt in y and pan in z; x stays 0.
Vector3f at(float tilt, float pan)
{
    return Vector3f(0, tilt, pan);
}
} // namespace

TEST(HeadPathPlanner, PathTakesOneFramePer20msOfEachSegment)
{
    HeadPathPlanner p = planner();
    const Vector3f targets[] = {at(-45, 0), at(-45, 0), at(-45, -60), at(-45, -120),
                                at(0, -120), at(0, -60), at(0, 0),    at(-45, 0)};
    const long durations[] = {45, 60, 60, 120, 120, 120, 60, 45};
    p.init(targets, durations, 8, true);
    EXPECT_EQ(p.numberOfFrames, 31);
    // Running sums of whole frames, with the start at index 0: 45 / 20 gives 2, 60 / 20 gives 3,
    // hence 0, 2, 5, 8.
    const float frames[] = {0, 2, 5, 8, 14, 20, 26, 29, 31};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(p.pointFrames[i], frames[i]) << i;

    // Each target is reached at its frame; the path ends with the last one.
    float pan = 0, tilt = 0;
    int target = 0;
    for (int frame = 1; frame <= 31; ++frame)
    {
        EXPECT_EQ(p.getAngles(pan, tilt), frame == 31) << frame;
        if (frame == frames[target + 1])
        {
            EXPECT_NEAR(tilt, targets[target].y(), 1e-4) << frame;
            EXPECT_NEAR(pan, targets[target].z(), 1e-4) << frame;
            ++target;
        }
    }
    EXPECT_EQ(target, 8);
    // Finished: stays at the last point.
    EXPECT_TRUE(p.getAngles(pan, tilt));
    EXPECT_EQ(pan, 0);
    EXPECT_EQ(tilt, -45);
}

TEST(HeadPathPlanner, InterpolatesLinearlyBetweenPoints)
{
    HeadPathPlanner p = planner();
    p.lastPan = 0;
    p.lastTilt = 0;
    const Vector3f target = at(20, 80);
    const long duration = 80; // 4 frames, above the minimum of 53 ms
    p.init(&target, &duration, 1, true);
    float pan = 0, tilt = 0;
    for (int frame = 1; frame <= 4; ++frame)
    {
        p.getAngles(pan, tilt);
        EXPECT_NEAR(pan, 20.0f * frame, 1e-4);
        EXPECT_NEAR(tilt, 5.0f * frame, 1e-4);
    }
}

TEST(HeadPathPlanner, SegmentsTooFastForTheHeadAreStretched)
{
    HeadPathPlanner p = planner();
    const Vector3f targets[] = {at(0, 120), at(0, -120)};
    const long durations[] = {20, 20};
    p.init(targets, durations, 2, true);
    // 120 / 1.5 = 80 ms, then 240 / 1.5 = 160 ms.
    EXPECT_EQ(p.pointFrames[1], 4);
    EXPECT_EQ(p.pointFrames[2], 12);
    EXPECT_EQ(p.numberOfFrames, 12);

    // Without the last argument the 20 ms durations are kept, giving one frame per segment.
    p.init(targets, durations, 2, false);
    EXPECT_EQ(p.numberOfFrames, 2);
}

TEST(HeadPathPlanner, OldInitSharesTheTotalAfterAFirstSegmentAtMinimumTime)
{
    HeadPathPlanner p = planner();
    p.lastPan = 30;
    const Vector3f targets[] = {at(45, 30), at(45, -120), at(-45, -120), at(-45, 0)};
    p.oldInit(targets, 4, 600);
    // (45 / 1.5 = 30 ms, 150, 150, 150): frames 1, 7, 7, 7.
    const float frames[] = {0, 1, 8, 15, 22};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.pointFrames[i], frames[i]) << i;
    // Each 150 ms share is cut to 7 frames, so the last point lies at frame 22 although
    // numberOfFrames is 24; the two need not agree after oldInit().
    EXPECT_EQ(p.numberOfFrames, 24);
}

TEST(HeadPathPlanner, AnglesAreClippedAndAStartOutsideTheRangesJumpsToTheFirstTarget)
{
    HeadPathPlanner p = planner();
    p.lastPan = 150;
    p.lastTilt = 0;
    const Vector3f targets[] = {at(60, -200), at(0, 0)};
    const long durations[] = {400, 100};
    p.init(targets, durations, 2, false);
    // Pan 150 is no valid start, so point 0 takes the clipped first target instead: tilt 60
    // becomes 45 and pan -200 becomes -120.
    EXPECT_EQ(p.points[0].y(), 45);
    EXPECT_EQ(p.points[0].z(), -120);
    EXPECT_EQ(p.points[1].y(), 45);
    EXPECT_EQ(p.points[1].z(), -120);
    EXPECT_EQ(p.pointFrames[1], 1); // the first duration became 20 ms
    // One frame for the jump plus 100 / 20 = 5 for the second segment.
    EXPECT_EQ(p.numberOfFrames, 6);
}
