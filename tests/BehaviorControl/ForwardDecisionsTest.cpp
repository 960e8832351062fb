/*
 * Checks which walk, dribble, kick or cover request the forward decisions make in a given match
 * situation. Each table row describes one world. The fixture builds it, runs the decision under
 * test and then the skill the row expects on that same world, and compares the two requests, so no
 * walk parameters are written out here. One test instead keeps a single behaviour alive over
 * several positions, because it follows a dribble target that is remembered between calls.
 */
#include "DecisionTestSupport.h"

#include <cmath>

namespace
{
typedef Vorant3DBehaviorControl BC;

const Vector2f OPP_GOAL(15.0f, 0.0f);
// Marks "no opponent" in a row. It is compared exactly and turned into a null pointer, so it never
// serves as a position.
const Vector2f NONE(1000.0f, 1000.0f);

Vector2f polar(float length, float angleDeg)
{
    return Vector2f(length * gCos(gDegToRad(angleDeg)), length * gSin(gDegToRad(angleDeg)));
}

// The own player `dist` from the ball, coming at it in the field direction `angleDeg`.
Vector2f approaching(const Vector2f& ball, float angleDeg, float dist) { return ball - polar(dist, angleDeg); }

// Where the line from the ball at `slantDeg` meets the opponent goal line.
Vector2f onGoalLine(const Vector2f& ball, float slantDeg)
{
    // For the ball at (0, -6) and 30 degrees this gives y = -6 + 15 * 0.577 = 2.66. The slant must
    // stay short of 90 degrees either way, where the tangent has no finite value.
    return Vector2f(15.0f, ball.y() + (15.0f - ball.x()) * std::tan(gDegToRad(slantDeg)));
}

// One world and the skill whose request the decision must reproduce in it. The rows are filled by
// position, so a new or moved member means changing every row and corridor().
struct Case
{
    const char* what;
    Vector2f ball;
    Vector2f own;
    // Ball to goal as the body sees them.
    float ballToGoal;
    // The opponent nearest to the ball, or NONE.
    Vector2f opponent;
    // Our player nearest to the ball: 0 the own player, else this teammate at carrierAt.
    int carrier;
    // Read only when `carrier` is not 0, as is the flag below.
    Vector2f carrierAt;
    bool carrierFallen;
    // Normally the point the expected walk leads to. The torso is turned 3 degrees off it, so a
    // walk to some other point needs a visibly different turn.
    Vector2f facing;
    Skill expected;
};

class ForwardDecisionsTest : public DecisionTest
{
protected:
    // Called by hand for each row; it is not the gtest hook SetUp, which is spelled differently.
    // joinGame() has to come first because it replaces the whole world, and anything set earlier,
    // including players already placed, would be lost.
    void setUp(const Case& c)
    {
        joinGame(7, PM_PLAY_ON, TI_LEFT);
        standFacing(c.own, c.facing);
        placeBall(c.ball.x(), c.ball.y());
        // Puts the goal `ballToGoal` metres from the ball in the body's own frame, whatever the
        // field positions say. With the ball at (14, 0) the goal centre is 1 m away on the field,
        // yet the row can ask for 0.8. The ball must already be placed, since its local position
        // is read here.
        mWorld->getFieldInfo()->mOppGoalCenterLocal =
            mWorld->getBall()->GetBallLocalPos() + Vector3f(c.ballToGoal, 0, 0);
        Player* ours = mWorld->getSelf();
        // Shirt numbers start at 1, as teammate() indexes with number - 1, which leaves 0 free to
        // mean the own player.
        if (c.carrier != 0)
        {
            ours = &teammate(c.carrier, c.carrierAt);
            if (c.carrierFallen)
                ours->mState = PS_FALLEN;
        }
        mWorld->mOurTeamNearestToBall = ours;
        mWorld->mOppTeamNearestToBall = c.opponent == NONE ? nullptr : &opponent(9, c.opponent);
        // Our player counts as nearest of all even where a row puts the opponent just as close, so
        // the holder a decision sees is the carrier.
        mWorld->mPlayerNearestToBall = ours;
    }

    void expectCases(const Skill& decision, const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            setUp(c);
            // Both sides run on fresh behaviours, so no dribble target held in one row can leak
            // into the next or into the expected request.
            expectSameRequest(outcomeOf(decision).request, outcomeOf(c.expected).request, c.what);
        }
    }

