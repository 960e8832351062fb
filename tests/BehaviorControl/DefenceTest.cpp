#include "BehaviorControl/LineCrossing.h"
#include "DecisionTestSupport.h"

#include <vector>

namespace
{
typedef Vorant3DBehaviorControl BC;

const Vector2f NONE(1000.0f, 1000.0f);

// The point `dist` from the ball towards the anchor, and the heading from
// the anchor to the ball: where a line cover stands and looks.
Vector2f towards(const Vector2f& ball, const Vector2f& anchor, float dist)
{
    return ball + (anchor - ball).Normalized() * dist;
}
float heading(const Vector2f& ball, const Vector2f& anchor) { return (ball - anchor).GetAngleDeg(); }

// The point at x on the line from the field centre through p.
Vector2f throughCentre(const Vector2f& p, float x) { return Vector2f(x, p.y() / p.x() * x); }

struct Case
{
    const char* what;
    Skill decision;
    Vector2f ball;
    Vector2f own;
    Vector2f opponent;
    Vector2f facing;
    Skill expected;
};

class DefenceTest : public DecisionTest
{
protected:
    void expectCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            mWorld = makeWorld(TEAM);
            setPoseKnown(*mWorld, true);
            mWorld->getSelf()->setName(TEAM);
            mWorld->getSelf()->setUnum(7);
            mWorld->getFieldInfo()->mPlayMode = PM_PLAY_ON;
            standFacing(c.own, c.facing);
            placeBall(c.ball.x(), c.ball.y());
            mWorld->mOurTeamNearestToBall = mWorld->getSelf();
            mWorld->mOppTeamNearestToBall = c.opponent == NONE ? nullptr : &opponent(9, c.opponent);
            mWorld->mPlayerNearestToBall = mWorld->mOppTeamNearestToBall;
            expectSameRequest(outcomeOf(c.decision).request, outcomeOf(c.expected).request, c.what);
        }
    }

    // A walk to `point` turning to `headingDeg`, for a case table.
    static Skill turnTo(const Vector2f& point, float headingDeg)
    {
        return [=](BC& b) { b.GoToPointAndTurnTo(point, headingDeg); };
    }
};
} // namespace

