#include "SkillTestSupport.h"

namespace
{
class LocomotionSkillsTest : public SkillTest
{
protected:
    // The request is a walk with this step (metres) and turn (degrees).
    void expectWalk(const char* name, float x, float y, double turn) const
    {
        EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_WALK) << name;
        EXPECT_NEAR(walk().x(), x, 1e-5) << name;
        EXPECT_NEAR(walk().y(), y, 1e-5) << name;
        EXPECT_NEAR(rotation(), turn, 1e-4) << name;
    }
};
} // namespace

TEST_F(LocomotionSkillsTest, GoToPointStepsTowardsTheDestination)
{
    // Own player at (1, 1) facing 30 degrees; destinations relative to that
    // pose. The step is the destination in body coordinates times 0.8 per
    // unit of speed, times 0.2, times a factor that falls from 1 straight
    // ahead or behind to 0 at the side and is at most 0.9 within 0.5 m;
    // then at most 0.1 forward and 0.05 sideways, a turn of at most 6.
    const struct
    {
        const char* name;
        float forward, left; // destination in body coordinates
        double speed;
        float walkX, walkY, rotation;
    } cases[] = {
        {"2 m ahead", 2.0f, 0.0f, 1.0, 0.1f, 0.0f, 0.0f},
        // -0.3 * 0.8 * 0.9 * 0.2 = -0.0432
        {"0.3 m behind: backwards, no turn", -0.3f, 0.0f, 1.0, -0.0432f, 0.0f, 0.0f},
        // -0.3 * (0.8 * 1.4) * 0.9 * 0.2 = -0.06048
        {"0.3 m behind at speed 1.4", -0.3f, 0.0f, 1.4, -0.06048f, 0.0f, 0.0f},
        {"to the left: turn only", 0.0f, 1.0f, 1.0, 0.0f, 0.0f, 6.0f},
        {"to the right: turn only", 0.0f, -1.0f, 1.0, 0.0f, 0.0f, -6.0f},
        // (0.18794, 0.06840) * 0.8 * (70 / 90) * 0.2, sideways positive right
        {"20 degrees left, 0.2 m: slower near", 0.187939f, 0.068404f, 1.0, 0.023388f, -0.0085125f, 6.0f},
        {"on the destination: keeps its heading", 0.0f, 0.0f, 1.0, 0.0f, 0.0f, 0.0f},
    };
    const float yaw = gDegToRad(30.0f);
    for (const auto& c : cases)
    {
        placeSelf(1, 1, 30);
        const Vector2f dest(1 + c.forward * gCos(yaw) - c.left * gSin(yaw), 1 + c.forward * gSin(yaw) + c.left * gCos(yaw));
        mBehavior->GoToPoint(dest, c.speed);
        expectWalk(c.name, c.walkX, c.walkY, c.rotation);
    }
}

TEST_F(LocomotionSkillsTest, TurnToTurnsTowardsTheHeadingAndStepsAsIfAtLeast16cmAway)
{
    placeSelf(0, 0, 10);
    // 45 degrees to the left of the body, 0.05 m and 0.16 m away.
    const ActionRequest near = requestOf([](Vorant3DBehaviorControl& b) {
        b.TurnTo(Vector2f(0.05f * gCos(gDegToRad(55.0f)), 0.05f * gSin(gDegToRad(55.0f))), 40.0);
    });
    const ActionRequest atMinimum = requestOf([](Vorant3DBehaviorControl& b) {
        b.TurnTo(Vector2f(0.16f * gCos(gDegToRad(55.0f)), 0.16f * gSin(gDegToRad(55.0f))), 40.0);
    });
    expectSameWalk(near, atMinimum);
    // f = (90 - 45) / 90 = 0.5; step = 1.2 * 0.16 * 0.32 * 0.5 = 0.03072
    // along 45 degrees: 0.03072 * 0.70711 forward and to the left; the turn
    // is 0.3 of the 30 degrees to go.
    EXPECT_NEAR(near.walkRequest.walkParams.x(), 0.0217223, 1e-6);
    EXPECT_NEAR(near.walkRequest.walkParams.y(), -0.0217223, 1e-6);
    EXPECT_NEAR(near.walkRequest.rotation, 9.0, 1e-5);

    // A large heading error turns at most 10 degrees per step.
    mBehavior->TurnTo(Vector2f(1, 0), -170.0);
    EXPECT_DOUBLE_EQ(rotation(), -10.0);
}

