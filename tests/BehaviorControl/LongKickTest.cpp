#include "SkillTestSupport.h"

#include "RobotModel/Nao.h"
#include "Support/ScratchConfiguration.h"

namespace
{
// The ball 2 cm ahead of the kicking foot's front edge, on its middle
// line; 1.5 cm off either way will do, 4 degrees off the aim; stand still
// 2 cycles before kicking, the kick playing 5.
LongKickAim testAim()
{
    LongKickAim aim;
    aim.enabled = true;
    aim.wanted = {0.02f, 0.0f};
    aim.tolerance = {0.015f, 0.015f};
    aim.headingTolerance = 4.0f;
    aim.stillCycles = 2;
    aim.kickCycles = 5;
    return aim;
}

class LongKickTest : public SkillTest
{
protected:
    LongKickTest() { mBehavior->mLongKickAim = testAim(); }

    // The torso at (x, y, 0.385) facing yaw, the legs straight (every joint
    // at 0): the middles of the feet lie 0.025 m ahead of the torso centre
    // and 0.055 m to either side, 0.365 m below it; one cycle on.
    void standStraightAt(float x, float y, float yaw)
    {
        Nao& nao = StaticModule<Nao>::getInstance();
        nao.mHingeJointSenseMap.clear();
        nao.mUniversalJointSenseMap.clear();
        Matrix torso = Matrix::GetRotationZ(gDegToRad(yaw));
        torso.SetPos(Vector3f(x, y, 0.385f));
        mWorld->mRobotMatrix = torso;
        mWorld->getSelf()->UpdateRobotMatrix(torso);
    }

    // The ball at field (x, y), seen in this cycle.
    void seeBallAt(float x, float y)
    {
        placeBall(x, y);
        mWorld->mSeeBall = true;
    }

    // A shot along +x from the ball's y.
    void shootAlongX()
    {
        mBehavior->LongKickTo(Vector2f(15, mWorld->getBall()->mPos.y()));
    }

    int32_t phase() const { return mBehavior->mSkillState.mLongKickPhase; }
};
} // namespace

// With the robot at the origin facing +x, its left foot's middle at
// (0.025, 0.055): the ball 0.02 + 0.08 + 0.042 ahead of it lies at
// (0.167, 0.055).
TEST_F(LongKickTest, StandingInPlaceItStandsStillThenKicksWithTheNearerFoot)
{
    standStraightAt(0, 0, 0);
    seeBallAt(0.167f, 0.055f);
    shootAlongX();
    EXPECT_EQ(phase(), SkillState::LONG_KICK_SETTLE);
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
    EXPECT_EQ(mHead.headMotionType, HeadMotionRequest::HM_LOOK_AT_BALL);
    EXPECT_TRUE(mBehavior->mSkillState.mLongKickLeft);

    // Still (no gyro rate) for two cycles, then the kick.
    standStraightAt(0, 0, 0);
    shootAlongX();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
    standStraightAt(0, 0, 0);
    shootAlongX();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_KICK);
    EXPECT_EQ(mRequest.kickType, ActionRequest::KICK_LONG_LEFT_FOOT);
    EXPECT_EQ(phase(), SkillState::LONG_KICK_KICKING);

    // The kick plays its 5 cycles while the robot is asked to stand; then
    // it walks for the ball again.
    for (int cycle = 0; cycle < 5; ++cycle)
    {
        standStraightAt(0, 0, 0);
        shootAlongX();
        EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND) << cycle;
    }
    EXPECT_EQ(phase(), SkillState::LONG_KICK_APPROACH);
}

