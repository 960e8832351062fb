// Team decisions of the match behaviour: waiting out the opponent's set
// pieces, attacking while the own team is nearest to the ball, defending
// otherwise, each by the role the world model assigned; and the two
// attacking decisions of the forwards.

#include "BehaviorControl/TeamRole.h"
#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "Utilities/Logger.h"
#include <iostream>
#include <cmath>

namespace
{
typedef void (Vorant3DBehaviorControl::*RoleDecision)();

// The decision of each role, by role number, while the opponents hold the
// ball; the forwards' defence is theirs too.
const RoleDecision DEFENCE_BY_ROLE[] = {
    nullptr, // the goalkeeper decides elsewhere
    &Vorant3DBehaviorControl::Forward1DefDecision,
    &Vorant3DBehaviorControl::Forward2DefDecision,
    &Vorant3DBehaviorControl::CenterDefDecision,
    &Vorant3DBehaviorControl::Guard1DefDecision,
    &Vorant3DBehaviorControl::KeepGuard2DefDecision,
    &Vorant3DBehaviorControl::Guard3DefDecision,
    &Vorant3DBehaviorControl::Guard4DefDecision,
    &Vorant3DBehaviorControl::Guard5DefDecision,
    &Vorant3DBehaviorControl::Guard6DefDecision,
    &Vorant3DBehaviorControl::Guard7DefDecision,
};

// While the opponents hold the ball the numbers from this one on hold the
// back line, whatever their role, each with its decision here.
const int FIRST_BACK_LINE_NUMBER = 2;
const RoleDecision BACK_LINE_BY_NUMBER[] = {
    &Vorant3DBehaviorControl::Guard2DefDecision_new,
    &Vorant3DBehaviorControl::Guard3DefDecision_new,
    &Vorant3DBehaviorControl::Guard4DefDecision_new,
    &Vorant3DBehaviorControl::Guard5DefDecision_new,
};

// Where a role waits during the own corner kick: x, and y as a distance
// from the centre line of PW/2 - 1.5 (zero when `wide` is false), on the
// side of the ball or away from it.
struct CornerPosition
{
    int role;
    float x;
    bool wide;
    bool ballSide;
};
const CornerPosition OWN_CORNER_POSITIONS[] = {
    {ROLE_CENTER, 7.0f, true, true},
    {ROLE_GUARD3, 7.5f, false, true},
    {ROLE_GUARD4, 7.0f, true, false},
    {ROLE_GUARD5, 4.5f, false, true},
};

// The middle corridor is this wide on either side of the centre line;
// the wings lie beyond.
const float CORRIDOR_HALF_WIDTH = 4.5f;
// Dribble targets: straight on from the ball this far, or on the opponent
// goal line at this angle to the field x axis.
const float DRIBBLE_AHEAD = 20.0f;
const float DRIBBLE_SLANT = 30.0f;
// The forward comes at the ball straight within this bearing.
const float STRAIGHT_BEARING = 45.0f;

void logBanner(const char* text)
{
    Logger()["BehaviorControlLog"] << "************************" << text << "***********************" << std::endl;
}
} // namespace

void Vorant3DBehaviorControl::Decision()
{
    if (mWorld.mPrepareMode)
    {
        PrepareDecision();
        return;
    }
    const Player* nearest = mWorld.getPlayerNearestToBall();
    if (nearest == nullptr)
        Logger()["BehaviorControlLog"] << "nearestplayertoball = NULL" << std::endl;
    // Nobody known at the ball: hold the defensive positions.
    if (IsOwnTeam(nearest))
        OffensiveDecision();
    else
        DefensiveDecision();
}

