/*
 * Feeds complete text messages through Update and checks the pose, ball, players and distance
 * ranking that come out. The helpers compute what a camera at a chosen spot would report, so each
 * expected position is known beforehand. Several tests send a second message without vision to see
 * what carries over from the first.
 */
#include "WorldModel/TestWorld.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Camera of an upright robot standing still at (x, y) facing +x.
const float CAMERA_HEIGHT = 0.383f + 0.155f;

// Gives distance, horizontal angle and elevation in degrees. The plain difference of the positions
// is enough only because the camera looks along +x without tilt. From (-4, 1, 0.538) to a ball at
// (-2, 0, 0.04) the offset is (2, -1, -0.498), which gives about 2.291, -26.565 and -12.555. The
// target must differ from the camera, or the length is zero.
std::string pol(const Vector3f& camera, const Vector3f& target)
{
    const Vector3f d = target - camera;
    char text[96];
    std::snprintf(text, sizeof text, "(pol %.3f %.3f %.3f)", d.Length(), gRadToDeg(gArcTan2(d.y(), d.x())),
                  gRadToDeg(gArcSin(d.z() / d.Length())));
    return text;
}

// Uniform number 2 makes index 1 the own player's slot among the teammates, which the tests below
// rely on.
std::string timeAndState(float now)
{
    char text[96];
    std::snprintf(text, sizeof text, "(time (now %.2f))(GS (unum 2) (team left) (t 0.00) (pm PlayOn))", now);
    return text;
}

// A vision message of a robot at (x, y) facing +x that sees three landmarks
// of the opponent goal line plus `extra` objects.
std::string visionMessage(float now, float x, float y, const std::string& extra)
{
    const Vector3f camera(x, y, CAMERA_HEIGHT);
    // The extra text lands inside the See group, so it must consist of complete bracketed groups.
    return timeAndState(now) + "(See (F1R " + pol(camera, Vector3f(15, 10, 0)) + ") (F2R "
           + pol(camera, Vector3f(15, -10, 0)) + ") (G1R " + pol(camera, Vector3f(15, 1.05f, 0.8f)) + ")" + extra + ")";
}

// Every test gets a new fixture and so a fresh world. The team name Us decides which seen players
// count as teammates and which as opponents.
class WorldModelUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override { world = makeWorld("Us"); }

    std::unique_ptr<WorldModel> world;
};
}

TEST_F(WorldModelUpdateTest, SeenObjectsGoToTheFieldThroughTheLocalizedPose)
{
    const Vector3f camera(-4, 1, CAMERA_HEIGHT);
    world->Update(visionMessage(5.0f, -4, 1,
                                " (B " + pol(camera, Vector3f(-2, 0, 0.04f)) + ") (P (team Them) (id 3) (head "
                                    + pol(camera, Vector3f(1, 3, 0.5f)) + "))"));
    // Without a pose the global positions below mean nothing, so the test stops here on failure.
    ASSERT_TRUE(world->CanLocalize());
    EXPECT_NEAR(world->getSelf()->mPos.x(), -4.0f, 0.01f);
    EXPECT_NEAR(world->getSelf()->mPos.y(), 1.0f, 0.01f);
    EXPECT_NEAR(world->getSelf()->GetTorsoYawAngle(), 0.0f, 0.1f);
    EXPECT_TRUE(world->SeeBall());
    EXPECT_NEAR(world->getBall()->mPos.x(), -2.0f, 0.01f);
    EXPECT_NEAR(world->getBall()->mPos.y(), 0.0f, 0.01f);
    Player& opponent = world->getOpp(2);
    EXPECT_TRUE(opponent.isValid());
    EXPECT_EQ(opponent.GetName(), "Them");
    EXPECT_NEAR(opponent.mPos.x(), 1.0f, 0.01f);
    EXPECT_NEAR(opponent.mPos.y(), 3.0f, 0.01f);
    EXPECT_EQ(world->getOppTeamNearestToBall(), &opponent);
    // The own player is about 2.24 m from the ball, the opponent about 4.24 m.
    EXPECT_EQ(world->getPlayerNearestToBall(), world->getSelf());
    // Ball octagon and the opponent's safe area, apart: two safe hulls.
    EXPECT_EQ(world->getSafeConvexHullManager().GetConvexHull().size(), 2u);
    EXPECT_EQ(world->getConvexHullManager().GetConvexHull().size(), 1u);
    // The goal post G1R counts as a flag along with F1R and F2R.
    EXPECT_EQ(world->mRightFlagCount, 3);
    EXPECT_EQ(world->mLeftFlagCount, 0);
}

TEST_F(WorldModelUpdateTest, OwnBodyAsSeenByTheOwnCamera)
{
    const Vector3f camera(0, 0, CAMERA_HEIGHT);
    world->Update(visionMessage(5.0f, 0, 0,
                                " (P (team Us) (id 2) (head " + pol(camera, Vector3f(0.1f, 0, 0.5f)) + ") (lfoot "
                                    + pol(camera, Vector3f(0.05f, 0.05f, 0.02f)) + "))"));
    ASSERT_TRUE(world->CanLocalize());
    Self& self = *world->getSelf();
    // A seen player with the own team and number is the robot itself, so its parts go to the own
    // limbs and the teammate slot stays invalid.
    EXPECT_FALSE(world->getTmm(1).isValid());
    EXPECT_FALSE(self.mGlobalLimbs.mSeeHead);
    EXPECT_TRUE(self.mGlobalLimbs.mSeeLeftFoot);
    EXPECT_NEAR(self.GetLeftFootGloblePosition().x(), 0.05f, 0.01f);
    EXPECT_EQ(self.GetName(), "Us");
}