TEST_F(LongKickTest, TheRightFootKicksABallToTheRightAndATurnedRobotWaits)
{
    // The right foot's middle at (0.025, -0.055).
    standStraightAt(0, 0, 0);
    seeBallAt(0.167f, -0.055f);
    shootAlongX();
    EXPECT_FALSE(mBehavior->mSkillState.mLongKickLeft);
    EXPECT_EQ(mRequest.kickType, ActionRequest::KICK_LONG_RIGHT_FOOT);
    EXPECT_EQ(phase(), SkillState::LONG_KICK_SETTLE);

    // Turned 3 degrees, within 1.5 times the tolerance: stands to be
    // checked, and the check (4 degrees) lets it kick. 7 degrees: no kick,
    // it backs off.
    for (float yaw : {3.0f, 7.0f})
    {
        mBehavior->mSkillState.mLongKickPhase = SkillState::LONG_KICK_SETTLE;
        mBehavior->mSkillState.mLongKickStandCycles = 2;
        standStraightAt(0, 0, yaw);
        seeBallAt(0.167f, -0.055f);
        shootAlongX();
        EXPECT_EQ(phase(), yaw < 4.0f ? SkillState::LONG_KICK_KICKING : SkillState::LONG_KICK_BACK_OFF) << yaw;
    }
}

TEST_F(LongKickTest, ACheckStandingThatFindsTheBallOffBacksOffAndComesAgain)
{
    standStraightAt(0, 0, 0);
    seeBallAt(0.167f, 0.055f);
    shootAlongX();
    // Seen standing 3 cm farther than the walk placed it: beyond the 1.5 cm.
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        standStraightAt(0, 0, 0);
        mWorld->getBall()->SetBallLocalPos(Vector3f(0.197f, 0.055f, 0));
        shootAlongX();
    }
    EXPECT_EQ(phase(), SkillState::LONG_KICK_BACK_OFF);
    EXPECT_NE(mRequest.actionID, ActionRequest::ACTION_KICK);
    // Backing off: 3 cm steps back, straight, until 0.03 m behind the zone
    // where it creeps (0.05 m behind the spot).
    standStraightAt(0, 0, 0);
    shootAlongX();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_WALK);
    EXPECT_NEAR(walk().x(), -0.03f, 1e-6);
    EXPECT_NEAR(walk().y(), 0.0f, 1e-6);
    standStraightAt(-0.11f, 0, 0);
    shootAlongX();
    EXPECT_EQ(phase(), SkillState::LONG_KICK_APPROACH);
}

TEST_F(LongKickTest, OnTheLineBehindTheBallItWalksInBrakingAndCreepsTheLastCentimetres)
{
    // The point between the feet (0.025, 0) and the spot (0.025 + d, s) for
    // the ball at (0.167 + d, 0.055 + s).
    const struct
    {
        const char* what;
        float behind;
        float left;
        bool walking;
        float forward;
        float rightward;
    } cases[] = {
        // Braking to the creep of 0.025 at 0.05 m behind the spot:
        // sqrt(0.025^2 + 0.125^2 * 0.15) = 0.054486.
        {"0.2 m behind", 0.2f, 0.0f, false, 0.054486f, 0.0f},
        // The spot 0.04 m to the left: half of it, 0.02, is more than
        // braking allows, 0.09 * sqrt(0.04) = 0.018.
        {"0.2 m behind, 0.04 m to the side", 0.2f, 0.04f, false, 0.054486f, -0.018f},
        // In the zone, 0.04 m behind, walking: 0.016 of it is what the walk
        // still carries the feet on when asked to stand; creep on.
        {"0.04 m behind, walking", 0.04f, 0.0f, true, 0.025f, 0.0f},
        // Creeping on, it still closes half the 0.01 m to the side.
        {"0.04 m behind, walking, 0.01 m to the side", 0.04f, 0.01f, true, 0.025f, -0.005f},
    };
    for (const auto& c : cases)
    {
        mBehavior = makeBehavior(mRequest, mHead);
        mBehavior->mLongKickAim = testAim();
        mRequest.actionID = c.walking ? ActionRequest::ACTION_WALK : ActionRequest::ACTION_STAND;
        standStraightAt(0, 0, 0);
        seeBallAt(0.167f + c.behind, 0.055f + c.left);
        shootAlongX();
        EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_WALK) << c.what;
        EXPECT_NEAR(walk().x(), c.forward, 1e-5) << c.what;
        EXPECT_NEAR(walk().y(), c.rightward, 1e-5) << c.what;
        EXPECT_NEAR(rotation(), 0.0, 1e-5) << c.what;
    }

    // 0.01 m behind while walking: the walk carries the feet to 0.006 m
    // beyond the spot, within the 0.015 m: stand.
    mRequest.actionID = ActionRequest::ACTION_WALK;
    standStraightAt(0, 0, 0);
    seeBallAt(0.177f, 0.055f);
    shootAlongX();
    EXPECT_EQ(phase(), SkillState::LONG_KICK_SETTLE);
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
}

