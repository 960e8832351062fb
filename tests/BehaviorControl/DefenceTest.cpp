#include "BehaviorControl/LineCrossing.h"
#include "DecisionTestSupport.h"

#include <vector>

namespace
{
typedef Vorant3DBehaviorControl BC;

const Vector2f NONE(1000.0f, 1000.0f);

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

// Each cover point is worked by hand: `d` metres from the ball towards the
// decision's anchor is ball + d * (anchor - ball) / |anchor - ball|; a line
// cover looks along anchor -> ball, atan2 of that vector.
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
    const Vector2f centre(0, 0);
    const Vector2f mid(0, 5);

    // Center, ball (0, -2), anchor (-15, -3): 4 m along (-15, -1) / 15.0333.
    const Vector2f centerPoint(-3.991141f, -2.266076f);
    const float centerLook = 3.81407f; // atan2(1, 15)
    // Near the goal, ball (-8, 2), anchor (-15, 3): 4 m along (-7, 1) / 7.0711
    // gives (-11.9598, 2.5657), behind the robot; it waits where the line
    // from the field centre through that point meets x = -10.5:
    // y = 2.5657 / 11.9598 * 10.5.
    const Vector2f centerWaiting(-10.5f, 2.252521f);
    const float centerNearLook = -8.13010f; // atan2(-1, 7)
    // Guard2, ball (0, 0), anchor (-15, -0.3): 9 m along (-15, -0.3) / 15.0030.
    const Vector2f guard2Point(-8.998201f, -0.179964f);
    const float guard2Look = 1.14576f; // atan2(0.3, 15)
    // Near: the line from (-15, -0.3) through the ball (-9, 4) at x = -12.9,
    // 2.1 / 6 of the way: y = -0.3 + 0.35 * 4.3.
    const Vector2f guard2Waiting(-12.9f, 1.205f);
    const float guard2NearLook = 35.62791f; // atan2(4.3, 6)
    // Guard3, ball (0, 5), anchor (-15, 8): 5 m along (-15, 3) / 15.2971.
    const Vector2f guard3Point(-4.902903f, 5.980581f);
    const float guard3Look = -11.30993f; // atan2(-3, 15)
    // Near, ball (-5, -4), anchor (-15, -8): 5 m along (-10, -4) / 10.7703.
    const Vector2f guard3NearPoint(-9.642383f, -5.856953f);
    const float guard3NearLook = 21.80141f; // atan2(4, 10)
    // Guard4, ball (0, 0), anchor (-15, 8): 6.3 m along (-15, 8) / 17.
    const Vector2f guard4Left(-5.558824f, 2.964706f);
    const float guard4LeftLook = -28.07249f; // atan2(-8, 15)
    // Ball (0, 3), anchor (-15, -8): 6.3 m along (-15, -11) / 18.6011.
    const Vector2f guard4Right(-5.080351f, -0.725591f);
    const float guard4RightLook = 36.25384f; // atan2(11, 15)
    // Near, ball (-10, 5), anchor (-15, -8): 6.3 m along (-5, -13) / 13.9284
    // gives (-12.2616, -0.8801), behind the robot; through the centre at
    // x = -12: y = -0.8801 / 12.2616 * 12.
    const Vector2f guard4Waiting(-12.0f, -0.861303f);
    const float guard4NearLook = 68.96249f; // atan2(13, 5)
    // Guard5, ball (0, 2), anchor (-15, -3): 8 m along (-15, -5) / 15.8114.
    const Vector2f guard5Point(-7.589466f, -0.529822f);
    const float guard5Look = 18.43495f; // atan2(5, 15)
    // The new guards look from the own goal (-15, 0) at the ball (0, 5).
    const float midFromGoal = 18.43495f; // atan2(5, 15)
    // Guard2_new near, ball (-10, 2): 8 m towards the goal along (-5, -2) /
    // 5.3852 gives (-17.4278, -0.9711); through the centre at x = -14.
    const Vector2f guard2NewWaiting(-14.0f, -0.780118f);
    const float guard2NewNearLook = 21.80141f; // atan2(2, 5)
    // Guard5_new, anchor (-15, 3), ball at the centre: 60 % of (15, -3).
    const float guard5NewLook = -11.30993f; // atan2(-3, 15)

