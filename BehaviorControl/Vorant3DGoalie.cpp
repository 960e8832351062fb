// The goalkeeper: guards the own goal line, stands on the line between the
// ball and the goal or on the opponent's shot line, dives when an opponent
// shoots, clears the ball out of its area and takes the own goal kicks.

#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "Utilities/Logger.h"

namespace
{
// Distances from the own goal line, metres: the line the keeper guards,
// the line it takes when the ball is at the goal line, the depth of the
// clearing box, and beyond which the ball counts as far away.
const float GUARD_LINE = 0.6f;
const float GOAL_LINE_GUARD = 0.4f;
const float CLEARING_DEPTH = 3.0f;
const float FAR_BALL = 6.0f;
// Dive only at a shot from farther than this (ball as seen, metres) by an
// opponent within this distance of the own goal line.
const float DIVE_MIN_BALL_DISTANCE = 1.8f;
const float DIVE_MAX_SHOOTER_DEPTH = 5.5f;
// A clearance kicked this far on past the ball.
const float CLEARANCE_LENGTH = 20.0f;
} // namespace

void Vorant3DBehaviorControl::GoalieDecision()
{
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "Num: " << mWorld.getSelf()->GetUnum() << std::endl;
    log << "GoalieDecision " << std::endl;
    bool& positioned = mDecisionState.mGoaliePositioned;
    if (!positioned)
    {
        positioned = GoBeHindBall();
        return;
    }
    if (!mWorld.KnowsPose())
    {
        positioned = false;
        return;
    }
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    const Player* ours = mWorld.getOurTeamNearestToBall();
    if (opponent == nullptr)
    {
        LogNoOpponent();
        newgoliestatejudge();
        return;
    }
    if (IsOwnGoalKick() && ours != nullptr && ours->GetUnum() == mWorld.getSelf()->GetUnum())
    {
        // To the touch line at the half-way line, away from the opponent.
        const float width = mWorld.getFieldInfo()->mFieldWidth;
        actionRequest.kickType = ActionRequest::KICK_LEFT_FOOT;
        actionRequest.kickDirection = 0.0f;
        KickTo(Vector2f(0.0f, opponent->mPos.y() <= 0.0f ? width / 2.0f : -width / 2.0f));
    }
    else
        newgoliestatejudge();
}

void Vorant3DBehaviorControl::newgoliestatejudge()
{
    Logger()["ActionLog"] << "111111111111111111111NEWGOLIESTATEJUDGE111111111111111111111" << std::endl;
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    const Player* nearest = mWorld.getPlayerNearestToBall();
    if (opponent == nullptr)
    {
        LogNoOpponent();
        Stand();
        return;
    }
    const FieldInfo& field = *mWorld.getFieldInfo();
    const float goalLineX = -field.mFieldLength / 2.0f;
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    const Vector2f goal = field.mOurGoalCenter.xy();
    const Vector2f opponentPos = opponent->mPos.xy();
    const bool ballInLane = gAbs(ball.y()) <= field.mPenaltyWidth / 2.0f;
    // The keeper clears while an opponent, or the keeper itself, is
    // nearest to the ball; a teammate nearer than both takes over.
    const bool keeperMayClear = nearest != nullptr && (!IsOwnTeam(nearest) || nearest->GetUnum() == 1);
    bool& clearing = mDecisionState.mGoalieClearing;

    if (clearing)
    {
        if (!(ballInLane && ball.x() <= goalLineX + CLEARING_DEPTH && keeperMayClear))
        {
            clearing = false;
            return;
        }
        if (ball.x() <= own.x())
        {
            // Level with or behind the ball: push it out past the keeper's
            // side, towards the opponent goal the more the nearer the goal.
            const float towardsGoal = (6.0f / (6.0f - gAbs(ball.y()))) * (6.0f / (9.0f - ball.x()));
            DribbleTo(ball + (ball - own) + (field.mOppGoalCenter.xy() - ball) * towardsGoal);
        }
        else if (!IsCanPassout())
            DribbleTo(ball);
        else
            KickTo(ball + (ball - own).Normalized() * CLEARANCE_LENGTH);
        return;
    }

    if (ballInLane && ball.x() <= goalLineX + field.mPenaltyLength && keeperMayClear)
    {
        clearing = true;
        return;
    }
    const float faceBall = (ball - goal).GetAngleDeg();
    if (ball.x() > goalLineX + FAR_BALL)
    {
        GoToPointAndTurnTo(Vector2f(goalLineX + GUARD_LINE, 0.0f), faceBall);
        return;
    }
    if (ball.x() <= goalLineX + GUARD_LINE)
    {
        const float post = field.mGoalWidth / 4.0f;
        GoToPointAndTurnTo(Vector2f(goalLineX + GOAL_LINE_GUARD, ball.y() > 0.0f ? post : -post), faceBall);
        return;
    }
    const float guardX = goalLineX + GUARD_LINE;
    float crossing = 0.0f;
    if (!ShotOnGoal(opponentPos, ball, crossing))
    {
        GoToPointAndTurnTo(Vector2f(guardX, CrossingY(goal, ball, guardX, goal.y())), faceBall);
        return;
    }
    if (mWorld.Oppshooting() && ballLocalPosition().Length() > DIVE_MIN_BALL_DISTANCE
        && opponentPos.x() < goalLineX + DIVE_MAX_SHOOTER_DEPTH)
    {
        const bool left = !(crossing < own.y());
        DivingSave(left);
        Logger()["ActionLog"] << (left ? "DIVINGSAVE LEFT SUCCEED!" : "DIVINGSAVE RIGHT SUCCEED!") << std::endl;
        return;
    }
    GoToPointAndTurnTo(Vector2f(guardX, CrossingY(opponentPos, ball, guardX, ball.y())),
                       (opponentPos - ball).GetAngleDeg());
}

void Vorant3DBehaviorControl::DivingSave(bool left)
{
    actionRequest.actionID = ActionRequest::ACTION_SPECIAL_ACTION;
    actionRequest.specialActionRequest.specialActionID =
        left ? SpecialActionRequest::SA_DIVING_SAVE_LEFT : SpecialActionRequest::SA_DIVING_SAVE_RIGHT;
    Logger()["OutputLog"] << "specialActionType in behavior: " << actionRequest.specialActionRequest.specialActionID
                          << std::endl;
}
