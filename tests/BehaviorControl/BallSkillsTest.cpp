#include "SkillTestSupport.h"

namespace
{
class BallSkillsTest : public SkillTest
{
protected:
    // The opponent nearest to the goal (taken as their keeper), at field (x, y).
    Player& keeperAt(float x, float y)
    {
        Player& keeper = mWorld->getOpp(0);
        keeper.setPos(Vector3f(x, y, 0.4f));
        mWorld->mOppTeamNearestToGoalie = &keeper;
        return keeper;
    }

    Player& opponentNearBallAt(float x, float y)
    {
        Player& opponent = mWorld->getOpp(1);
        opponent.setPos(Vector3f(x, y, 0.4f));
        mWorld->mOppTeamNearestToBall = &opponent;
        return opponent;
    }

    bool kickRequested() const
    {
        return mRequest.actionID == ActionRequest::ACTION_KICK && mHead.headMotionType == HeadMotionRequest::HM_LOOK_AT_BALL
               && mRequest.kickParam == 1.0f;
    }

    const Vector2f mGoal{15.0f, 0.0f};
};
} // namespace

TEST_F(BallSkillsTest, KickToAdjustsOnlyCloseBehindTheBallAndKicksWhenClose)
{
    placeSelf(2.0f, 1.0f, 0);
    // 0.2 m behind: adjust, not yet close enough to kick.
    placeBall(2.2f, 1.0f);
    mBehavior->KickTo(mGoal);
    expectSameWalk(mRequest, requestOf([this](Vorant3DBehaviorControl& b) { b.AdjustmentForKick(mGoal); }));

    // 0.1 m behind: kick, keeping the adjustment's walk parameters.
    placeBall(2.1f, 1.0f);
    mBehavior->KickTo(mGoal);
    EXPECT_TRUE(kickRequested());
    const ActionRequest adjusting = requestOf([this](Vorant3DBehaviorControl& b) { b.AdjustmentForKick(mGoal); });
    EXPECT_EQ(mRequest.walkRequest.walkParams, adjusting.walkRequest.walkParams);

    // 0.2 m away but 0.01 m on the opponent side: approach again. Localised,
    // to the shooting spot on the field, which is within 0.5 m: the walk to it
    // starts turning.
    placeBall(1.99f, 1.2f);
    mHead.headMotionType = HeadMotionRequest::HM_AUTO_MODE;
    markRequest();
    mBehavior->KickTo(mGoal);
    EXPECT_TRUE(requestUntouched());
    EXPECT_EQ(mBehavior->mSkillState.mGoToPointPhase, SkillState::GO_TURN);
    EXPECT_EQ(mHead.headMotionType, HeadMotionRequest::HM_AUTO_MODE);
    // Lost: towards the ball as seen.
    setPoseKnown(*mWorld, false);
    mBehavior->KickTo(mGoal);
    expectSameWalk(mRequest, requestOf([this](Vorant3DBehaviorControl& b) { b.LocalViewGoToBallForShoot(mGoal); }));
}

TEST_F(BallSkillsTest, AdjustmentForKickStepsToTheSpotAndIsDoneWithin12cmOrOnTheSpot)
{
    // The kicking spot lies 0.145 m behind the ball on the line from the target.
    placeSelf(0, 0, 20);
    const struct
    {
        float ballX;
        bool done;
    } cases[] = {{0.11f, true}, {0.12f, false}, {0.145f, true}, {0.16f, true}, {0.17f, false}, {0.2f, false}};
    for (const auto& c : cases)
    {
        placeBall(c.ballX, 0);
        EXPECT_EQ(mBehavior->AdjustmentForKick(mGoal), c.done) << c.ballX;
    }
    // The spot 0.145 m behind the ball lies ahead, 20 degrees to the right of
    // the body: a fixed step of 0.024 that way, and a turn back to the target.
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_WALK);
    EXPECT_NEAR(walk().Length(), 0.024f, 1e-6);
    EXPECT_NEAR(walk().y() / walk().x(), gSin(gDegToRad(20.0f)) / gCos(gDegToRad(20.0f)), 1e-4);
    EXPECT_NEAR(rotation(), -20 * 0.3, 1e-4);
}

