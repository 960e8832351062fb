/*
 * Drives the goalkeeper's decision one cycle at a time and compares the request it leaves behind.
 * The fixture makes the own player number 1 with the goalie role, and the tests write ball,
 * players, play mode and distance history straight into the world before calling GoalieDecision.
 * Expected requests mostly come from running the wanted skill through outcomeOf, so the tests pin
 * which skill is chosen and with what arguments. The decision's flags live in mDecisionState and
 * carry over between calls within a test, so the order of the steps matters.
 */
#include "DecisionTestSupport.h"

#include <vector>

namespace
{
typedef Vorant3DBehaviorControl BC;

// Who the world reports as nearest to the ball, chosen separately from where the players actually
// stand.
enum Nearest
{
    NEAREST_OPPONENT,
    NEAREST_KEEPER,
    NEAREST_TEAMMATE
};

class GoalieTest : public DecisionTest
{
protected:
    GoalieTest()
    {
        mWorld->getSelf()->setUnum(1);
        mWorld->getSelf()->roleinteam = ROLE_GOALIE;
        // The behaviour writes into these two fixture members, so a test reads mRequest after a
        // decision and can reset it by plain assignment.
        mBehavior = makeBehavior(mRequest, mHead);
    }

    // Sets the nearest-player pointers by hand, so they need not agree with the distances. With
    // the ball at (-14, 0.5) and the keeper at (-13, 1), NEAREST_KEEPER holds although the keeper
    // is 1.12 m away and the opponent 0.5 m.
    void setNearest(Nearest nearest, const Vector2f& ball)
    {
        // Straight ahead of the ball along x, which makes the shot line parallel to the x axis. A
        // ball at y 0.5 therefore gives the guarding point (-14.4, 0.5) with heading 0.
        Player& opp = opponent(9, ball + Vector2f(0.5f, 0));
        mWorld->mOppTeamNearestToBall = &opp;
        // The default for our side; the teammate case below replaces it.
        mWorld->mOurTeamNearestToBall = mWorld->getSelf();
        switch (nearest)
        {
        case NEAREST_OPPONENT:
            mWorld->mPlayerNearestToBall = &opp;
            break;
        case NEAREST_KEEPER:
            mWorld->mPlayerNearestToBall = mWorld->getSelf();
            break;
        case NEAREST_TEAMMATE:
            mWorld->mOurTeamNearestToBall = &teammate(4, ball - Vector2f(0.1f, 0));
            mWorld->mPlayerNearestToBall = mWorld->mOurTeamNearestToBall;
            break;
        }
    }

    // The opponent nearest to the ball has just shot: its distance to the
    // ball jumped from a steady 0.1 m.
    void opponentShot()
    {
        // Replaces the whole history, so a second call does not pile up on the first. The newest
        // distance is at the back.
        mWorld->mBallOppDistances.assign(10, 0.1);
        mWorld->mBallOppDistances.push_back(0.6);
    }
};
} // namespace