TEST_F(WorldModelUpdateTest, MessageWithoutVisionKeepsSightAndPose)
{
    world->Update(visionMessage(5.0f, -4, 1, " (B (pol 2 0 -10))"));
    ASSERT_TRUE(world->CanLocalize());
    ASSERT_TRUE(world->SeeBall());
    // Only the difference matters, so the test doesn't depend on where the count starts.
    const int cycle = world->getSelf()->CurrentCycle;
    world->Update(timeAndState(5.02f));
    // The vision state describes the latest message alone, whereas the pose and the sight of the
    // ball outlast it.
    EXPECT_FALSE(world->getVisionState());
    EXPECT_TRUE(world->CanLocalize());
    EXPECT_TRUE(world->SeeBall());
    EXPECT_EQ(world->getSelf()->CurrentCycle, cycle + 1);
    EXPECT_NEAR(world->getSelf()->mPos.x(), -4.0f, 0.01f);
}

TEST_F(WorldModelUpdateTest, NearestAndSecondToTheBall)
{
    world->Update(timeAndState(1.0f));
    world->getBall()->mPos = Vector3f(0, 0, 0);
    // The later updates carry no vision, so this pose and the ball position set above stay in
    // force.
    world->mRobotMatrix.SetPos(Vector3f(1.0f, 0, 0)); // own player 1 m away
    struct Case
    {
        // Distances to the ball in metres: it lies at the origin, with player 3 placed on the x
        // axis and player 4 on the y axis.
        float mate3, mate4;
        int nearest, second; // uniform numbers, 2 = the own player
        // Teammates nearer to the ball than the own player's 1 m. Player 4 at 0.55 m counts here
        // although it is passed over as second.
        int closer;
    };
    const Case cases[] = {
        {2.0f, 3.0f, 2, 2, 0},   // own player nearest: both are the own player
        {0.5f, 0.55f, 3, 2, 2},  // 0.05 m behind the nearest is never second
        {0.5f, 0.7f, 3, 4, 2},
        {0.5f, 0.5f, 3, 2, 2},   // ties keep the earlier
    };
    for (const Case& c : cases)
    {
        world->getTmm(2).setPos(Vector3f(c.mate3, 0, 0));
        world->getTmm(3).setPos(Vector3f(0, c.mate4, 0));
        // The ranking is worked out during the update, so the teammates have to be placed first.
        world->Update(timeAndState(1.02f));
        EXPECT_EQ(world->getOurTeamNearestToBall()->GetUnum(), c.nearest);
        EXPECT_EQ(world->getOurTeamSecondToBall()->GetUnum(), c.second);
        EXPECT_EQ(world->mTeammatesCloserToBall, c.closer);
    }
}

TEST_F(WorldModelUpdateTest, HeardPositionsWhenTheBallIsSeenButNotTheLandmarks)
{
    Self& self = *world->getSelf();
    self.mHearPos = Vector3f(-6, 2, 0);
    self.mTorsoYawAngleByHear = 35.0f;
    world->getBall()->mHearPos = Vector3f(-5, 1, 0);
    // One landmark is not enough to localize. Own position, heading and ball then come from the
    // heard values set above, and the seen ball distance of 2 does not affect the ball position.
    world->Update(timeAndState(3.0f) + "(See (B (pol 2 0 -10)) (F1R (pol 20 10 0)))");
    ASSERT_FALSE(world->CanLocalize());
    ASSERT_TRUE(world->SeeBall());
    EXPECT_EQ(self.mPos, Vector3f(-6, 2, 0));
    EXPECT_FLOAT_EQ(self.GetTorsoYawAngle(), 35.0f);
    EXPECT_EQ(world->getBall()->mPos, Vector3f(-5, 1, 0));
}

TEST_F(WorldModelUpdateTest, TimeJumpsAreReported)
{
    struct Case
    {
        float first, second;
        bool reported;
    };
    // The same gap of 0.06 s is reported at 10 s but not at 0.5 s, and a normal step of 0.02 s
    // stays silent.
    const Case cases[] = {{10.00f, 10.06f, true}, {0.50f, 0.56f, false}, {10.00f, 10.02f, false}};
    for (const Case& c : cases)
    {
        world->Update(timeAndState(c.first));
        // Capturing starts after the first update, so a message caused by the jump from the
        // previous case is not counted.
        testing::internal::CaptureStderr();
        world->Update(timeAndState(c.second));
        const std::string printed = testing::internal::GetCapturedStderr();
        // The expected text holds the times of the first case, so another reported case would need
        // its own text.
        EXPECT_EQ(printed, c.reported ? "(Time Jump) 10 10.06\n" : "");
    }
}

TEST_F(WorldModelUpdateTest, PlayerIndexOutsideTheTeamStopsTheProgram)
{
    // Valid indexes are 0 to 10, so 11 and -1 are the nearest values outside on either end.
    EXPECT_DEATH(world->getTmm(11), "Assertion");
    EXPECT_DEATH(world->getOpp(-1), "Assertion");
}