TEST_F(LocomotionSkillsTest, GoToPointAndTurnToWalksThenTurnsThenStops)
{
    placeSelf(0, 0, 0);
    // Far: detour planner (no hulls: straight at the destination at speed 0.8).
    mBehavior->GoToPointAndTurnTo(Vector2f(1.0f, 0), 90.0);
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) { b.GoToPoint(Vector2f(1.0f, 0), 0.8); }));
    // Nearer than 0.8 m: straight at speed 1.4.
    mBehavior->GoToPointAndTurnTo(Vector2f(0.6f, 0), 90.0);
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) { b.GoToPoint(Vector2f(0.6f, 0), 1.4); }));
    EXPECT_EQ(mBehavior->mSkillState.mGoToPointPhase, SkillState::GO_TO_POINT);

    // At 0.5 m: switch to turning, nothing requested in that cycle.
    markRequest();
    EXPECT_FALSE(mBehavior->GoToPointAndTurnTo(Vector2f(0.5f, 0), 90.0));
    EXPECT_TRUE(requestUntouched());
    EXPECT_EQ(mBehavior->mSkillState.mGoToPointPhase, SkillState::GO_TURN);

    // Turning: 25 degrees off keeps turning, 15 degrees off at 0.03 m arrives.
    placeSelf(0.47f, 0, 65);
    EXPECT_FALSE(mBehavior->GoToPointAndTurnTo(Vector2f(0.5f, 0), 90.0));
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) { b.TurnTo(Vector2f(0.5f, 0), 90.0); }));
    placeSelf(0.47f, 0, 75);
    markRequest();
    EXPECT_TRUE(mBehavior->GoToPointAndTurnTo(Vector2f(0.5f, 0), 90.0));
    EXPECT_TRUE(requestUntouched());
    // Arrived: stays arrived within 0.1 m, starts over beyond.
    placeSelf(0.41f, 0, 75);
    EXPECT_TRUE(mBehavior->GoToPointAndTurnTo(Vector2f(0.5f, 0), 90.0));
    EXPECT_TRUE(requestUntouched());
    placeSelf(0.35f, 0, 75);
    EXPECT_FALSE(mBehavior->GoToPointAndTurnTo(Vector2f(0.5f, 0), 90.0));
    EXPECT_EQ(mBehavior->mSkillState.mGoToPointPhase, SkillState::GO_TO_POINT);
}

TEST_F(LocomotionSkillsTest, EachBehaviourHasItsOwnSkillState)
{
    placeSelf(0, 0, 90);
    mBehavior->GoToPointAndTurnTo(Vector2f(0.01f, 0), 90.0);
    mBehavior->GoToPointAndTurnTo(Vector2f(0.01f, 0), 90.0);
    mBehavior->GoToPointAndTurnTo(Vector2f(0.01f, 0), 90.0);
    ASSERT_EQ(mBehavior->mSkillState.mGoToPointPhase, SkillState::GO_STOP);

    ActionRequest request;
    HeadMotionRequest head;
    const auto fresh = makeBehavior(request, head);
    EXPECT_EQ(fresh->mSkillState.mGoToPointPhase, SkillState::GO_TO_POINT);
    EXPECT_FALSE(fresh->GoToPointAndTurnTo(Vector2f(0.01f, 0), 90.0));
}

TEST_F(LocomotionSkillsTest, GoToRelativePointTurnsOnTheSpotBeyond40Degrees)
{
    const struct
    {
        const char* name;
        Vector2f rel;
        float walkX, walkY, rotation;
    } cases[] = {
        {"left: sideways clamped, turn 12", Vector2f(0, 1), 0.0f, -0.05f, 12.0f},
        {"behind left: forward clamped to 0.015", Vector2f(-1, 1), -0.015f / 1.0112f, -0.05f / 1.0112f, 12.0f},
        {"ahead: forward clamped", Vector2f(2, 0), 0.1f, 0.0f, 0.0f},
        {"20 degrees right: turn 1.3 times, at most 6", Vector2f(2 * gCos(gDegToRad(-20.0f)), 2 * gSin(gDegToRad(-20.0f))),
         0.1f / std::sqrt(2.0f), 0.05f / std::sqrt(2.0f), -6.0f},
        {"tiny step is raised to 0.05", Vector2f(0.01f, 0), 0.05f, 0.0f, 0.0f},
        {"zero stays zero", Vector2f(0, 0), 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        mBehavior->GoToRelativePoint(c.rel);
        expectWalk(c.name, c.walkX, c.walkY, c.rotation);
    }
}

TEST_F(LocomotionSkillsTest, StepsStayWithinWhatTheWalkingEngineCanBalance)
{
    // Full forward and full sideways steps alone, any combination shortened
    // onto the ellipse through them.
    placeSelf(0, 0, 0);
    for (int degrees = -180; degrees < 180; degrees += 5)
    {
        const Vector2f dest(3 * gCos(gDegToRad(float(degrees))), 3 * gSin(gDegToRad(float(degrees))));
        for (int skill = 0; skill < 3; ++skill)
        {
            if (skill == 0)
                mBehavior->GoToPoint(dest, 1.4);
            else if (skill == 1)
                mBehavior->TurnTo(dest * 0.1f, 0.0);
            else
                mBehavior->GoToRelativePoint(dest);
            const Vector2f step(walk().x() / 0.1f, walk().y() / 0.05f);
            EXPECT_LE(step.Length(), 1.0f + 1e-5f) << degrees << " " << skill;
        }
    }
    mBehavior->GoToRelativePoint(Vector2f(2, 0));
    EXPECT_EQ(walk(), Vector2f(0.1f, 0));
    mBehavior->GoToRelativePoint(Vector2f(0, -2));
    EXPECT_EQ(walk(), Vector2f(0, 0.05f));
}

TEST_F(LocomotionSkillsTest, StandAndDebugWriteTheirRequestsAsGiven)
{
    mBehavior->Debug(0.3, -0.2, 25.0);
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_WALK);
    EXPECT_EQ(walk(), Vector2f(0.3f, -0.2f));
    EXPECT_EQ(rotation(), 25.0);
    mBehavior->Stand();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
    EXPECT_EQ(walk(), Vector2f(0, 0));
    EXPECT_EQ(rotation(), 0.0);
}