TEST_F(DefenceTest, LineCoverDecisionsStandOnTheLineFromTheBallToTheirAnchor)
{
    const Skill center = [](BC& b) { b.CenterDefDecision(); };
    const Skill guard2 = [](BC& b) { b.Guard2DefDecision(); };
    const Skill guard3 = [](BC& b) { b.Guard3DefDecision(); };
    const Skill guard4 = [](BC& b) { b.Guard4DefDecision(); };
    const Skill guard5 = [](BC& b) { b.Guard5DefDecision(); };
    const Skill guard2New = [](BC& b) { b.Guard2DefDecision_new(); };
    const Skill guard3New = [](BC& b) { b.Guard3DefDecision_new(); };
    const Skill guard4New = [](BC& b) { b.Guard4DefDecision_new(); };
    const Skill guard5New = [](BC& b) { b.Guard5DefDecision_new(); };
    const Vector2f far(5, 5);

    const Vector2f centerBall(0, -2);
    const Vector2f centerAnchor(-15, -3);
    const Vector2f centerNearBall(-8, 2);
    const Vector2f centerNearAnchor(-15, 3);
    const Vector2f centerNearPoint = towards(centerNearBall, centerNearAnchor, 4.0f);
    const Vector2f guard2Anchor(-15, -0.3f);
    const Vector2f guard2NearBall(-9, 4);
    const Vector2f guard2Waiting(-12.9f, LineCrossingY(guard2Anchor, guard2NearBall, -12.9f, 0));
    const Vector2f guard4NearBall(-10, 5);
    const Vector2f guard4NearAnchor(-15, -8);
    const Vector2f guard4NearPoint = towards(guard4NearBall, guard4NearAnchor, 6.3f);
    const Vector2f guard3NearBall(-5, -4);
    const Vector2f guard3NearAnchor(-15, -8);
    const Vector2f ownGoal(-15, 0);
    const Vector2f guard2NewNearBall(-10, 2);
    const Vector2f guard2NewNearPoint = towards(guard2NewNearBall, ownGoal, 8.0f);
    const Vector2f mid(0, 5);
    const Vector2f centre(0, 0);
    const Vector2f guard5NewAnchor(-15, 3);

    const std::vector<Case> cases = {
        {"center far, well behind the ball: on the line to the penalty corner", center, centerBall, Vector2f(-5, 0),
         far, towards(centerBall, centerAnchor, 4.0f),
         turnTo(towards(centerBall, centerAnchor, 4.0f), heading(centerBall, centerAnchor))},
        {"center far, level with the ball: behind and beside it", center, centerBall, Vector2f(-0.5f, -3), far,
         Vector2f(-2, -4), [](BC& b) { b.GoToPoint(Vector2f(-2, -4), 1.4); }},
        {"center ahead of the ball walks at an opponent 1 m from it", center, centerBall, Vector2f(1, 0),
         Vector2f(-1, -2), Vector2f(-1, -2), [](BC& b) { b.GoToPoint(Vector2f(-1, -2), 1.4); }},
        {"center near the goal, cover point behind it: waits on the near line", center, centerNearBall,
         Vector2f(-11, 0), far, throughCentre(centerNearPoint, -10.5f),
         turnTo(throughCentre(centerNearPoint, -10.5f), heading(centerNearBall, centerNearAnchor))},
        {"guard2 far: 9 m towards the point right of the goal centre", guard2, centre, Vector2f(-5, 0), far,
         towards(centre, guard2Anchor, 9.0f),
         turnTo(towards(centre, guard2Anchor, 9.0f), heading(centre, guard2Anchor))},
        {"guard2 near: on the line from its anchor through the ball", guard2, guard2NearBall, Vector2f(-13, 0), far,
         guard2Waiting, turnTo(guard2Waiting, heading(guard2NearBall, guard2Anchor))},
        {"guard3 far, ball at y 4: anchor on the ball's side", guard3, mid, Vector2f(-5, 0), far,
         towards(mid, Vector2f(-15, 8), 5.0f),
         turnTo(towards(mid, Vector2f(-15, 8), 5.0f), heading(mid, Vector2f(-15, 8)))},
        {"guard3 near, cover point ahead: goes to it", guard3, guard3NearBall, Vector2f(-12, 0), far,
         towards(guard3NearBall, guard3NearAnchor, 5.0f),
         turnTo(towards(guard3NearBall, guard3NearAnchor, 5.0f), heading(guard3NearBall, guard3NearAnchor))},
        {"guard4, ball at y 0: anchor left", guard4, centre, Vector2f(-5, 1), far, towards(centre, Vector2f(-15, 8), 6.3f),
         turnTo(towards(centre, Vector2f(-15, 8), 6.3f), heading(centre, Vector2f(-15, 8)))},
        {"guard4, ball at y 3: anchor right", guard4, Vector2f(0, 3), Vector2f(-5, 1), far,
         towards(Vector2f(0, 3), Vector2f(-15, -8), 6.3f),
         turnTo(towards(Vector2f(0, 3), Vector2f(-15, -8), 6.3f), heading(Vector2f(0, 3), Vector2f(-15, -8)))},
        {"guard4 within 0.7 m of the ball's x: behind and beside it", guard4, centre, Vector2f(-0.5f, 1), far,
         Vector2f(-2, 2), [](BC& b) { b.GoToPoint(Vector2f(-2, 2), 1.4); }},
        {"guard4 near, cover point behind it: waits on the near line", guard4, guard4NearBall, Vector2f(-12, 0), far,
         throughCentre(guard4NearPoint, -12.0f),
         turnTo(throughCentre(guard4NearPoint, -12.0f), heading(guard4NearBall, guard4NearAnchor))},
        {"guard5, ball at y 2: anchor on the right penalty corner", guard5, Vector2f(0, 2), Vector2f(-5, 0), far,
         towards(Vector2f(0, 2), Vector2f(-15, -3), 8.0f),
         turnTo(towards(Vector2f(0, 2), Vector2f(-15, -3), 8.0f), heading(Vector2f(0, 2), Vector2f(-15, -3)))},
        {"guard2_new far: its point of the back line", guard2New, mid, Vector2f(-5, 0), far, Vector2f(-12, 1),
         turnTo(Vector2f(-12, 1), heading(mid, ownGoal))},
        {"guard3_new far", guard3New, mid, Vector2f(-5, 0), far, Vector2f(-10, 2),
         turnTo(Vector2f(-10, 2), heading(mid, ownGoal))},
        {"guard4_new far", guard4New, mid, Vector2f(-5, 0), far, Vector2f(-8, 3),
         turnTo(Vector2f(-8, 3), heading(mid, ownGoal))},
        {"guard4_new with the ball behind the own goal line attacks", guard4New, Vector2f(-15.2f, 1), Vector2f(-5, 0),
         far, Vector2f(-15.2f, 1), [](BC& b) { b.Forward1OffDecision(); }},
        {"guard2_new near: on the line through the centre", guard2New, guard2NewNearBall, Vector2f(-14, 0), far,
         throughCentre(guard2NewNearPoint, -14.0f),
         turnTo(throughCentre(guard2NewNearPoint, -14.0f), heading(guard2NewNearBall, ownGoal))},
        {"guard5_new far: 60 % of the way from its anchor to the ball", guard5New, centre, Vector2f(-5, 0), far,
         Vector2f(-6, 1.2f), turnTo(Vector2f(-6, 1.2f), heading(centre, guard5NewAnchor))},
        {"guard4 without an opponent covers", guard4, centre, Vector2f(-5, 0), NONE, Vector2f(-6, 0),
         [](BC& b) { b.CoverTeammate(6.0f); }},
        {"guard2_new does not look for an opponent", guard2New, mid, Vector2f(-5, 0), NONE, Vector2f(-12, 1),
         turnTo(Vector2f(-12, 1), heading(mid, ownGoal))},
    };
    expectCases(cases);
}

