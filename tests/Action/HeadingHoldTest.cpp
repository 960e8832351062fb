#include "Action/HeadingHold.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(HeadingHold, TurnsBackToTheHeadingWhereStraightWalkingBegan)
{
    HeadingHold hold;
    const float gain = 0.5f, limit = 5.0f, cycle = 0.02f;

    // Turning as asked: the request passes through, the heading is followed.
    EXPECT_EQ(hold.Correct(8.0, 100.0f, cycle, gain, limit), 8.0);
    EXPECT_FALSE(hold.mHolding);
    EXPECT_FLOAT_EQ(hold.mHeading, 2.0f);

    // Straight from here on: 2 degrees is held whatever the heading was before.
    EXPECT_EQ(hold.Correct(0.0, 0.0f, cycle, gain, limit), 0.0);
    EXPECT_TRUE(hold.mHolding);
    // Drifting 4 degrees to the right (clockwise): turn left by gain * 4.
    EXPECT_NEAR(hold.Correct(0.0, -200.0f, cycle, gain, limit), 2.0, 1e-5);
    // 30 degrees off: limited.
    EXPECT_NEAR(hold.Correct(0.0, 1300.0f, cycle, gain, limit), -5.0, 1e-5);
    // A reading that is not a number changes nothing.
    EXPECT_NEAR(hold.Correct(0.0, NAN, cycle, gain, limit), -5.0, 1e-5);
    EXPECT_FLOAT_EQ(hold.mHeading, 24.0f);

    // A turn lets go; the next straight stretch holds its own heading.
    EXPECT_EQ(hold.Correct(-3.0, 0.0f, cycle, gain, limit), -3.0);
    EXPECT_EQ(hold.Correct(0.0, 0.0f, cycle, gain, limit), 0.0);
    EXPECT_FLOAT_EQ(hold.mHeld, 24.0f);

    // Without gain nothing is held.
    EXPECT_EQ(hold.Correct(0.0, 500.0f, cycle, 0.0f, limit), 0.0);
    EXPECT_FALSE(hold.mHolding);
}

TEST(HeadingHold, ErrorIsTakenTheShortWayAcrossTheHalfTurn)
{
    HeadingHold hold;
    hold.mHeading = 179.0f;
    hold.Correct(0.0, 0.0f, 0.02f, 1.0f, 10.0f);
    // 179 + 4 = -177 degrees: 4 degrees counter-clockwise of the held heading.
    EXPECT_NEAR(hold.Correct(0.0, 200.0f, 0.02f, 1.0f, 10.0f), -4.0, 1e-4);
    hold.Reset();
    EXPECT_FALSE(hold.mHolding);
    EXPECT_EQ(hold.mHeading, 0.0f);
}