    // The own player coming at the ball along `angleDeg` from `dist`,
    // nearest of its team, an opponent 3 m away on the far side.
    Case corridor(const char* what, const Vector2f& ball, float angleDeg, float dist, const Vector2f& facing,
                  Skill expected)
    {
        // The approach angle lies in the positions alone, not in the torso heading. For 50 degrees
        // and 2 m at the origin the player stands at (-1.29, -1.53); facing the target (15, 8.66)
        // it heads about 35 degrees, so a decision that used the heading as its angle would work
        // with the wrong one.
        return {what, ball, approaching(ball, angleDeg, dist), 8.0f, ball + Vector2f(3, 0), 0, Vector2f(), false,
                facing, std::move(expected)};
    }
};
} // namespace

TEST_F(ForwardDecisionsTest, ForwardWithTheBallShootsNearTheGoalAndDribblesElsewhere)
{
    const Vector2f keeper(-13, -2);
    const Vector2f shooting(12, 0.5f);
    const Vector2f besideTheGoal(14, 4);
    // The last row is far by its `ballToGoal` of 10 and has an opponent about 2.2 m from the ball,
    // yet expects the goal. Going straight on along its approach of 0 degrees would lead to (25,
    // 1) instead.
    std::vector<Case> cases = {
        {"0.8 m from goal: shoot even with an opponent at the ball", Vector2f(14, 0), Vector2f(13.8f, 0), 0.8f,
         Vector2f(14.1f, 0), 0, Vector2f(), false, Vector2f(14, 0), [](BC& b) { b.KickDecision(); }},
        {"3 m from goal, free: shoot", shooting, Vector2f(11, 0.5f), 3.0f, NONE, 0, Vector2f(), false, shooting,
         [](BC& b) { b.KickDecision(); }},
        {"3 m from goal, opponent close: dribble at the goal", shooting, shooting - Vector2f(0.2f, 0), 3.0f,
         shooting + Vector2f(0.5f, 0), 0, Vector2f(), false, shooting, [](BC& b) { b.DribbleTo(OPP_GOAL); }},
        {"4 m from goal, 1 m before its line beside it: the mouth too narrow, no shot", besideTheGoal,
         Vector2f(13, 4), 4.1f, NONE, 0, Vector2f(), false, besideTheGoal, [](BC& b) { b.DribbleTo(OPP_GOAL); }},
        {"own keeper at the ball: offer beside it", Vector2f(-12.7f, -2), Vector2f(-8, 0), 8.0f, Vector2f(-10, 0), 1,
         keeper, false, Vector2f(-13.3f, -1),
         // Facing from (-8, 0) at the ball: atan2(-2, -4.7).
         [](BC& b) { b.GoToPointAndTurnTo(Vector2f(-13.3f, -1), -156.94870); }},
        {"far, no opponent: dribble at the goal", Vector2f(0, 0), Vector2f(-1, 0), 8.0f, NONE, 0, Vector2f(), false,
         Vector2f(0, 0), [](BC& b) { b.DribbleTo(OPP_GOAL); }},
        {"far, but past x = 4.5: dribble at the goal", Vector2f(5, 1), Vector2f(4, 1), 10.0f, Vector2f(6, 3), 0,
         Vector2f(), false, Vector2f(5, 1), [](BC& b) { b.DribbleTo(OPP_GOAL); }},
    };
    const Vector2f middle(0, 0);
    const Vector2f right(0, -6);
    const Vector2f left(0, 6);
    cases.push_back(corridor("middle, 50 deg: to the goal line 30 deg left", middle, 50, 2, onGoalLine(middle, 30),
                             [=](BC& b) { b.DribbleTo(onGoalLine(middle, 30)); }));
    cases.push_back(corridor("middle, -50 deg: to the goal line 30 deg right", middle, -50, 2,
                             onGoalLine(middle, -30), [=](BC& b) { b.DribbleTo(onGoalLine(middle, -30)); }));
    // Straight on means 20 m along the approach, here (19.7, 3.5), which lies beyond the goal
    // line.
    cases.push_back(corridor("middle, 10 deg: straight on", middle, 10, 2, polar(20, 10),
                             [=](BC& b) { b.DribbleTo(polar(20, 10)); }));
    cases.push_back(corridor("right wing, 30 deg: straight on", right, 30, 2, right + polar(20, 30),
                             [=](BC& b) { b.DribbleTo(right + polar(20, 30)); }));
    cases.push_back(corridor("right wing, 60 deg: slanted left", right, 60, 2, onGoalLine(right, 30),
                             [=](BC& b) { b.DribbleTo(onGoalLine(right, 30)); }));
    // Holding -30 degrees from y = -6 would reach the goal line at y = -14.66, outside the 20 m
    // wide field, so a fixed point on that line is expected. The left wing at 30 degrees mirrors
    // this.
    cases.push_back(corridor("right wing, -30 deg: along the wing", right, -30, 2, Vector2f(15, -4.5f),
                             [](BC& b) { b.DribbleTo(Vector2f(15, -4.5f)); }));
    cases.push_back(corridor("left wing, -30 deg: straight on", left, -30, 2, left + polar(20, -30),
                             [=](BC& b) { b.DribbleTo(left + polar(20, -30)); }));
    cases.push_back(corridor("left wing, -60 deg: slanted right", left, -60, 2, onGoalLine(left, -30),
                             [=](BC& b) { b.DribbleTo(onGoalLine(left, -30)); }));
    cases.push_back(corridor("left wing, 30 deg: along the wing", left, 30, 2, Vector2f(15, 4.5f),
                             [](BC& b) { b.DribbleTo(Vector2f(15, 4.5f)); }));
    expectCases([](BC& b) { b.Forward1OffDecision(); }, cases);
}

