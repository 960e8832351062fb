/*
 * Drives a ball through setPos and renew and checks what follows: the octagon in mArea, how long a
 * sighting counts as valid, and the velocity drawn from the position history. Within a cycle
 * setPos comes before renew; a renew without it stands for a cycle in which the ball was not seen.
 */
#include "WorldModel/Ball.h"
#include <gtest/gtest.h>

namespace
{
TEST(BallTest, AreaIsAnOctagonOfRadius15cmAroundTheBall)
{
    Ball ball;
    ball.setPos(Vector3f(1.0f, 2.0f, 0.0f));
    ball.renew();
    ASSERT_EQ(ball.mArea.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(Ball::DefaultPoint[i].Length(), 0.15f, 1e-6f);
        EXPECT_NEAR((ball.mArea[i] - Vector3f(1.0f, 2.0f, 0.0f)).Length(), 0.15f, 1e-6f);
    }
    // The corners are 45 degrees apart: -112.5 + 3 * 45 = 22.5, so indices 0 and 3 pin both start
    // and turning sense.
    EXPECT_NEAR(Ball::DefaultPoint[0].xy().GetAngleRad(), gDegToRad(-112.5f), 1e-6f);
    EXPECT_NEAR(Ball::DefaultPoint[3].xy().GetAngleRad(), gDegToRad(22.5f), 1e-6f);
}

TEST(BallTest, ASightingIsValidForFourMoreCycles)
{
    Ball ball;
    EXPECT_FALSE(ball.isValid());
    ball.setPos(Vector3f(1.0f, 0.0f, 0.0f));
    ball.renew();
    EXPECT_TRUE(ball.isValid());
    for (int cycle = 1; cycle <= 4; ++cycle)
    {
        ball.renew();
        EXPECT_TRUE(ball.isValid()) << cycle;
    }
    // The fifth renew without a sighting ends validity and cuts the history to one entry.
    ball.renew();
    EXPECT_FALSE(ball.isValid());
    EXPECT_EQ(ball.mPosHistory.size(), 1u);
}

TEST(BallTest, VelocityComesFromTheHistory)
{
    Ball ball;
    // 0.1 m per cycle: the sighting and the renew each add an entry.
    for (int cycle = 0; cycle < 6; ++cycle)
    {
        ball.setPos(Vector3f(0.1f * cycle, 0.0f, 0.0f));
        ball.renew();
    }
    // Eleven entries: (0.5 - 0.0) / 0.6 at the sixth sighting.
    EXPECT_NEAR(ball.mVel.x(), 0.5f / 0.6f, 1e-5f);
}
}