// Runs one behaviour through a fixed sequence of cycles, checking both flags and the request after
// each.
TEST_F(GoalieTest, FlagsChangeCycleByCycleAsTheirTableSays)
{
    const Vector2f own(-13, 1);
    const Vector2f far(-5, 0);
    const Vector2f inBox(-14, 0.5f);
    // Outside the penalty box but inside the larger clearing box: a ball here keeps clearing going
    // once started, yet does not start it.
    const Vector2f clearingBox(-12.5f, 0.5f);
    // Half a metre nearer the own goal line than the keeper.
    const Vector2f level(-13.5f, 0.5f);
    // Cleared past the keeper (-13, 1): level + (level - own) = (-14, 0),
    // pushed towards the opponent goal by (6 / 5.5) * (6 / 22.5) = 0.290909
    // of (28.5, -0.5) from the ball.
    const Vector2f pushedOut(-5.709091f, -0.145455f);
    // The rows are one continuous story and cannot be reordered. The ball at clearingBox with the
    // opponent nearest appears twice: it is dribbled while clearing is on, but only guarded
    // against after the teammate row has ended clearing.
    const struct
    {
        const char* what;
        bool localised;
        Vector2f ball;
        Nearest nearest;
        // The flags as they must stand after the decision. A cycle that changes either flag
        // requests nothing; the new state acts from the next cycle on.
        bool positioned, clearing;
        // Nothing requested when null.
        Skill expected;
    } cycles[] = {
        {"start: looks round the ball first, which it need not", true, far, NEAREST_OPPONENT, true, false, nullptr},
        {"ball far: guards the goal centre", true, far, NEAREST_OPPONENT, true, false,
         [=](BC& b) { b.GoToPointAndTurnTo(Vector2f(-14.4f, 0), 0.0); }},
        {"localisation lost: starts over", false, far, NEAREST_OPPONENT, false, false, nullptr},
        {"lost with the ball in its area: walks round the ball", false, inBox, NEAREST_OPPONENT, false, false,
         [](BC& b) { b.GoAroundBall(false); }},
        {"localised again", true, inBox, NEAREST_OPPONENT, true, false, nullptr},
        {"ball in the penalty box, opponent nearest: clearing starts", true, inBox, NEAREST_OPPONENT, true, true,
         nullptr},
        {"clearing a ball ahead, opponent close: dribbles at the ball", true, clearingBox, NEAREST_OPPONENT, true,
         true, [=](BC& b) { b.DribbleTo(clearingBox); }},
        {"clearing a ball level with the keeper: pushes it out past itself", true, level, NEAREST_OPPONENT, true, true,
         [=](BC& b) { b.DribbleTo(pushedOut); }},
        {"a teammate becomes nearest: clearing ends", true, level, NEAREST_TEAMMATE, true, false, nullptr},
        {"ball in the clearing box only: positions on the shot line", true, clearingBox, NEAREST_OPPONENT, true, false,
         [=](BC& b) { b.GoToPointAndTurnTo(Vector2f(-14.4f, 0.5f), 0.0); }},
        {"the keeper itself nearest in the box: clearing starts", true, inBox, NEAREST_KEEPER, true, true, nullptr},
        {"ball leaves the clearing box: clearing ends", true, Vector2f(-11, 0.5f), NEAREST_KEEPER, true, false,
         nullptr},
    };
    // Placed once: the keeper stays here through all cycles, and pushedOut depends on it.
    placeSelf(own.x(), own.y(), 0);
    for (const auto& cycle : cycles)
    {
        SCOPED_TRACE(cycle.what);
        setPoseKnown(*mWorld, cycle.localised);
        placeBall(cycle.ball.x(), cycle.ball.y());
        setNearest(cycle.nearest, cycle.ball);
        markRequest();
        // Taken before the decision runs, so this cycle's decision cannot influence it. Without an
        // expected skill the copy is just a filler that is not compared.
        const ActionRequest expected = cycle.expected ? outcomeOf(cycle.expected).request : mRequest;
        mBehavior->GoalieDecision();
        EXPECT_EQ(mBehavior->mDecisionState.mGoaliePositioned, cycle.positioned);
        EXPECT_EQ(mBehavior->mDecisionState.mGoalieClearing, cycle.clearing);
        if (cycle.expected)
            expectSameRequest(mRequest, expected, cycle.what);
        else
            EXPECT_TRUE(requestUntouched());
    }
}

TEST_F(GoalieTest, PositionsTakesGoalKicksAndStandsWithoutOpponent)
{
    // Skips the starting cycle, which would request nothing.
    mBehavior->mDecisionState.mGoaliePositioned = true;
    placeSelf(-13, 1, 0);

    // The own goal kick, the keeper nearest: a left-foot kick towards the
    // touch line at the half-way line, away from the opponent.
    mWorld->getFieldInfo()->mPlayMode = PM_GOAL_KICK_LEFT;
    placeBall(-12.5f, 0);
    // On the right side (y < 0), hence the kick target at y = +10.
    opponent(9, Vector2f(-8, -2));
    mWorld->mOppTeamNearestToBall = &mWorld->getOpp(8);
    mBehavior->GoalieDecision();
    EXPECT_EQ(mRequest.kickType, ActionRequest::KICK_LEFT_FOOT);
    EXPECT_EQ(mRequest.kickDirection, 0.0f);
    expectSameRequest(mRequest, outcomeOf([](BC& b) {
                          b.actionRequest.kickType = ActionRequest::KICK_LEFT_FOOT;
                          b.KickTo(Vector2f(0, 10));
                      }).request,
                      "goal kick");
    // The opponent's goal kick: positions instead.
    mWorld->getFieldInfo()->mPlayMode = PM_GOAL_KICK_RIGHT;
    // Drops the kick fields of the previous step, which would otherwise still be there when whole
    // requests are compared.
    mRequest = ActionRequest();
    mBehavior->GoalieDecision();
    // Checks only that this path is taken, not where it leads.
    expectSameRequest(mRequest, outcomeOf([](BC& b) { b.newgoliestatejudge(); }).request, "their goal kick");

    // Ball at the goal line with a teammate nearest: a quarter goal width
    // off the centre, on the ball's side.
    mWorld->getFieldInfo()->mPlayMode = PM_PLAY_ON;
    placeBall(-14.5f, 0.3f);
    setNearest(NEAREST_TEAMMATE, Vector2f(-14.5f, 0.3f));
    mRequest = ActionRequest();
    mBehavior->GoalieDecision();
    expectSameRequest(mRequest, outcomeOf([](BC& b) {
                          // Facing from the goal centre at the ball: atan2(0.3, 0.5).
                          b.GoToPointAndTurnTo(Vector2f(-14.6f, 2.1f / 4), 30.96376);
                      }).request,
                      "goal line");

    // No opponent known: stand.
    mWorld->mOppTeamNearestToBall = nullptr;
    // Marked first, so that the stand and the zero walk cannot be leftovers of the previous step.
    markRequest();
    mBehavior->GoalieDecision();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
    EXPECT_EQ(mRequest.walkRequest.walkParams, Vector2f(0, 0));
}