TEST_F(LongKickTest, FarBehindItWalksAtFullSpeedToTheStartOfTheLine)
{
    // The spot (1.025, 0), the line's start 0.2 m behind it: 0.8 m to go
    // and 0.15 more along the line: sqrt(0.025^2 + 0.125^2 * 0.95) = 0.124,
    // shortened to the largest step.
    standStraightAt(0, 0, 0);
    seeBallAt(1.167f, 0.055f);
    shootAlongX();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_WALK);
    EXPECT_NEAR(walk().x(), 0.1f, 1e-5);
    EXPECT_NEAR(walk().y(), 0.0f, 1e-5);
    EXPECT_NEAR(rotation(), 0.0, 1e-5);
    ASSERT_EQ(mWalkPlan.path.size(), 2u);
    EXPECT_NEAR(mWalkPlan.path[0].x(), 0.825f, 1e-5);
    EXPECT_NEAR(mWalkPlan.path[0].y(), 0.0f, 1e-5);
}

TEST_F(LongKickTest, FromBesideTheBallItGoesRoundBehindItOnItsOwnSide)
{
    // Aim along +x; the ball 1 m to the left of the robot, which stands to
    // the right of the aim: the left foot, the spot (-0.142, 0.945); the
    // walk goes by the point 0.35 m behind the ball and 0.3 m to the
    // robot's side of the aim.
    standStraightAt(0, 0, 0);
    seeBallAt(0, 1);
    mBehavior->LongKickTo(Vector2f(15, 1));
    EXPECT_TRUE(mBehavior->mSkillState.mLongKickLeft);
    ASSERT_EQ(mWalkPlan.path.size(), 2u);
    EXPECT_NEAR(mWalkPlan.path[0].x(), -0.35f, 1e-5);
    EXPECT_NEAR(mWalkPlan.path[0].y(), 0.7f, 1e-5);
    EXPECT_NEAR(mWalkPlan.path[1].x(), -0.142f, 1e-5);
    EXPECT_NEAR(mWalkPlan.path[1].y(), 0.945f, 1e-5);
}

TEST_F(LongKickTest, WalkingRoundItFacesTheWayAtMostFaceWayMostOffTheAim)
{
    // As above: the waypoint (-0.35, 0.7) lies 118 degrees to the left of
    // the aim, seen from the point between the feet (0.025, 0); the spot
    // 0.96 m off, where the robot faces 0.93 of the way. The turn is 0.3
    // of what is left to turn, at most 10 degrees a step.
    const struct
    {
        float faceWayMost;
        float turn;
    } cases[] = {{180.0f, 10.0f}, {30.0f, 9.0f}, {10.0f, 3.0f}};
    for (const auto& c : cases)
    {
        mBehavior = makeBehavior(mRequest, mHead);
        mBehavior->mLongKickAim = testAim();
        mBehavior->mLongKickAim->faceWayMost = c.faceWayMost;
        standStraightAt(0, 0, 0);
        seeBallAt(0, 1);
        mBehavior->LongKickTo(Vector2f(15, 1));
        EXPECT_NEAR(rotation(), c.turn, 1e-4) << c.faceWayMost;
    }
}

TEST_F(LongKickTest, BesideTheLineWhereItRunsItStepsStraightOntoIt)
{
    // The ball at (0.317, -0.135) to the right of the robot: the right
    // foot, the spot (0.175, -0.08), 0.15 m ahead of the point between the
    // feet and 0.08 m to the right, off the line. Straight across to
    // (0.025, -0.08), not round the ball: 0.18 m to go with the 0.15 m along
    // the line less the creep zone; sideways at most 0.09 * sqrt(0.08).
    standStraightAt(0, 0, 0);
    seeBallAt(0.317f, -0.135f);
    shootAlongX();
    EXPECT_FALSE(mBehavior->mSkillState.mLongKickLeft);
    ASSERT_EQ(mWalkPlan.path.size(), 2u);
    EXPECT_NEAR(mWalkPlan.path[0].x(), 0.025f, 1e-5);
    EXPECT_NEAR(mWalkPlan.path[0].y(), -0.08f, 1e-5);
    EXPECT_NEAR(walk().x(), 0.0f, 1e-5);
    EXPECT_NEAR(walk().y(), 0.025456f, 1e-5);
    EXPECT_NEAR(rotation(), 0.0, 1e-5);
}