TEST_F(LocomotionSkillsTest, ObstacleAvoidanceDetoursPastTheNearerCornerOfTheHullInTheWay)
{
    // The hull detour is the walk's own without steering (the Spec profile).
    mBehavior->mSteering.enabled = false;
    placeSelf(0, 0, 0);
    // A square obstacle straight ahead, reaching further to the right (y < 0).
    mWorld->getSafeConvexHullManager().AddArea(
        {Vector3f(1.8f, -0.6f, 0), Vector3f(2.2f, -0.6f, 0), Vector3f(2.2f, 0.3f, 0), Vector3f(1.8f, 0.3f, 0)});
    mBehavior->ObstacleAvoidanceTo(Vector2f(4, 0));
    // Corners farthest to either side, the first found of equals: (1.8, -0.6)
    // on the right, (2.2, 0.3) on the left; the left detour is the shorter.
    const ActionRequest viaLeft =
        requestOf([](Vorant3DBehaviorControl& b) { b.GoToPoint(Vector2f(2.2f, 0.3f), 0.8); });
    expectSameWalk(mRequest, viaLeft);

    // Nothing in the way: straight at the destination.
    mBehavior->ObstacleAvoidanceTo(Vector2f(0, 4));
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) { b.GoToPoint(Vector2f(0, 4), 0.8); }));

    // Standing on the destination inside the hull: no line to measure from.
    placeSelf(2, 0, 0);
    mBehavior->ObstacleAvoidanceTo(Vector2f(2, 0));
    EXPECT_TRUE(isFinite(mRequest));
    EXPECT_EQ(walk(), Vector2f(0, 0));
}

TEST_F(LocomotionSkillsTest, CoverTeammateStandsBetweenBallAndOwnGoal)
{
    // Ball 1.2 m in front of the own goal centre (-15, 0): the cover point is
    // 2/3 of that, 0.8 m from the ball, and the robot faces the ball.
    placeBall(-13.8f, 0);
    placeSelf(-13.0f, 2.0f, 0);
    mBehavior->CoverTeammate(3.0f);
    expectSameWalk(mRequest, requestOf([](Vorant3DBehaviorControl& b) { b.ObstacleAvoidanceTo(Vector2f(-14.6f, 0)); }));

    // Ball far from the goal: the full distance; arrived and turned: stand.
    placeBall(-5, 0);
    placeSelf(-8, 0, 0);
    for (int i = 0; i < 3; ++i)
        mBehavior->CoverTeammate(3.0f);
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
}

TEST_F(LocomotionSkillsTest, CoverTeammateWithOffsetOnlyStandsDeepInTheOwnHalf)
{
    placeBall(-5, 0);
    placeSelf(0, 0, 0);
    // Point -8 + (-1.5) = -9.5: only stand.
    mBehavior->CoverTeammate(3.0f, Vector2f(-1.5f, 0));
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
    // Point -8 + (0.35, 0.35): walk there.
    mBehavior->CoverTeammate(3.0f, Vector2f(0.35f, 0.35f));
    expectSameWalk(mRequest,
                   requestOf([](Vorant3DBehaviorControl& b) { b.ObstacleAvoidanceTo(Vector2f(-7.65f, 0.35f)); }));
}

TEST_F(LocomotionSkillsTest, FuzzyControlLooksUpItsRuleTable)
{
    const struct
    {
        float distance, angle, turn;
    } cases[] = {
        {0, 0, 45},       // classes 0 and 4
        {3, 10, -22.5f},  // f_distance 4 -> 4, f_angle 0.889 -> 6
        {-1, -90, 15},    // below both ranges: classes 0 and 0
        {10, 90, 0},      // above both ranges: classes 4 and 9
        {1.5f, -20, 22.5f}, // f_distance 2 -> 2, f_angle -1.78 -> 2
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mBehavior->FuzzyControl(c.distance, c.angle), c.turn) << c.distance << " " << c.angle;
}