void Vorant3DBehaviorControl::PrepareDecision()
{
    logBanner("In PrepareDecision");
    const FieldInfo& field = *mWorld.getFieldInfo();
    const float penaltyWidth = field.mPenaltyWidth;
    const float faceBall = (ballPosition() - ownPosition()).GetAngleDeg();
    switch (mWorld.getSelf()->roleinteam)
    {
    case ROLE_FORWARD1:
        CoverTeammate(2.3f, Vector2f(0.35f, 0.35f));
        break;
    case ROLE_FORWARD2:
        if (IsOwnGoalKick())
            Forward2OffDecision();
        else if (IsOpponentGoalKick())
            GoToPointAndTurnTo(Vector2f(7.0f, penaltyWidth - 1.5f), faceBall);
        else
            CoverTeammate(3.0f);
        break;
    case ROLE_CENTER:
        if (IsOwnGoalKick())
            CenterDefDecision();
        else if (IsOpponentGoalKick())
            GoToPointAndTurnTo(Vector2f(7.0f, 1.5f - penaltyWidth), faceBall);
        else
            CoverTeammate(3.5f, Vector2f(-0.35f, -0.35f));
        break;
    case ROLE_GUARD1:
        Guard1DefDecision();
        break;
    case ROLE_GUARD2:
        Guard2DefDecision();
        break;
    case ROLE_GUARD3:
        Guard3DefDecision();
        break;
    case ROLE_GUARD4:
        Guard4DefDecision();
        break;
    case ROLE_GUARD5:
        Guard5DefDecision();
        break;
    case ROLE_GUARD6:
    case ROLE_GUARD7:
        // They stand in every other situation too; left alone they would
        // walk on with the last request through the whole set piece.
        Stand();
        break;
    default:
        Logger()["BehaviorControlLog"] << "Unknow Role In Team!" << std::endl;
        break;
    }
    logBanner("PrepareDecision End");
}

void Vorant3DBehaviorControl::OffensiveDecision()
{
    logBanner("In OffensiveDecision");
    const FieldInfo& field = *mWorld.getFieldInfo();
    const int role = mWorld.getSelf()->roleinteam;
    if (role == ROLE_FORWARD1)
    {
        const Player* opponent = mWorld.getOppTeamNearestToBall();
        const Player* ours = mWorld.getOurTeamNearestToBall();
        LogStream& log = Logger()["BehaviorControlLog"];
        log << "ourteamnearesttoball: " << (ours ? ours->GetUnum() : 0) << std::endl;
        if (!IsOwnTeam(ours))
        {
            Forward1DefDecision();
            log << "123defdecision" << std::endl;
        }
        else if (opponent == nullptr)
        {
            LogNoOpponent();
            Forward1OffDecision();
        }
        else
        {
            // Set pieces the forward nearest to the ball takes with a kick.
            const Vector2f ball = ballPosition();
            const float opponentY = opponent->mPos.y();
            const float halfLength = field.mFieldLength / 2.0f;
            const bool mine = ours->GetUnum() == mWorld.getSelf()->GetUnum();
            bool take = false;
            Vector2f target;
            switch (field.mPlayMode)
            {
            case PM_GOAL_KICK_LEFT:
            case PM_GOAL_KICK_RIGHT:
                target = Vector2f(0.0f, (opponentY <= 0.0f ? 1.0f : -1.0f) * field.mFieldWidth / 2.0f);
                take = IsOwnGoalKick() && mine;
                break;
            case PM_KICK_IN_LEFT:
            case PM_KICK_IN_RIGHT:
            {
                const bool ownKickIn = field.mTeamIndex == (field.mPlayMode == PM_KICK_IN_LEFT ? TI_LEFT : TI_RIGHT);
                // The right kick-in takes its side from the opponent, not the ball.
                const float side = field.mPlayMode == PM_KICK_IN_LEFT ? ball.y() : opponentY;
                target = Vector2f(halfLength, side > 0.0f ? 5.0f : -5.0f);
                take = ownKickIn && mine && ball.x() <= 6.0f;
                break;
            }
            default:
                break;
            }
            if (take)
                KickTo(target);
            else
                Forward1OffDecision();
        }
    }
    else if (role == ROLE_FORWARD2)
        Forward2OffDecision();
    else if (!(IsOwnCorner() && TakeCornerPosition()))
        DefendByRole();
    logBanner("OffensiveDecision End");
}