    const std::vector<Case> cases = {
        {"center far, well behind the ball: on the line to the penalty corner", center, Vector2f(0, -2),
         Vector2f(-5, 0), far, centerPoint, turnTo(centerPoint, centerLook)},
        {"center far, level with the ball: behind and beside it", center, Vector2f(0, -2), Vector2f(-0.5f, -3), far,
         Vector2f(-2, -4), [](BC& b) { b.GoToPoint(Vector2f(-2, -4), 1.4); }},
        {"center ahead of the ball walks at an opponent 1 m from it", center, Vector2f(0, -2), Vector2f(1, 0),
         Vector2f(-1, -2), Vector2f(-1, -2), [](BC& b) { b.GoToPoint(Vector2f(-1, -2), 1.4); }},
        {"center near the goal, cover point behind it: waits on the near line", center, Vector2f(-8, 2),
         Vector2f(-11, 0), far, centerWaiting, turnTo(centerWaiting, centerNearLook)},
        {"guard2 far: 9 m towards the point right of the goal centre", guard2, centre, Vector2f(-5, 0), far,
         guard2Point, turnTo(guard2Point, guard2Look)},
        {"guard2 near: on the line from its anchor through the ball", guard2, Vector2f(-9, 4), Vector2f(-13, 0), far,
         guard2Waiting, turnTo(guard2Waiting, guard2NearLook)},
        {"guard3 far, ball at y 5: anchor on the ball's side", guard3, mid, Vector2f(-5, 0), far, guard3Point,
         turnTo(guard3Point, guard3Look)},
        {"guard3 near, cover point ahead: goes to it", guard3, Vector2f(-5, -4), Vector2f(-12, 0), far,
         guard3NearPoint, turnTo(guard3NearPoint, guard3NearLook)},
        {"guard4, ball at y 0: anchor left", guard4, centre, Vector2f(-5, 1), far, guard4Left,
         turnTo(guard4Left, guard4LeftLook)},
        {"guard4, ball at y 3: anchor right", guard4, Vector2f(0, 3), Vector2f(-5, 1), far, guard4Right,
         turnTo(guard4Right, guard4RightLook)},
        {"guard4 within 0.7 m of the ball's x: behind and beside it", guard4, centre, Vector2f(-0.5f, 1), far,
         Vector2f(-2, 2), [](BC& b) { b.GoToPoint(Vector2f(-2, 2), 1.4); }},
        {"guard4 near, cover point behind it: waits on the near line", guard4, Vector2f(-10, 5), Vector2f(-12, 0), far,
         guard4Waiting, turnTo(guard4Waiting, guard4NearLook)},
        {"guard5, ball at y 2: anchor on the right penalty corner", guard5, Vector2f(0, 2), Vector2f(-5, 0), far,
         guard5Point, turnTo(guard5Point, guard5Look)},
        {"guard2_new far: its point of the back line", guard2New, mid, Vector2f(-5, 0), far, Vector2f(-12, 1),
         turnTo(Vector2f(-12, 1), midFromGoal)},
        {"guard3_new far", guard3New, mid, Vector2f(-5, 0), far, Vector2f(-10, 2),
         turnTo(Vector2f(-10, 2), midFromGoal)},
        {"guard4_new far", guard4New, mid, Vector2f(-5, 0), far, Vector2f(-8, 3), turnTo(Vector2f(-8, 3), midFromGoal)},
        // The ball behind the robot (bearing 174 degrees) in the middle of
        // the field: dribble to the opponent goal line 30 degrees to the
        // left, (15, 1 + 30.2 * tan 30).
        {"guard4_new with the ball behind the own goal line attacks", guard4New, Vector2f(-15.2f, 1), Vector2f(-5, 0),
         far, Vector2f(-15.2f, 1), [](BC& b) { b.DribbleTo(Vector2f(15, 18.435978f)); }},
        {"guard2_new near: on the line through the centre", guard2New, Vector2f(-10, 2), Vector2f(-14, 0), far,
         guard2NewWaiting, turnTo(guard2NewWaiting, guard2NewNearLook)},
        {"guard5_new far: 60 % of the way from its anchor to the ball", guard5New, centre, Vector2f(-5, 0), far,
         Vector2f(-6, 1.2f), turnTo(Vector2f(-6, 1.2f), guard5NewLook)},
        {"guard4 without an opponent covers", guard4, centre, Vector2f(-5, 0), NONE, Vector2f(-6, 0),
         [](BC& b) { b.CoverTeammate(6.0f); }},
        {"guard2_new does not look for an opponent", guard2New, mid, Vector2f(-5, 0), NONE, Vector2f(-12, 1),
         turnTo(Vector2f(-12, 1), midFromGoal)},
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
    // The shot line from (-3, 0.1) through the ball falls 0.05 per metre:
    // y = 0.05 * (x + 5).
    const Vector2f guard1Shot(-11, -0.3f);
    const Vector2f keepShot(-12.7f, -0.385f);
    // The line from guard1's anchor (-15, 0.3) to the ball, 0.03 per metre:
    // at x = -11 y = 0.3 - 0.03 * 4; keep guard2's from (-15, -0.3).
    const Vector2f guard1Line(-11, 0.18f);
    const Vector2f keepLine(-12.7f, -0.231f);
    const float faceShooter = 2.86241f; // atan2(0.1, 2)
    const float guard1Look = -1.71836f;  // atan2(-0.3, 10)
    const float keepLook = 1.71836f;     // atan2(0.3, 10)
    const std::vector<Case> cases = {
        {"guard1, shot on goal: on the shot line 4 m out", guard1, ball, Vector2f(-8, 0), onGoal, guard1Shot,
         turnTo(guard1Shot, faceShooter)},
        {"guard1, shot wide: on the ball-goal line", guard1, ball, Vector2f(-8, 0), offGoal, guard1Line,
         turnTo(guard1Line, guard1Look)},
        {"guard1, opponent in front of the ball: never the shot line", guard1, ball, Vector2f(-8, 0), inFront,
         guard1Line, turnTo(guard1Line, guard1Look)},
        {"keep guard2, shot on goal: 2.3 m out", keepGuard2, ball, Vector2f(-8, 0), onGoal, keepShot,
         turnTo(keepShot, faceShooter)},
        {"keep guard2, shot wide", keepGuard2, ball, Vector2f(-8, 0), offGoal, keepLine, turnTo(keepLine, keepLook)},
        {"guard1 without an opponent covers", guard1, ball, Vector2f(-8, 0), NONE, Vector2f(-9, 0),
         [](BC& b) { b.CoverTeammate(4.0f); }},
        {"keep guard2 without an opponent covers", keepGuard2, ball, Vector2f(-8, 0), NONE, Vector2f(-10, 0),
         [](BC& b) { b.CoverTeammate(5.0f); }},
    };
    expectCases(cases);

    // The best placed of the team goes for the ball holder instead: from
    // (-8, 0), 1.7 m (number 7) off the holder (-3, 0.1) on its own side.
    mWorld->mOppTeamNearestToBall = &opponent(9, onGoal);
    mWorld->mPlayerNearestToBall = mWorld->mOppTeamNearestToBall;
    mWorld->mCanHitout = true;
    expectSameRequest(outcomeOf(guard1).request,
                      outcomeOf([](BC& b) { b.GoToPoint(Vector2f(-4.7f, -1.6f), 1.5); }).request, "hitout");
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