TEST_F(ForwardDecisionsTest, DribbleTargetIsHeldAtTheBallUntilTheForwardComesFromTheSide)
{
    const Vector2f ball(0, 0);
    // Only the situation is used, so the expected skill may stay empty; passing this row to
    // expectCases() would call an empty function and throw.
    setUp(corridor("", ball, 10, 0.3f, ball, nullptr));
    mBehavior = makeBehavior(mRequest, mHead);
    // Refers into the live behaviour and therefore shows its state after each later call.
    // Replacing mBehavior would leave it dangling.
    const DecisionState::StickyTarget& ahead = mBehavior->mDecisionState.mDribbleTargets[DecisionState::DRIBBLE_MIDDLE_AHEAD];

    // At the ball and facing it: the target is taken, nothing requested yet.
    markRequest();
    mBehavior->Forward1OffDecision();
    EXPECT_TRUE(requestUntouched());
    EXPECT_TRUE(ahead.held);
    const Vector2f held = polar(20, 10);
    EXPECT_NEAR((ahead.target - held).Length(), 0.0f, 1e-4);

    // The ball rolled on and the forward comes at it from 30 degrees, 2 m
    // away: still the same target.
    const Vector2f rolled(1, 0.5f);
    placeSelf(approaching(rolled, 30, 2).x(), approaching(rolled, 30, 2).y(), 30);
    placeBall(rolled.x(), rolled.y());
    mBehavior->Forward1OffDecision();
    // A target worked out anew, 20 m along 30 degrees from the rolled ball, would be about (18.3,
    // 10.5) and not the held (19.7, 3.5). The comparison runs on a separate behaviour with its own
    // request, so neither mRequest nor the held state is disturbed.
    expectSameRequest(mRequest, outcomeOf([&](BC& b) { b.DribbleTo(held); }).request, "held");

    // From 50 degrees the slanted target is taken; from 65 it is let go, and
    // afterwards recomputed from far away without being held.
    const DecisionState::StickyTarget& slanted = mBehavior->mDecisionState.mDribbleTargets[DecisionState::DRIBBLE_MIDDLE_LEFT];
    placeSelf(approaching(rolled, 50, 0.3f).x(), approaching(rolled, 50, 0.3f).y(), 50);
    placeBall(rolled.x(), rolled.y());
    markRequest();
    mBehavior->Forward1OffDecision();
    EXPECT_TRUE(requestUntouched());
    EXPECT_TRUE(slanted.held);
    placeSelf(approaching(rolled, 65, 0.3f).x(), approaching(rolled, 65, 0.3f).y(), 65);
    placeBall(rolled.x(), rolled.y());
    mBehavior->Forward1OffDecision();
    // The request has not been marked again since the step from 50 degrees, so this covers both
    // calls.
    EXPECT_TRUE(requestUntouched());
    EXPECT_FALSE(slanted.held);
    placeSelf(approaching(rolled, 65, 2).x(), approaching(rolled, 65, 2).y(), 65);
    placeBall(rolled.x(), rolled.y());
    mBehavior->Forward1OffDecision();
    EXPECT_FALSE(slanted.held);
    // From (1, 0.5) the 30 degree slant meets the goal line at y = 0.5 + 14 * 0.577 = 8.58.
    expectSameRequest(mRequest, outcomeOf([&](BC& b) { b.DribbleTo(onGoalLine(rolled, 30)); }).request, "fresh");
}