bool Vorant3DBehaviorControl::TakeCornerPosition()
{
    const int role = mWorld.getSelf()->roleinteam;
    const Vector2f ball = ballPosition();
    const float spread = mWorld.getFieldInfo()->mPenaltyWidth - 1.5f;
    for (const CornerPosition& position : OWN_CORNER_POSITIONS)
    {
        if (position.role != role)
            continue;
        const float ballSide = ball.y() < 0.0f ? -1.0f : 1.0f;
        const float y = position.wide ? spread * (position.ballSide ? ballSide : -ballSide) : 0.0f;
        GoToPointAndTurnTo(Vector2f(position.x, y), (ball - ownPosition()).GetAngleDeg());
        return true;
    }
    return false;
}

void Vorant3DBehaviorControl::DefensiveDecision()
{
    logBanner("In DefensiveDecision");
    const Self& self = *mWorld.getSelf();
    const int backLine = self.GetUnum() - FIRST_BACK_LINE_NUMBER;
    const int backLineCount = static_cast<int>(sizeof BACK_LINE_BY_NUMBER / sizeof BACK_LINE_BY_NUMBER[0]);
    // Standing off an opponent at the ball leaves the ball to it, and to
    // nobody while that opponent stands off in turn.
    if (mSteering.challenge && self.roleinteam == ROLE_FORWARD1)
        Forward1OffDecision();
    else if (backLine >= 0 && backLine < backLineCount)
        (this->*BACK_LINE_BY_NUMBER[backLine])();
    else
        DefendByRole();
    logBanner("DefensiveDecision End");
}

void Vorant3DBehaviorControl::DefendByRole()
{
    const int role = mWorld.getSelf()->roleinteam;
    const int roles = static_cast<int>(sizeof DEFENCE_BY_ROLE / sizeof DEFENCE_BY_ROLE[0]);
    if (role < 0 || role >= roles || DEFENCE_BY_ROLE[role] == nullptr)
    {
        Logger()["BehaviorControlLog"] << "Unknow Role In Team!" << std::endl;
        return;
    }
    (this->*DEFENCE_BY_ROLE[role])();
}

const ShootingRange& Vorant3DBehaviorControl::shootingRange()
{
    if (!mShootingRange)
        mShootingRange = ShootingRange::FromConfiguration(mWorld.getSelf()->mNaoType);
    return *mShootingRange;
}