TEST_F(LongKickTest, AShotTheDecisionsLeftOffStartsAfresh)
{
    standStraightAt(0, 0, 0);
    seeBallAt(0.167f, 0.055f);
    shootAlongX();
    EXPECT_EQ(phase(), SkillState::LONG_KICK_SETTLE);
    // A cycle without the shot, then the shot again, now from the far side
    // of the aim: walking afresh, with the right foot.
    standStraightAt(0, 0, 0);
    standStraightAt(0, 0.3f, 0);
    seeBallAt(1.167f, 0.055f);
    shootAlongX();
    EXPECT_EQ(phase(), SkillState::LONG_KICK_APPROACH);
    EXPECT_FALSE(mBehavior->mSkillState.mLongKickLeft);
}

TEST(LongKickAimTest, WindowsAreReadAroundTheSetsBallRowAndTheSpecProfileHasNoLongKick)
{
    ScratchConfiguration windows({{"<Type0>-0.005 0.028</Type0>", "<Type0>-0.01 0.03</Type0>"},
                                  {"<Type0>SteadyWhip</Type0>", "<Type0>FastSwing</Type0>"},
                                  {"<InwardWindow>-0.012 0.022</InwardWindow>", "<InwardWindow>0.03 -0.01</InwardWindow>"},
                                  {"<FaceWayMost>90</FaceWayMost>", "<FaceWayMost>45</FaceWayMost>"}});
    ASSERT_TRUE(windows.loaded());
    XMLParser& parser = StaticModule<XMLParser>::getInstance();
    // Type 0 kicks with FastSwing here, its Ball row 0.01553 -0.0005567.
    testing::internal::CaptureStderr();
    const LongKickAim aim = LongKickAim::FromConfiguration(parser, 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(aim.enabled);
    EXPECT_NEAR(aim.wanted.ahead, 0.02553f, 1e-6);
    EXPECT_NEAR(aim.tolerance.ahead, 0.02f, 1e-6);
    // The inward window the wrong way round: reported, nothing will do.
    EXPECT_NE(errors.find("InwardWindow"), std::string::npos) << errors;
    EXPECT_EQ(aim.tolerance.inward, 0.0f);
    EXPECT_EQ(aim.faceWayMost, 45.0f);

    // Under Spec the robot walking to the ball faces the way it walks.
    ScratchConfiguration spec({{"<Profile>Tuned</Profile>", "<Profile>Spec</Profile>"}});
    ASSERT_TRUE(spec.loaded());
    EXPECT_FALSE(LongKickAim::FromConfiguration(parser, 0).enabled);
    EXPECT_EQ(LongKickAim::FromConfiguration(parser, 0).faceWayMost, 180.0f);
}

TEST_F(LongKickTest, TheAimIsHeldFromTheLineOnUnlessTheTargetMovesFarOff)
{
    // On the spot for a shot along +x; then the target moves 6 degrees to
    // the left (the keeper moved): the robot still kicks along +x. Moved 12
    // degrees, beyond the 10 held, the aim follows and the check fails.
    for (float degrees : {6.0f, 12.0f})
    {
        mBehavior = makeBehavior(mRequest, mHead);
        mBehavior->mLongKickAim = testAim();
        standStraightAt(0, 0, 0);
        seeBallAt(0.167f, 0.055f);
        shootAlongX();
        const Vector2f moved =
            Vector2f(0.167f, 0.055f) + Vector2f(gCos(gDegToRad(degrees)), gSin(gDegToRad(degrees))) * 14.8f;
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            standStraightAt(0, 0, 0);
            mBehavior->LongKickTo(moved);
        }
        EXPECT_EQ(phase(), degrees < 10.0f ? SkillState::LONG_KICK_KICKING : SkillState::LONG_KICK_BACK_OFF)
            << degrees;
    }
}