// Several rows differ in little more than one fact, which is then what the decision must react to.
// Carrier 8 instead of 4, with the same ball, players and positions, switches from the opponent's
// line to the center's cover point.
TEST_F(ForwardDecisionsTest, SecondForwardSupportsTheCarrierInAttackAndInDefence)
{
    const Vector2f ball(0, 0);
    const Vector2f opponentAhead(2, 0.5f);
    // 1.5 m behind the ball on the opponent's line: along (-2, -0.5) /
    // 2.0616; facing the opponent, atan2(0.5, 2).
    const Vector2f behindBall(-1.455214f, -0.363803f);
    const float faceOpponent = 14.03624f;
    // The center's cover point, anchor (-15, 3) for the ball at y 0: 4 m
    // along (-15, 3) / 15.2971, looking atan2(-3, 15).
    const Vector2f centerPoint(-3.922323f, 0.784465f);
    const float centerLook = -11.30993f;
    const Vector2f mate(-0.3f, 0);
    // Attacking or defending, the forward covers or keeps off alike.
    const std::vector<Case> either = {
        {"no opponent: cover", ball, Vector2f(-3, 1), 8, NONE, 4, mate, false, Vector2f(-1.5f, 0),
         [](BC& b) { b.CoverTeammate(1.5f); }},
        {"carrier down at the ball: cover", ball, Vector2f(-3, 1), 8, opponentAhead, 4, mate, true,
         Vector2f(-1.5f, 0), [](BC& b) { b.CoverTeammate(1.5f); }},
        // 1.7 m (number 7) off the fallen carrier (-1, 0), on the robot's side.
        {"carrier down away from the ball: keep off the holder", ball, Vector2f(-3, 1), 8, opponentAhead, 4,
         Vector2f(-1, 0), true, Vector2f(-2.7f, 1.7f), [](BC& b) { b.GoToPoint(Vector2f(-2.7f, 1.7f), 1.5); }},
    };
    // Copied rather than extended in place, because the defence table below starts from the same
    // shared rows.
    std::vector<Case> attack = either;
    attack.insert(attack.end(), {
        {"carrier number 8: as the center", ball, Vector2f(-3, 1), 8, opponentAhead, 8, mate, false, centerPoint,
         [=](BC& b) { b.GoToPointAndTurnTo(centerPoint, centerLook); }},
        {"ahead of the ball: at the opponent", ball, Vector2f(1, 2), 8, opponentAhead, 4, mate, false, opponentAhead,
         [=](BC& b) { b.GoToPoint(opponentAhead, 1.4); }},
        {"behind the ball, opponent ahead of it: on its line", ball, Vector2f(-3, 1), 8, opponentAhead, 4, mate,
         false, behindBall, [=](BC& b) { b.GoToPointAndTurnTo(behindBall, faceOpponent); }},
        {"behind the ball, opponent beside it: cover", ball, Vector2f(-3, 1), 8, Vector2f(0, 2), 4, mate, false,
         Vector2f(-1.5f, 0), [](BC& b) { b.CoverTeammate(1.5f); }},
        {"level with the ball: behind and beside it", ball, Vector2f(-0.3f, -2), 8, Vector2f(-4, 0.5f), 4, mate, false,
         Vector2f(-1.5f, -1), [](BC& b) { b.GoToPoint(Vector2f(-1.5f, -1), 1.4); }},
    });
    expectCases([](BC& b) { b.Forward2OffDecision(); }, attack);

    std::vector<Case> defence = either;
    // The robot at (1, 2) also appears in the attack table, where it walks at the opponent; here
    // it must drop back to (-1, 1), on the side of the ball where it already stands.
    defence.insert(defence.end(), {
        {"0.3 m behind the ball: on the opponent's line", ball, Vector2f(-0.3f, 1), 8, opponentAhead, 4, mate, false,
         behindBall, [=](BC& b) { b.GoToPointAndTurnTo(behindBall, faceOpponent); }},
        {"ahead of the ball: behind and beside it, on its side", ball, Vector2f(1, 2), 8, opponentAhead, 4, mate,
         false, Vector2f(-1, 1), [](BC& b) { b.GoToPoint(Vector2f(-1, 1), 1.4); }},
    });
    expectCases([](BC& b) { b.Forward2DefDecision(); }, defence);
}