void Vorant3DBehaviorControl::Forward1OffDecision()
{
    headMotionRequest.headMotionType = HeadMotionRequest::HM_INTELLIGENCE_MODE;
    const FieldInfo& field = *mWorld.getFieldInfo();
    const Vector2f goal = field.mOppGoalCenter.xy();
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    const Vector2f toBall = ball - own;
    const float ballBearing = gNormalizeDeg(toBall.GetAngleDeg());
    const float halfLength = field.mFieldLength / 2.0f;
    // Measured as the body sees ball and goal: right even while lost.
    const float ballToGoal = (ballLocalPosition() - field.mOppGoalCenterLocal.xy()).Length();
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "In Forward1OffDecision" << std::endl;
    log << " goalin: " << field.mOppGoalCenterLocal << " ballpos: " << ball << " agentpos: " << own
        << " goalwidth: " << field.mGoalWidth << " balltogoalin.Length: " << ballToGoal << std::endl;

    bool& shooting = mDecisionState.mShooting;
    const bool wasShooting = shooting;
    shooting = false;
    if (ballToGoal < 1.0f)
    {
        std::cout << "come on" << std::endl;
        KickDecision();
        return;
    }
    if (ballToGoal < 0.5f * field.mGoalWidth)
    {
        log << "DribbleForward!" << std::endl;
        DribbleTo(ball + Vector2f(0.5f, 0.0f));
        return;
    }
    if (shootingRange().Allows(ball, ballToGoal, halfLength, field.mGoalWidth, wasShooting))
    {
        if (IsCanShoot())
        {
            std::cout << "KickDecision!" << std::endl;
            KickDecision();
            shooting = true;
        }
        else
            DribbleTo(goal);
        return;
    }

    const Player* opponent = mWorld.getOppTeamNearestToBall();
    const Player* ours = mWorld.getOurTeamNearestToBall();
    if (ours != nullptr && ours->GetUnum() == 1)
    {
        // The own goalkeeper has the ball: offer beside it, a little ahead.
        const Vector2f keeper = ours->mPos.xy();
        const float side = keeper.y() < 0.0f ? 1.0f : -1.0f;
        GoToPointAndTurnTo(Vector2f(keeper.x() - 0.3f, keeper.y() + side), toBall.GetAngleDeg());
        return;
    }
    if (ballToGoal <= 5.0f || opponent == nullptr || ball.x() >= 4.5f)
    {
        DribbleTo(goal);
        return;
    }

    // Far from the goal with an opponent about: dribble along a corridor.
    const float carrierToBall = ((ours != nullptr ? ours->mPos.xy() : own) - ball).Length();
    const float headingOff = gAbs(toBall.GetAngleDeg() - torsoYaw());
    log << "\tdistballtoself:" << carrierToBall << "distballtoopp: " << (opponent->mPos.xy() - ball).Length()
        << "   diffangle:" << headingOff << "\tagenttoball_angle:" << ballBearing << std::endl;
    const Vector2f ahead = ball + toBall.Normalized() * DRIBBLE_AHEAD;
    // The point on the opponent goal line seen from the ball at `slant`
    // degrees to the field x axis.
    auto onGoalLine = [&](float slant) {
        return Vector2f(halfLength, ball.y() + (halfLength - ball.x()) * std::tan(gDegToRad(slant)));
    };
    if (gAbs(ball.y()) <= CORRIDOR_HALF_WIDTH)
    {
        log << "MMMMMMM" << std::endl;
        if (gAbs(ballBearing) <= STRAIGHT_BEARING)
        {
            DribbleToSticky(DecisionState::DRIBBLE_MIDDLE_AHEAD, ahead, ballBearing, carrierToBall, headingOff);
            log << "dest3.x:" << ahead.x() << "dest3.y:" << ahead.y() << std::endl;
        }
        else if (ballBearing > STRAIGHT_BEARING)
            DribbleToSticky(DecisionState::DRIBBLE_MIDDLE_LEFT, onGoalLine(DRIBBLE_SLANT), ballBearing,
                            carrierToBall, headingOff);
        else
            DribbleToSticky(DecisionState::DRIBBLE_MIDDLE_RIGHT, onGoalLine(-DRIBBLE_SLANT), ballBearing,
                            carrierToBall, headingOff);
    }
    else if (ball.y() < 0.0f)
    {
        log << " RRRRRR " << std::endl;
        if (ballBearing > 0.0f && ballBearing <= STRAIGHT_BEARING)
            DribbleToSticky(DecisionState::DRIBBLE_RIGHT_WING_AHEAD, ahead, ballBearing, carrierToBall, headingOff);
        else if (ballBearing > STRAIGHT_BEARING)
            DribbleToSticky(DecisionState::DRIBBLE_RIGHT_WING_LEFT, onGoalLine(DRIBBLE_SLANT), ballBearing,
                            carrierToBall, headingOff);
        else
            DribbleTo(Vector2f(halfLength, -CORRIDOR_HALF_WIDTH));
    }
    else
    {
        log << "LLLLLL" << std::endl;
        if (ballBearing < 0.0f && ballBearing >= -STRAIGHT_BEARING)
            DribbleToSticky(DecisionState::DRIBBLE_LEFT_WING_AHEAD, ahead, ballBearing, carrierToBall, headingOff);
        else if (ballBearing < -STRAIGHT_BEARING)
            DribbleToSticky(DecisionState::DRIBBLE_LEFT_WING_RIGHT, onGoalLine(-DRIBBLE_SLANT), ballBearing,
                            carrierToBall, headingOff);
        else
            DribbleTo(Vector2f(halfLength, CORRIDOR_HALF_WIDTH));
    }
}