TEST_F(BallSkillsTest, GoToBallForShootGoesRoundABallBehindTheRobot)
{
    placeBall(5, 0);
    // Robot 0.1 m ahead of the ball: first to the point 0.4 m behind and to its side.
    const struct
    {
        float ownY, sideY;
    } cases[] = {{-0.3f, -0.4f}, {0.3f, 0.4f}};
    for (const auto& c : cases)
    {
        placeSelf(5.1f, c.ownY, 0);
        EXPECT_FALSE(mBehavior->GoToBallForShoot(mGoal));
        const Vector2f point(4.6f, c.sideY);
        expectSameWalk(mRequest, requestOf([point](Vorant3DBehaviorControl& b) { b.GoToPoint(point, 1.4); }));
    }
    // Behind the ball: to the spot 0.16 m behind it, facing the target.
    placeSelf(3, 1, 0);
    mBehavior->GoToBallForShoot(Vector2f(15, 0));
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) {
        b.GoToPointAndTurnTo(Vector2f(5 - 0.16f, 0), 0.0);
    }));
    // At the target-line point: done, nothing requested.
    placeSelf(4.6f, 0.4f, 0);
    placeBall(5, 0);
    markRequest();
    EXPECT_TRUE(mBehavior->GoToBallToTargetLine());
    EXPECT_TRUE(requestUntouched());
}

TEST_F(BallSkillsTest, LocalKickToAlignsChecksAndKicksInTurn)
{
    // Ball seen 0.18 m away 10 degrees to the left, target beyond it on the
    // same line: the stand point is the body origin.
    const Vector2f along(gCos(gDegToRad(10.0f)), gSin(gDegToRad(10.0f)));
    mWorld->getBall()->SetBallLocalPos(Vector3f(0.18f * along.x(), 0.18f * along.y(), 0));
    const Vector2f target = along * 5.0f;
    mRequest.kickType = ActionRequest::KICK_LEFT_FOOT;

    // A kick direction outside (0, 15) is dropped; without it the 10 degrees
    // must be turned away first.
    mRequest.kickDirection = 20.0f;
    mBehavior->LocalKickTo(target);
    EXPECT_EQ(mRequest.kickDirection, 0.0f);
    EXPECT_EQ(mBehavior->mSkillState.mLocalKickPhase, SkillState::LOCAL_KICK_ALIGN);
    mBehavior->LocalKickTo(target);
    EXPECT_EQ(mBehavior->mSkillState.mLocalKickPhase, SkillState::LOCAL_KICK_ALIGN);
    EXPECT_DOUBLE_EQ(rotation(), 5.0);

    // Kicking 10 degrees off straight ahead: aligned as it stands.
    mRequest.kickDirection = 10.0f;
    markRequest();
    const int32_t phases[] = {SkillState::LOCAL_KICK_CHECK, SkillState::LOCAL_KICK_KICK, SkillState::LOCAL_KICK_APPROACH};
    for (int32_t phase : phases)
    {
        mBehavior->LocalKickTo(target);
        EXPECT_EQ(mBehavior->mSkillState.mLocalKickPhase, phase);
    }
    EXPECT_TRUE(kickRequested());
    EXPECT_EQ(mRequest.kickDirection, 10.0f);

    // The angle test of the alignment is signed: 3 degrees to the right at
    // 0.02 m is aligned.
    const Vector2f right(gCos(gDegToRad(-3.0f)), gSin(gDegToRad(-3.0f)));
    mWorld->getBall()->SetBallLocalPos(Vector3f(0.2f * right.x(), 0.2f * right.y(), 0));
    mRequest.kickType = ActionRequest::KICK_PASS;
    mBehavior->mSkillState.mLocalKickPhase = SkillState::LOCAL_KICK_ALIGN;
    mBehavior->LocalKickTo(right * 5.0f);
    EXPECT_EQ(mBehavior->mSkillState.mLocalKickPhase, SkillState::LOCAL_KICK_CHECK);
}