TEST_F(DefenceTest, ShotLineDecisionsStandOnTheOpponentsLineWhenItRunsIntoTheGoal)
{
    const Skill guard1 = [](BC& b) { b.Guard1DefDecision(); };
    const Skill keepGuard2 = [](BC& b) { b.KeepGuard2DefDecision(); };
    const Vector2f ball(-5, 0);
    const Vector2f onGoal(-3, 0.1f);  // its line meets the goal line at y -0.5
    const Vector2f offGoal(-3, 0.5f); // at y -2.5
    const Vector2f inFront(-7, 0.1f);
    const Vector2f guard1Anchor(-15, 0.3f);
    const Vector2f keepAnchor(-15, -0.3f);
    const Vector2f guard1Shot(-11, LineCrossingY(onGoal, ball, -11, 0));
    const Vector2f keepShot(-12.7f, LineCrossingY(onGoal, ball, -12.7f, 0));
    const Vector2f guard1Line(-11, LineCrossingY(guard1Anchor, ball, -11, 0));
    const Vector2f keepLine(-12.7f, LineCrossingY(keepAnchor, ball, -12.7f, 0));
    const float faceShooter = (onGoal - ball).GetAngleDeg();
    const std::vector<Case> cases = {
        {"guard1, shot on goal: on the shot line 4 m out", guard1, ball, Vector2f(-8, 0), onGoal, guard1Shot,
         turnTo(guard1Shot, faceShooter)},
        {"guard1, shot wide: on the ball-goal line", guard1, ball, Vector2f(-8, 0), offGoal, guard1Line,
         turnTo(guard1Line, heading(ball, guard1Anchor))},
        {"guard1, opponent in front of the ball: never the shot line", guard1, ball, Vector2f(-8, 0), inFront,
         guard1Line, turnTo(guard1Line, heading(ball, guard1Anchor))},
        {"keep guard2, shot on goal: 2.3 m out", keepGuard2, ball, Vector2f(-8, 0), onGoal, keepShot,
         turnTo(keepShot, faceShooter)},
        {"keep guard2, shot wide", keepGuard2, ball, Vector2f(-8, 0), offGoal, keepLine,
         turnTo(keepLine, heading(ball, keepAnchor))},
        {"guard1 without an opponent covers", guard1, ball, Vector2f(-8, 0), NONE, Vector2f(-9, 0),
         [](BC& b) { b.CoverTeammate(4.0f); }},
        {"keep guard2 without an opponent covers", keepGuard2, ball, Vector2f(-8, 0), NONE, Vector2f(-10, 0),
         [](BC& b) { b.CoverTeammate(5.0f); }},
    };
    expectCases(cases);

    // The best placed of the team goes for the ball holder instead.
    mWorld->mOppTeamNearestToBall = &opponent(9, onGoal);
    mWorld->mPlayerNearestToBall = mWorld->mOppTeamNearestToBall;
    mWorld->mCanHitout = true;
    expectSameRequest(outcomeOf(guard1).request, outcomeOf([](BC& b) { b.Forward1DefDecision(); }).request, "hitout");
}

