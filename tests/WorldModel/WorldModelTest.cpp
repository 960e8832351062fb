/*
 * Covers the state a new world model starts in, what the next message clears or keeps, and which
 * heard messages are stored. Each test builds its own world, then reads it directly or first feeds
 * it through Update or setHearInfo.
 */
#include "WorldModel/TestWorld.h"
#include <gtest/gtest.h>

namespace
{
TEST(WorldModelTest, StartsWithNumberedInvalidPlayers)
{
    auto world = makeWorld();
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
    {
        // Indexes start at 0 and uniform numbers at 1, so index 10 holds player 11.
        EXPECT_EQ(world->getTmm(i).GetUnum(), i + 1);
        EXPECT_EQ(world->getOpp(i).GetUnum(), i + 1);
        EXPECT_FALSE(world->getTmm(i).isValid());
        EXPECT_FALSE(world->getOpp(i).isValid());
    }
    EXPECT_EQ(world->mRoleForward1, &world->getTmm(0));
    EXPECT_EQ(world->getOppTeamNearestToBall(), nullptr);
    EXPECT_FALSE(world->CanLocalize());
    EXPECT_FALSE(world->SeeBall());
}

TEST(WorldModelTest, PlayerIndexOutsideTheTeamEndsTheProgram)
{
    auto world = makeWorld();
    // The call dies in a child process, and its error output must match the given pattern.
    EXPECT_DEATH(world->getTmm(11), "getTmm");
    EXPECT_DEATH(world->getOpp(-1), "getOpp");
}

TEST(WorldModelTest, UpdateForgetsLastCyclesFeetGyroAndSightings)
{
    auto world = makeWorld("Alpha");
    world->Update("(time (now 1.00))(GYR (n torso) (rt 1 2 3))(FRP (n lf) (c 1 1 1) (f 2 2 2))"
                  "(FRP (n rf) (c 3 3 3) (f 4 4 4))(See (B (pol 1 2 3)))(ACC (n torso) (a 0 0 9.81))");
    EXPECT_TRUE(world->getVisionState());
    EXPECT_EQ(world->getVisionSense(B).distance, 1.0);

    // This message leaves out the gyro, left foot, vision and acceleration. The first three are
    // reset, while the acceleration keeps its last value.
    world->Update("(time (now 1.02))(FRP (n rf) (c 5 5 5) (f 6 6 6))");
    Self& self = *world->getSelf();
    EXPECT_FLOAT_EQ(world->getMySimTime(), 1.02f);
    EXPECT_FLOAT_EQ(world->mLastSimTime, 1.0f);
    EXPECT_EQ(self.mLFForce, Vector3f());
    EXPECT_EQ(self.mLFCenter, Vector3f());
    EXPECT_EQ(self.mRFForce, Vector3f(6.0f, 6.0f, 6.0f));
    EXPECT_EQ(self.mGyroAngularVel, Vector3f());
    EXPECT_EQ(self.GetAcceleration(), Vector3f(0.0f, 0.0f, 9.81f));
    EXPECT_FALSE(world->getVisionState());
    // A negative distance marks the ball as unseen. The old angles stay behind, so test the
    // distance before using them.
    EXPECT_LT(world->getVisionSense(B).distance, 0.0);
    EXPECT_EQ(world->getVisionSense(B).theta, 2.0);
}

TEST(WorldModelTest, OnlyMessagesOfTheOwnSideAreKept)
{
    auto world = makeWorld();
    HearInfo own;
    own.message = "r2;7@@@@ABCDfYvA@@@@";
    HearInfo other;
    other.message = "l2;7@@@@ABCDfYvA@@@@";
    HearInfo empty;

    world->setHearInfo(own);
    EXPECT_EQ(world->getHearInfo().message, "");

    world->getFieldInfo()->mTeamIndex = TI_RIGHT;
    world->setHearInfo(own);
    // The rejected messages come after the accepted one, so storing either of them would overwrite
    // it and fail the check below.
    world->setHearInfo(other);
    world->setHearInfo(empty);
    EXPECT_EQ(world->getHearInfo().message, own.message);
}
}