TEST_F(BallSkillsTest, KickDecisionShootsPastTheKeeper)
{
    // Without the long kick: the specified kicks.
    mBehavior->mLongKickAim = LongKickAim();
    placeSelf(11, 0.8f, 0);
    placeBall(12, 0.8f);
    const float ballToGoal = Vector2f(3, 0.8f).Length();
    const struct
    {
        const char* name;
        float keeperY, ballY;
        Vector2f target;
        float direction; // atan2 of the target before any shift
    } cases[] = {
        {"keeper left of -0.3: between keeper and right post, lowered", 0.5f, 0.8f,
         Vector2f(14.75f, -0.275f - 0.12f * ballToGoal), gRadToDeg(gArcTan2(-0.275f, 14.75f))},
        {"keeper right, ball right: goal centre shifted left", -0.5f, -0.8f, Vector2f(15, 1 - 0.18f * ballToGoal),
         gRadToDeg(gArcTan2(0.275f, 14.75f))},
        {"keeper right, ball left: between keeper and left post", -0.5f, 0.8f, Vector2f(14.75f, 0.275f),
         gRadToDeg(gArcTan2(0.275f, 14.75f))},
    };
    for (const auto& c : cases)
    {
        placeBall(12, c.ballY);
        keeperAt(14.5f, c.keeperY);
        mRequest.kickType = 7;
        mBehavior->KickDecision();
        EXPECT_EQ(mRequest.kickType, 7) << c.name;
        EXPECT_NEAR(mRequest.kickDirection, c.direction, 1e-3) << c.name;
        const Vector2f target = c.target;
        expectSameWalk(mRequest, requestOf([target](Vorant3DBehaviorControl& b) { b.KickTo(target); }));
    }

    // No keeper, or one far from the goal: a pass-type kick at the goal centre.
    for (bool farKeeper : {false, true})
    {
        mWorld->mOppTeamNearestToGoalie = nullptr;
        if (farKeeper)
            keeperAt(11.0f, 0);
        mBehavior->KickDecision();
        EXPECT_EQ(mRequest.kickType, ActionRequest::KICK_PASS);
        EXPECT_EQ(mRequest.kickDirection, 0.0f);
        expectSameWalk(mRequest, requestOf([this](Vorant3DBehaviorControl& b) { b.KickTo(mGoal); }));
    }
}

TEST_F(BallSkillsTest, KickDecisionShootsPastTheKeeperWithTheLongKickWhereThePlayerHasIt)
{
    LongKickAim aim;
    aim.enabled = true;
    aim.wanted = {0.02f, 0.0f};
    aim.tolerance = {0.015f, 0.015f};
    aim.headingTolerance = 4.0f;
    mBehavior->mLongKickAim = aim;
    placeSelf(11, 0.8f, 0);
    placeBall(12, 0.8f);
    // The keeper at y = 0.5, the ball at y = 0.8 (worked out above): between
    // the keeper and the right post, lowered.
    keeperAt(14.5f, 0.5f);
    const Vector2f target(14.75f, -0.275f - 0.12f * Vector2f(3, 0.8f).Length());
    mBehavior->KickDecision();
    ActionRequest expected;
    HeadMotionRequest head;
    auto longKicking = makeBehavior(expected, head);
    longKicking->mLongKickAim = aim;
    longKicking->LongKickTo(target);
    expectSameWalk(mRequest, expected);
    EXPECT_EQ(mRequest.kickType, expected.kickType);
    EXPECT_EQ(mBehavior->mSkillState.mLongKickLeft, longKicking->mSkillState.mLongKickLeft);
}