TEST_F(DefenceTest, ForwardKeepsOffTheHolderDiagonallyWithinTheField)
{
    const struct
    {
        const char* what;
        int unum;
        TPlayMode mode;
        Vector2f holder, own, target;
    } cases[] = {
        {"number 7, holder ahead to the left", 7, PM_PLAY_ON, Vector2f(2, 1), Vector2f(0, 0), Vector2f(0.3f, -0.7f)},
        {"number 2, robot beyond the holder", 2, PM_PLAY_ON, Vector2f(2, 1), Vector2f(3, 2), Vector2f(3.2f, 2.2f)},
        {"beyond the left touch line: on it", 7, PM_PLAY_ON, Vector2f(0, 9.5f), Vector2f(1, 10), Vector2f(1.7f, 10)},
        {"beyond the right touch line: on it", 7, PM_PLAY_ON, Vector2f(0, -9.5f), Vector2f(1, -10),
         Vector2f(1.7f, -10)},
        {"behind the own goal line: just in front", 7, PM_PLAY_ON, Vector2f(-14.5f, 2), Vector2f(-15, 0),
         Vector2f(-14.8f, 0.3f)},
        {"left goal kick, beyond the opponent goal line: just in front", 7, PM_GOAL_KICK_LEFT, Vector2f(14.5f, 2),
         Vector2f(15, -3), Vector2f(14.8f, 0.3f)},
        {"left goal kick: the own goal line is not checked", 7, PM_GOAL_KICK_LEFT, Vector2f(-14.5f, 2),
         Vector2f(-15, 0), Vector2f(-16.2f, 0.3f)},
    };
    for (const auto& c : cases)
    {
        mWorld->getSelf()->setUnum(c.unum);
        mWorld->getFieldInfo()->mPlayMode = c.mode;
        standFacing(c.own, c.target);
        Player& holder = opponent(4, c.holder);
        mWorld->mPlayerNearestToBall = &holder;
        expectSameRequest(outcomeOf([](BC& b) { b.Forward1DefDecision(); }).request,
                          outcomeOf([&](BC& b) { b.GoToPoint(c.target, 1.5); }).request, c.what);
    }
}