void Vorant3DBehaviorControl::DribbleToSticky(DecisionState::DribbleTargetId id, const Vector2f& fresh,
                                              float ballBearing, float carrierToBall, float headingOff)
{
    // The target is held once the carrier is at the ball (this near) and
    // facing it (within this angle), and let go when the forward comes at
    // the ball from farther to the side than that.
    const float AT_BALL = 0.5f;
    const float FACING = 60.0f;
    DecisionState::StickyTarget& sticky = mDecisionState.mDribbleTargets[id];
    Logger()["BehaviorControlLog"] << "dribble target " << id << (sticky.held ? " held: " : " fresh: ")
                                   << (sticky.held ? sticky.target : fresh) << std::endl;
    if (sticky.held)
    {
        if (gAbs(ballBearing) < FACING)
            DribbleTo(sticky.target);
        else
            sticky.held = false;
        return;
    }
    sticky.target = fresh;
    if (carrierToBall > AT_BALL || headingOff > FACING)
        DribbleTo(sticky.target);
    else
        sticky.held = true;
}

void Vorant3DBehaviorControl::Forward2OffDecision()
{
    headMotionRequest.headMotionType = HeadMotionRequest::HM_INTELLIGENCE_MODE;
    std::cout << "In Forward2OffDecision" << std::endl;
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    const Player* ours = mWorld.getOurTeamNearestToBall();
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "ourteamnearesttoball.State: " << (ours ? ours->GetState() : PS_UNSEEN) << std::endl;
    if (opponent == nullptr)
    {
        LogNoOpponent();
        CoverTeammate(1.5f);
        return;
    }
    const Vector2f ball = ballPosition();
    if (ours != nullptr && ours->GetState() == PS_FALLEN)
    {
        if ((ours->mPos.xy() - ball).Length() < 0.5f)
            CoverTeammate(1.5f);
        else
            Forward1DefDecision();
        log << "The Nearest Tmm is TUMBLE!" << std::endl;
        return;
    }
    const int carrier = ours != nullptr ? ours->GetUnum() : 0;
    if (carrier == 1 || carrier == 8 || carrier == 9)
    {
        CenterDefDecision();
        return;
    }
    const Vector2f opponentPos = opponent->mPos.xy();
    const float opponentToBall = (opponentPos - ball).Length();
    if (ownPosition().x() > ball.x() && opponentToBall >= 0.5f && opponentToBall <= 3.0f)
    {
        // Ahead of the ball: walk at the opponent.
        GoToPoint(opponentPos, 1.4);
        return;
    }
    StandOffBall(opponentPos, 0.5f, 1.5f);
}

void Vorant3DBehaviorControl::StandOffBall(const Vector2f& opponent, float behindMargin, float backOffset)
{
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    const Vector2f behindBall = ball + (ball - opponent).Normalized() * 1.5f;
    const float faceOpponent = gNormalizeDeg((opponent - ball).GetAngleDeg());
    if (own.x() <= ball.x() - behindMargin)
    {
        if (gAbs(faceOpponent) > 45.0f)
            CoverTeammate(1.5f);
        else
            GoToPointAndTurnTo(behindBall, faceOpponent);
    }
    else
        GoToPoint(Vector2f(ball.x() - backOffset, ball.y() + (own.y() < ball.y() ? -1.0f : 1.0f)), 1.4);
}