TEST_F(BallSkillsTest, KickDecisionWithoutLocalisationAimsInTheBodyFrame)
{
    setPoseKnown(*mWorld, false);
    FieldInfo& field = *mWorld->getFieldInfo();
    field.mOppLeftGoalLocal = Vector3f(4, 1.05f, 0.8f);
    field.mOppRightGoalLocal = Vector3f(4, -1.05f, 0.8f);
    field.mOppGoalCenterLocal = Vector3f(4, 0, 0.8f);
    mWorld->getBall()->SetBallLocalPos(Vector3f(0.3f, 0, 0));
    placeBall(11, 0.5f);

    // No keeper: pass at the goal centre as seen.
    mBehavior->KickDecision();
    EXPECT_EQ(mRequest.kickType, ActionRequest::KICK_PASS);
    EXPECT_EQ(mBehavior->mSkillState.mLocalKickPhase, SkillState::LOCAL_KICK_APPROACH);
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) { b.LocalKickTo(Vector2f(4, 0)); }));

    // Keeper seen near the right post, ball on the left of the field: between
    // the keeper and the left post.
    Player& keeper = keeperAt(14, -0.5f);
    keeper.mLocalLimbs.mHead = Vector3f(4, -0.6f, 0.5f);
    mBehavior->KickDecision();
    const Vector2f target(4, (1.05f - 0.6f) / 2);
    EXPECT_NEAR(mRequest.kickDirection, gRadToDeg(gArcTan2(target.y(), target.x())), 1e-4);
    expectSameWalk(mRequest, requestOf([target](Vorant3DBehaviorControl& b) { b.LocalKickTo(target); }));
}

TEST_F(BallSkillsTest, DribbleToLinesUpThenWalksThroughTheBall)
{
    placeBall(5, 0);
    placeSelf(5 - 0.16f, 0, 0);
    const Vector2f dest(15, 0);
    mBehavior->DribbleTo(dest); // phase: turn
    mBehavior->DribbleTo(dest); // arrived and turned
    ASSERT_TRUE(mBehavior->mSkillState.mDribbling);
    mBehavior->DribbleTo(dest);
    expectSameWalk(mRequest, requestOf([dest](Vorant3DBehaviorControl& b) { b.GoToPoint(dest, 1.4); }));

    // 0.25 m from the ball: stop dribbling, nothing requested.
    placeSelf(4.75f, 0, 0);
    markRequest();
    mBehavior->DribbleTo(dest);
    EXPECT_FALSE(mBehavior->mSkillState.mDribbling);
    EXPECT_TRUE(requestUntouched());
}

TEST_F(BallSkillsTest, GoBeHindBallMovesRoundTheBallInThePenaltyAreaWhenLost)
{
    placeSelf(-14, 0, 0);
    placeBall(-13.5f, 0.5f);
    markRequest();
    EXPECT_TRUE(mBehavior->GoBeHindBall());
    EXPECT_TRUE(requestUntouched());

    setPoseKnown(*mWorld, false);
    EXPECT_FALSE(mBehavior->GoBeHindBall());
    const Vector2f local = mWorld->getBall()->GetBallLocalPos().xy();
    const Vector2f beyond = local + local.Normalized() * 0.4f;
    expectSameWalk(mRequest, requestOf([beyond](Vorant3DBehaviorControl& b) { b.GoToRelativePoint(beyond); }));

    // Outside the penalty area nothing needs doing.
    placeBall(-13.0f, 0.5f);
    markRequest();
    EXPECT_TRUE(mBehavior->GoBeHindBall());
    EXPECT_TRUE(requestUntouched());
}

