#include "Action/HeadingHold.h"
#include "Math/MathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const float CYCLE = 0.02f;

// Turning about the vertical only: the gyro's z.
Vector3f yawRate(float degreesPerSecond)
{
    return Vector3f(0.0f, 0.0f, degreesPerSecond);
}
}

TEST(HeadingHold, HoldsTheAveragedHeadingAndLetsGoOnATurn)
{
    HeadingHold hold;
    hold.Reset(4);
    const float gain = 0.5f, limit = 5.0f;

    // Turning as asked: the request passes through, the heading is followed.
    EXPECT_EQ(hold.Correct(8.0, yawRate(100.0f), CYCLE, gain, limit), 8.0);
    EXPECT_FALSE(hold.mHolding);
    EXPECT_NEAR(hold.mHeading, 2.0f, 1e-4f);

    // Straight from here on: 2 degrees is held. Drifting 4 degrees per cycle
    // clockwise, the error is that of the heading averaged over 4 cycles.
    EXPECT_EQ(hold.Correct(0.0, yawRate(0.0f), CYCLE, gain, limit), 0.0);
    EXPECT_TRUE(hold.mHolding);
    const struct
    {
        float rate;
        double correction;
    } drift[] = {
        {-200.0f, 1.0},   // headings 2, -2: average 0, 2 off
        {-200.0f, 2.0},   // 2, -2, -6
        {-200.0f, 3.0},   // 2, -2, -6, -10
        {-200.0f, 5.0},   // -2, -6, -10, -14: 10 off, limited
        {NAN, 5.0},       // no reading: the heading stays
    };
    for (const auto& d : drift)
        EXPECT_NEAR(hold.Correct(0.0, yawRate(d.rate), CYCLE, gain, limit), d.correction, 1e-3) << d.rate;
    EXPECT_NEAR(hold.mHeading, -14.0f, 1e-3f);

    // A turn lets go; the next straight stretch holds its own heading.
    EXPECT_EQ(hold.Correct(-3.0, yawRate(0.0f), CYCLE, gain, limit), -3.0);
    EXPECT_FALSE(hold.mHolding);
    EXPECT_EQ(hold.Correct(0.0, yawRate(0.0f), CYCLE, gain, limit), 0.0);
    EXPECT_NEAR(hold.mHeld, -14.0f, 1e-3f);

    // Without gain nothing is held.
    EXPECT_EQ(hold.Correct(0.0, yawRate(500.0f), CYCLE, 0.0f, limit), 0.0);
    EXPECT_FALSE(hold.mHolding);
}

TEST(HeadingHold, RockingTorsoDoesNotBendTheHeading)
{
    // Turning 30 degrees per second about the vertical while rolling +-20
    // degrees about the forward axis, 2.5 times a second: the gyro sees
    // (-turn sin roll, roll rate, turn cos roll). The forward axis turns
    // exactly with the vertical turn; the vertical rate alone would lose
    // about 3 percent of it.
    HeadingHold hold;
    hold.Reset(1);
    const float turn = 30.0f, amplitude = 20.0f, frequency = 2.5f;
    float zOnly = 0.0f;
    for (int i = 0; i < 500; ++i)
    {
        const float t = (i + 0.5f) * CYCLE;
        const float roll = gDegToRad(amplitude) * std::sin(2.0f * gPI * frequency * t);
        const float rollRate = amplitude * 2.0f * gPI * frequency * std::cos(2.0f * gPI * frequency * t);
        const Vector3f gyro(-turn * std::sin(roll), rollRate, turn * std::cos(roll));
        hold.Correct(1.0, gyro, CYCLE, 0.5f, 5.0f);
        zOnly += gyro.z() * CYCLE;
    }
    EXPECT_NEAR(hold.mHeading, 300.0f, 1.0f);
    EXPECT_LT(zOnly, 295.0f);

    // Many turns: the heading is not wrapped, so holding across +-180 is plain.
    hold.Reset(2);
    for (int i = 0; i < 100; ++i)
        hold.Correct(1.0, yawRate(360.0f), CYCLE, 0.5f, 5.0f);
    EXPECT_NEAR(hold.mHeading, 720.0f, 0.1f);
    hold.Correct(0.0, yawRate(0.0f), CYCLE, 0.5f, 5.0f);
    EXPECT_NEAR(hold.Correct(0.0, yawRate(200.0f), CYCLE, 0.5f, 5.0f), -1.0, 1e-3);
}
