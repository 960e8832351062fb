/*
 * Plays short histories of gyro and accelerometer readings into a FallSettleDetector and checks
 * the state after the last one. A history is put together from repeated readings, and each case
 * gets a new detector with small fixed limits, so the cycle counts in the table can be followed by
 * hand. The second test makes the detector without limits and checks that the configured ones are
 * sensible and settle a motionless robot quickly.
 */
#include "Action/FallSettleDetector.h"
#include "Support/Singletons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
typedef FallSettleDetector D;

// One cycle's readings: gyro rates (degrees per second) and accelerometer.
struct Reading
{
    Vector3f gyro;
    Vector3f acceleration;
};

const Vector3f STILL(0.0f, 0.0f, 0.0f);
const Vector3f UPRIGHT(0.0f, 0.0f, 9.81f);
const Vector3f ON_BACK(0.2f, 9.7f, 1.2f);
const Vector3f ON_BELLY(-0.3f, -9.6f, 1.9f);

std::vector<Reading> repeat(const Reading& reading, int cycles)
{
    return std::vector<Reading>(cycles, reading);
}

// Joins two stretches end to end, so the detector sees the change of reading at the seam as it
// would in a running robot.
std::vector<Reading> operator+(std::vector<Reading> a, const std::vector<Reading>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three still cycles settle a fall; one that has lain 50 cycles counts as settled anyway.
const D::Limits LIMITS{20.0f, 0.5f, 3, 50};
} // namespace

TEST(FallSettleDetectorTest, SettlesOnlyOnceTheLyingTorsoHasBeenStillForTheCyclesAsked)
{
    // The first lying reading differs from what came before and doesn't count as still: three
    // readings on the back give two still cycles, four give the three that LIMITS asks for. The
    // rolling rows turn at 45 degrees per second, over the limit of 20, and settle purely by count
    // at 50. In the row settled after bounces the rate (12, -15, 4) has length 19.6, just under
    // the limit. The getup row tilts about 56 degrees, yet settled holds until the torso is really
    // upright.
    const struct
    {
        const char* what;
        std::vector<Reading> history;
        D::State state;
    } cases[] = {
        {"standing", repeat({STILL, UPRIGHT}, 10), D::STATE_UPRIGHT},
        {"tipping past 60 degrees", repeat({Vector3f(180, 0, 0), Vector3f(0, 8.6f, 4.7f)}, 1), D::STATE_FALLING},
        {"still falling, turning fast", repeat({Vector3f(-250, 40, 10), ON_BACK}, 8), D::STATE_FALLING},
        {"lying still for two cycles", repeat({STILL, ON_BACK}, 3), D::STATE_FALLING},
        {"lying still for three cycles", repeat({STILL, ON_BACK}, 4), D::STATE_SETTLED},
        {"bouncing: the rate dips through zero between bounces",
         repeat({Vector3f(90, 0, 0), ON_BACK}, 2) + repeat({Vector3f(5, 0, 0), ON_BACK}, 2)
             + repeat({Vector3f(-60, 0, 0), ON_BACK}, 1) + repeat({Vector3f(3, 0, 0), ON_BACK}, 2),
         D::STATE_FALLING},
        {"bouncing: gyro quiet, the accelerometer jumps",
         repeat({STILL, ON_BELLY}, 2) + repeat({STILL, Vector3f(0, -8.0f, 3.5f)}, 1) + repeat({STILL, ON_BELLY}, 2),
         D::STATE_FALLING},
        {"settled after the bounces", repeat({Vector3f(90, 0, 0), ON_BELLY}, 3) + repeat({Vector3f(12, -15, 4), ON_BELLY}, 4),
         D::STATE_SETTLED},
        {"in the air: the accelerometer reads no gravity, however still", repeat({STILL, Vector3f(0, 0.4f, 0.2f)}, 10),
         D::STATE_FALLING},
        {"rolling on the ground for the longest wait", repeat({Vector3f(0, 0, 45), ON_BACK}, 50), D::STATE_SETTLED},
        {"rolling one cycle short of the longest wait", repeat({Vector3f(0, 0, 45), ON_BACK}, 49), D::STATE_FALLING},
        {"a reading that is not finite is no stillness",
         repeat({STILL, ON_BACK}, 3) + repeat({Vector3f(NAN, 0, 0), ON_BACK}, 1) + repeat({STILL, ON_BACK}, 2),
         D::STATE_FALLING},
        {"settled holds while the getup moves the torso",
         repeat({STILL, ON_BACK}, 4) + repeat({Vector3f(200, 0, 0), Vector3f(0, 6.0f, 4.0f)}, 5), D::STATE_SETTLED},
        {"up again", repeat({STILL, ON_BACK}, 4) + repeat({STILL, UPRIGHT}, 1), D::STATE_UPRIGHT},
    };
    for (const auto& c : cases)
    {
        // State carries over between updates, so a shared detector would let one case's settling
        // leak into the next.
        D detector(LIMITS);
        D::State state = D::STATE_UPRIGHT;
        for (const Reading& reading : c.history)
            state = detector.Update(reading.gyro, reading.acceleration);
        EXPECT_EQ(state, c.state) << c.what;
        EXPECT_EQ(detector.mState, state) << c.what;
    }
}

TEST(FallSettleDetectorTest, ShippedLimitsSettleALyingRobotWithinATenthOfASecond)
{
    // The configuration's limits (/Vorant/Getup/Settle) are read when the
    // detector is made without limits.
    ensurePlayerSingletons();
    // The singletons have to exist before this line.
    D detector;
    EXPECT_GT(detector.mLimits.gyro, 0.0f);
    EXPECT_GT(detector.mLimits.accelerationChange, 0.0f);
    EXPECT_GE(detector.mLimits.cycles, 2);
    EXPECT_LE(detector.mLimits.cycles, 5);
    EXPECT_GT(detector.mLimits.longestWait, detector.mLimits.cycles);
    int cycles = 0;
    // Counts the updates that did not settle, so a result of 5 means settled on the sixth reading:
    // one to compare with and five still ones. The bound of 100 ends the loop if it never settles.
    while (detector.Update(STILL, ON_BACK) != D::STATE_SETTLED && cycles < 100)
        ++cycles;
    EXPECT_LE(cycles, 5);
}