TEST_F(BallSkillsTest, ShootAndClearanceTestsKeepTheirAnswerWithHysteresis)
{
    placeSelf(0, 0, 0);
    placeBall(0.2f, 0);
    // No opponent near the ball: possible, and the remembered answer stays.
    EXPECT_TRUE(mBehavior->IsCanShoot());
    EXPECT_TRUE(mBehavior->IsCanPassout());
    EXPECT_FALSE(mBehavior->mSkillState.mShootFlag);
    EXPECT_FALSE(mBehavior->mSkillState.mPassFlag);

    // Opponent distance to the ball in turn: shot / clearance possible?
    const struct
    {
        float opponentDistance;
        bool shoot, pass;
    } cases[] = {
        {0.5f, false, false}, // at the ball with an opponent 0.5 m away
        {1.5f, true, false},  // opponent beyond 1 m: shot possible; clearance needs 3 m
        {3.5f, true, true},
        {0.5f, true, true},   // once possible, only an opponent at the ball stops it
        {0.05f, false, false},
    };
    for (const auto& c : cases)
    {
        opponentNearBallAt(0.2f + c.opponentDistance, 0);
        EXPECT_EQ(mBehavior->IsCanShoot(), c.shoot) << c.opponentDistance;
        EXPECT_EQ(mBehavior->IsCanPassout(), c.pass) << c.opponentDistance;
    }
    // A clearance also needs the robot facing the ball.
    placeSelf(0, 0, 45);
    opponentNearBallAt(4, 0);
    EXPECT_FALSE(mBehavior->IsCanPassout());
}

TEST_F(BallSkillsTest, ZeroLengthDirectionsGiveFiniteRequests)
{
    // Field skills with the target on the ball kick the way the robot faces;
    // body-frame skills treat "behind the ball" as behind along the body.
    placeSelf(0, 0, 30);
    const Vector2f heading(gCos(gDegToRad(30.0f)), gSin(gDegToRad(30.0f)));
    const Vector2f ball = heading * 0.2f;
    placeBall(ball.x(), ball.y());

    mBehavior->AdjustmentForKick(ball);
    EXPECT_TRUE(isFinite(mRequest));
    EXPECT_NEAR(rotation(), 0.0, 1e-4);
    EXPECT_NEAR(walk().x(), 0.024f, 1e-5); // the spot 0.145 m behind lies straight ahead

    placeSelf(-1, 0, 30);
    mBehavior->GoToBallForShoot(ball);
    EXPECT_TRUE(isFinite(mRequest));
    expectSameWalk(mRequest, requestOf([ball, heading](Vorant3DBehaviorControl& b) {
        b.GoToPointAndTurnTo(ball - heading * 0.16f, 30.0);
    }));

    const Vector2f local(0.5f, 0.1f);
    mWorld->getBall()->SetBallLocalPos(Vector3f(local.x(), local.y(), 0));
    mBehavior->LocalViewGoToBallForShoot(local);
    expectSameWalk(mRequest, requestOf([local](Vorant3DBehaviorControl& b) {
        b.GoToRelativePoint(local - Vector2f(0.15f, 0));
    }));
    mBehavior->LocalKickTo(local);
    expectSameWalk(mRequest, requestOf([local](Vorant3DBehaviorControl& b) {
        b.GoToRelativePoint(local - Vector2f(0.18f, 0));
    }));

    // A ball never seen lies at the body origin: go round it by walking on.
    mWorld->getBall()->SetBallLocalPos(Vector3f(0, 0, 0));
    mBehavior->GoAroundBall(true);
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) { b.GoToRelativePoint(Vector2f(0.4f, 0)); }));

    // Standing on the ball that is the target, ball on the own goal centre.
    placeSelf(-15, 0, 30);
    placeBall(-15, 0);
    mBehavior->KickTo(Vector2f(-15, 0));
    EXPECT_TRUE(isFinite(mRequest));
    mBehavior->CoverTeammate(2.0f);
    EXPECT_TRUE(isFinite(mRequest));
    mBehavior->TurnTo(Vector2f(-15, 0), 30.0);
    EXPECT_TRUE(isFinite(mRequest));
    EXPECT_NEAR(rotation(), 0.0, 1e-6);
}