// Dives depend on a shot, on the ball's distance and on which side of the keeper the shot line
// crosses. Facing +x, right is towards negative y: crossing at -0.4 is right of a keeper at y 0
// and left of one at -0.8.
TEST_F(GoalieTest, DivesAtAShotOnGoalFromFarEnoughToTheSideTheShotCrosses)
{
    mBehavior->mDecisionState.mGoaliePositioned = true;
    const Vector2f shooter(-11, 0);
    const struct
    {
        const char* what;
        Vector2f ball, keeper;
        bool shot;
        // Walk rows expect special action 0, the value in a fresh request.
        int32_t action, special;
        // A walk: the point of the shot line at x = -14.4 and the heading
        // from the ball at the shooter.
        Vector2f onLine;
        float look;
    } cases[] = {
        // The line from the shooter through the ball meets the goal line at y -0.4.
        {"shot crossing right of the keeper: dives right", Vector2f(-12, -0.1f), Vector2f(-14.4f, 0), true,
         ActionRequest::ACTION_SPECIAL_ACTION, SpecialActionRequest::SA_DIVING_SAVE_RIGHT, Vector2f(), 0.0f},
        {"shot crossing left of the keeper: dives left", Vector2f(-12, -0.1f), Vector2f(-14.4f, -0.8f), true,
         ActionRequest::ACTION_SPECIAL_ACTION, SpecialActionRequest::SA_DIVING_SAVE_LEFT, Vector2f(), 0.0f},
        // The shot line falls 0.1 per metre: y = -0.1 - 2.4 * 0.1; atan2(0.1, 1).
        {"no shot: steps onto the shot line", Vector2f(-12, -0.1f), Vector2f(-13.6f, 1), false,
         ActionRequest::ACTION_WALK, 0, Vector2f(-14.4f, -0.34f), 5.71059f},
        // 0.21 / 1.9 per metre: y = -0.21 - 1.5 * 0.110526; atan2(0.21, 1.9).
        {"shot with the ball 1.4 m away: no dive", Vector2f(-12.9f, -0.21f), Vector2f(-13.6f, 1), true,
         ActionRequest::ACTION_WALK, 0, Vector2f(-14.4f, -0.375789f), 6.30709f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        placeSelf(c.keeper.x(), c.keeper.y(), 0);
        placeBall(c.ball.x(), c.ball.y());
        // Not done through setNearest, which would put the opponent level with the ball in y and
        // flatten the slanted shot line.
        Player& opp = opponent(9, shooter);
        mWorld->mOppTeamNearestToBall = &opp;
        mWorld->mPlayerNearestToBall = &opp;
        // Without this the no-shot row would still see the jump recorded for the row before it.
        mWorld->mBallOppDistances.clear();
        if (c.shot)
            opponentShot();
        // A dive's special action would otherwise survive into the walk rows.
        mRequest = ActionRequest();
        mBehavior->GoalieDecision();
        EXPECT_EQ(mRequest.actionID, c.action);
        EXPECT_EQ(mRequest.specialActionRequest.specialActionID, c.special);
        if (c.action == ActionRequest::ACTION_WALK)
            expectSameRequest(mRequest, outcomeOf([&](BC& b) { b.GoToPointAndTurnTo(c.onLine, c.look); }).request,
                              "shot line");
    }
}