TEST_F(DefenceTest, LineCrossingIsFiniteForLinesAlongTheCrossingLine)
{
    EXPECT_FLOAT_EQ(LineCrossingY(Vector2f(0, 0), Vector2f(2, 1), -4, 9), -2.0f);
    EXPECT_FLOAT_EQ(LineCrossingY(Vector2f(-15, 0.3f), Vector2f(-5, 2.3f), -11, 9), 1.1f);
    EXPECT_FLOAT_EQ(LineCrossingY(Vector2f(-15, 0.3f), Vector2f(-15, 5), -11, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(LineCrossingY(Vector2f(1, 1), Vector2f(1, 1), 0, -7), -7.0f);
}

// What the decisions do where their geometry has no answer: a ball on an
// anchor, lines that share x, the robot on the ball, nobody known at the
// ball, no opponent known.
TEST_F(DefenceTest, DegenerateSituationsGiveFiniteRequests)
{
    typedef void (BC::*Decision)();
    const Decision decisions[] = {
        &BC::Decision, &BC::PrepareDecision, &BC::OffensiveDecision, &BC::DefensiveDecision, &BC::Forward1OffDecision,
        &BC::Forward2OffDecision, &BC::GoalieDecision, &BC::newgoliestatejudge, &BC::Forward1DefDecision,
        &BC::Forward2DefDecision, &BC::CenterDefDecision, &BC::Guard1DefDecision, &BC::KeepGuard2DefDecision,
        &BC::Guard2DefDecision, &BC::Guard3DefDecision, &BC::Guard4DefDecision, &BC::Guard5DefDecision,
        &BC::Guard2DefDecision_new, &BC::Guard3DefDecision_new, &BC::Guard4DefDecision_new, &BC::Guard5DefDecision_new,
        &BC::Guard6DefDecision, &BC::Guard7DefDecision,
    };
    const struct
    {
        const char* what;
        Vector2f ball, own, opponent;
        bool holderKnown;
    } worlds[] = {
        {"ball on the goal centre", Vector2f(-15, 0), Vector2f(-10, 1), Vector2f(-13, 0), true},
        {"ball on a penalty corner", Vector2f(-15, 3), Vector2f(-14, 1), Vector2f(-13, 3), true},
        {"ball on the right penalty corner", Vector2f(-15, -3), Vector2f(-14, 1), Vector2f(-13, -3), true},
        {"ball on a wide anchor", Vector2f(-15, 8), Vector2f(-13, 1), Vector2f(-12, 8), true},
        {"ball on the anchor beside the goal centre", Vector2f(-15, -0.3f), Vector2f(-14, 0), Vector2f(-14.5f, 0), true},
        {"opponent on the ball", Vector2f(-12, 1), Vector2f(-13, 0), Vector2f(-12, 1), true},
        {"opponent level with the ball", Vector2f(-12, 1), Vector2f(-13, 0), Vector2f(-12, 2), true},
        {"robot on the ball", Vector2f(3, 1), Vector2f(3, 1), Vector2f(5, 1), true},
        {"nobody known at the ball", Vector2f(3, 1), Vector2f(0, 0), NONE, false},
    };
    for (const auto& world : worlds)
        for (int role = ROLE_NONE; role <= ROLE_GUARD7; ++role)
            for (bool prepare : {false, true})
            {
                mWorld->getSelf()->roleinteam = role;
                mWorld->mPrepareMode = prepare;
                placeSelf(world.own.x(), world.own.y(), 0);
                placeBall(world.ball.x(), world.ball.y());
                mWorld->mOppTeamNearestToBall = world.opponent == NONE ? nullptr : &opponent(9, world.opponent);
                mWorld->mOurTeamNearestToBall = world.holderKnown ? mWorld->getSelf() : nullptr;
                mWorld->mPlayerNearestToBall = world.holderKnown ? mWorld->mOppTeamNearestToBall : nullptr;
                for (Decision decision : decisions)
                {
                    const Outcome outcome = outcomeOf([decision](BC& b) {
                        for (int cycle = 0; cycle < 3; ++cycle)
                            (b.*decision)();
                    });
                    EXPECT_TRUE(isFinite(outcome.request)) << world.what << ", role " << role;
                }
            }
}

TEST_F(DefenceTest, BallOnTheAnchorMakesTheBallTheCoverPointFacingUpTheField)
{
    // Center with the ball on its anchor (-15, 3), the robot near its goal:
    // the cover point is the ball, behind the robot, so it waits where the
    // line from the field centre through the ball meets its near line.
    const Vector2f ball(-15, 3);
    placeSelf(-12, 0, 0);
    placeBall(ball.x(), ball.y());
    opponent(9, Vector2f(-5, 5));
    mWorld->mOppTeamNearestToBall = &mWorld->getOpp(8);
    expectSameRequest(outcomeOf([](BC& b) { b.CenterDefDecision(); }).request,
                      outcomeOf([](BC& b) { b.GoToPointAndTurnTo(Vector2f(-10.5f, 2.1f), 0.0); }).request, "center");

    // Guard1 with the ball on its own goal line: the ball-goal line runs
    // along the goal line; the guard stands in front of its anchor, facing
    // the ball.
    placeBall(-15, 5);
    opponent(9, Vector2f(-16, 5));
    expectSameRequest(outcomeOf([](BC& b) { b.Guard1DefDecision(); }).request,
                      outcomeOf([](BC& b) { b.GoToPointAndTurnTo(Vector2f(-11, 0.3f), 90.0); }).request, "guard1");
}
