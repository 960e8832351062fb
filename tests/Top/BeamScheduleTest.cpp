/*
 * Drives BeamSchedule through simulated 20 ms cycles and checks when a beam is due. beamsBetween()
 * calls NewCycle() and then Due() in each cycle and collects the times that were due. The schedule
 * keeps its state between calls, so a test chains time spans on one object to move through play
 * modes.
 */
#include "BeamSchedule.h"

#include <gtest/gtest.h>

namespace
{
// Position and heading equal the target, so nothing needs correcting; tests start here and change
// single fields.
BeamSchedule::Situation atBeamPose()
{
    BeamSchedule::Situation s;
    s.poseKnown = true;
    s.position = Vector2f(-11.0f, 3.0f);
    s.heading = 0.0f;
    s.target = Vector2f(-11.0f, 3.0f);
    s.targetAngle = 0.0f;
    return s;
}

// Runs cycles of 20 ms from `from` to `to` (seconds) and returns the times
// at which a beam was due.
std::vector<float> beamsBetween(BeamSchedule& schedule, float from, float to, TPlayMode mode,
                                const BeamSchedule::Situation& situation)
{
    std::vector<float> beams;
    // Adding 0.5 rounds to the nearest count, as a quotient just under 250 would otherwise lose a
    // cycle. The end is exclusive: 11 to 16 runs from 11.00 to 15.98.
    const int cycles = static_cast<int>((to - from) / 0.02f + 0.5f);
    for (int i = 0; i < cycles; ++i)
    {
        // Computed from the index, so rounding errors do not add up over the cycles.
        const float t = from + 0.02f * i;
        schedule.NewCycle(t, mode);
        if (schedule.Due(situation))
            beams.push_back(t);
    }
    return beams;
}
} // namespace

TEST(BeamSchedule, FirstBeamWaitsForTheRobotToSettleThenOnlyWhenNeeded)
{
    BeamSchedule schedule;
    const std::vector<float> beams = beamsBetween(schedule, 100.0f, 105.0f, PM_BEFORE_KICK_OFF, atBeamPose());
    ASSERT_EQ(beams.size(), 1u);
    // The tolerance is about half a cycle, so only the cycle at 100.50 passes, not 100.48 or
    // 100.52.
    EXPECT_NEAR(beams[0], 100.5f, 0.011f);
}

TEST(BeamSchedule, OffPoseOrFallenBeamsAtMostOnceASecond)
{
    struct Case
    {
        const char* what;
        float dx, dy, dHeading;
        bool fallen;
        bool poseKnown;
        size_t beamsInFiveSeconds; // after the first beam of the phase
    };
    const Case cases[] = {
        {"at the pose", 0.0f, 0.0f, 0.0f, false, true, 0},
        {"within the noise of a beam", 0.05f, 0.05f, 10.0f, false, true, 0},
        {"0.4 m away", 0.4f, 0.0f, 0.0f, false, true, 5},
        {"turned by 30 degrees", 0.0f, 0.0f, 30.0f, false, true, 5},
        {"turned by -350 degrees is 10 off", 0.0f, 0.0f, -350.0f, false, true, 0},
        {"fallen", 0.0f, 0.0f, 0.0f, true, true, 5},
        {"far away but the pose is not known", 3.0f, 0.0f, 90.0f, false, false, 0},
    };
    for (const Case& c : cases)
    {
        BeamSchedule schedule;
        // Uses up the first beam of the phase, so that the count below holds only corrections.
        // With that beam at about 10.5 and one second between beams, five follow, at about 11.5 to
        // 15.5.
        beamsBetween(schedule, 10.0f, 11.0f, PM_BEFORE_KICK_OFF, atBeamPose());
        BeamSchedule::Situation s = atBeamPose();
        s.position = s.position + Vector2f(c.dx, c.dy);
        s.heading += c.dHeading;
        s.fallen = c.fallen;
        s.poseKnown = c.poseKnown;
        const std::vector<float> beams = beamsBetween(schedule, 11.0f, 16.0f, PM_BEFORE_KICK_OFF, s);
        EXPECT_EQ(beams.size(), c.beamsInFiveSeconds) << c.what;
        // Compares neighbouring beams, so fewer than two need no check; the 1e-3 absorbs float
        // rounding in the times.
        for (size_t i = 1; i < beams.size(); ++i)
            EXPECT_GE(beams[i] - beams[i - 1], BeamSchedule::MIN_INTERVAL - 1e-3f) << c.what;
    }
}

TEST(BeamSchedule, EveryNewBeamPhaseBeamsOnce)
{
    BeamSchedule schedule;
    EXPECT_EQ(beamsBetween(schedule, 0.0f, 2.0f, PM_BEFORE_KICK_OFF, atBeamPose()).size(), 1u);
    // Only moves the schedule out of the beam phase, so the result is ignored.
    beamsBetween(schedule, 2.0f, 10.0f, PM_PLAY_ON, atBeamPose());
    const std::vector<float> afterGoal = beamsBetween(schedule, 10.0f, 13.0f, PM_GOAL_LEFT, atBeamPose());
    ASSERT_EQ(afterGoal.size(), 1u);
    // The beam after a goal is expected in the very first cycle, without the half-second wait of
    // the first beam.
    EXPECT_NEAR(afterGoal[0], 10.0f, 1e-3f);
    // A second half starts before kick-off again.
    beamsBetween(schedule, 13.0f, 20.0f, PM_PLAY_ON, atBeamPose());
    EXPECT_EQ(beamsBetween(schedule, 20.0f, 23.0f, PM_BEFORE_KICK_OFF, atBeamPose()).size(), 1u);
}
