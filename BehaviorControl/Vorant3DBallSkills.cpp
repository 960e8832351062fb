// Ball skills of the match behaviour: getting behind the ball on the line to
// a target, aligning and kicking, choosing the shot, dribbling, and the
// feasibility tests for shots and clearances. The field-frame family works
// with the world model's positions, the local family with the ball and goal
// as seen this cycle.

#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "BehaviorControl/BallTarget.h"
#include "Utilities/Logger.h"
#include <algorithm>
#include <iostream>

namespace
{
// KickTo: adjust when this near the ball and this far on the own-goal side of it.
const float ADJUST_DISTANCE = 0.25f;
const float ADJUST_BEHIND = 0.02f;
// Distances of the kicking spots behind the ball.
const float ADJUST_SPOT_DISTANCE = 0.145f;
const float SHOOT_SPOT_DISTANCE = 0.16f;
const float LOCAL_SHOOT_SPOT_DISTANCE = 0.15f;
const float LOCAL_KICK_SPOT_DISTANCE = 0.18f;
// AdjustmentForKick: fixed step towards the spot; close enough to kick.
const float ADJUST_STEP = 0.3f * 0.08f;
const float KICK_DISTANCE = 0.12f;
// Standing this near the kicking spot is close enough to kick too: the spot
// itself lies farther from the ball than KICK_DISTANCE.
const float KICK_SPOT_TOLERANCE = 0.02f;
// GoToBallToTargetLine: the point beside and behind the ball.
const float TARGET_LINE_OFFSET = 0.4f;
const float TARGET_LINE_REACHED = 0.1f;
const float ON_SPOT_DISTANCE = 0.1f;
const double APPROACH_SPEED = 1.4;
// LocalKickTo phase limits.
const float LOCAL_KICK_ALIGN_DISTANCE = 0.05f;
// Inside the align limit, so alignment goes on until the robot is clearly closer than where the
// phase began.
const float LOCAL_KICK_FINE_DISTANCE = 0.025f;
// Slightly wider than the align limit, so a small drift between aligning and checking does not
// send the robot back to the approach.
const float LOCAL_KICK_CHECK_DISTANCE = 0.06f;
// KickDecision: the keeper guards the goal within these distances.
const float KEEPER_NEAR_GOAL = 2.5f;
const float KEEPER_NEAR_GOAL_LOCAL = 2.0f;
// GoAroundBall: the point beyond the ball.
const float AROUND_BALL_DISTANCE = 0.4f;

// Behind the ball as the body sees it: along the body's -x axis.
const Vector2f LOCAL_BACKWARDS(-1.0f, 0.0f);

// For these kick types LocalKickTo limits kickDirection and turns the body by that much less; for
// other types it leaves kickDirection alone.
bool usesKickOffset(int32_t kickType)
{
    return kickType == ActionRequest::KICK_RIGHT_FOOT || kickType == ActionRequest::KICK_LEFT_FOOT
           || kickType == ActionRequest::KICK_QUICK_PASS;
}
} // namespace

// Chooses afresh each cycle between the fine adjustment and an approach, keeping no phase of its
// own. "Behind" is measured along the field's x axis, not along the line to the target. With the
// ball at (2, 0), a robot at (1.85, 0.1) is 0.18 m away and 0.15 m behind, so it adjusts; one at
// (2.1, 0) is just as near but in front, so it approaches.
void Vorant3DBehaviorControl::KickTo(Vector2f target)
{
    const Vector2f rel = ownPosition() - ballPosition();
    Logger()["BehaviorControlLog"] << "KickTo: " << target << " agent: " << ownPosition() << " yaw: " << torsoYaw()
                                   << " ball: " << ballPosition() << " localball: " << ballLocalPosition() << std::endl;
    if (rel.Length() <= ADJUST_DISTANCE && rel.x() <= -ADJUST_BEHIND)
    {
        if (AdjustmentForKick(target))
        {
            LogStream& log = Logger()["BehaviorControlLog"];
            log << "AdjustmentForKick Finish!" << std::endl;
            // AdjustmentForKick has already requested a walk step in this cycle; the kick request
            // comes after it.
            requestKick();
            log << "In Shooting Phase" << std::endl;
        }
    }
    // The field-frame approach needs the own pose; without it, walk at the
    // ball as seen.
    else if (mWorld.KnowsPose())
        GoToBallForShoot(target);
    else
        LocalViewGoToBallForShoot(target);
}

// Requests one small step towards the spot behind the ball, on the line from the target through
// the ball, while turning to face the target. The step is requested in every call, also in the one
// that returns true.
bool Vorant3DBehaviorControl::AdjustmentForKick(Vector2f target)
{
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    // A target on the ball gives no direction: kick the way the robot faces.
    const Vector2f targetToBall = (ball - target).NormalizedOr(backwards());
    const Vector2f spot = ball + targetToBall * ADJUST_SPOT_DISTANCE;
    // Turns the target-to-ball direction round to ball-to-target: with the ball at the origin and
    // the target at (5, 0) it is 180 - 180 = 0. The result can fall outside the normal range,
    // which is why the difference to the yaw is normalised below.
    const float face = targetToBall.GetAngleDeg() - 180.0f;
    const Vector2f toSpot = spot - own;
    Vector2f walkParams;
    // Exactly on the spot there is no direction to step in.
    if (toSpot.Length() > 0.0f)
    {
        // The field direction becomes a bearing relative to the torso. The step is 0.024 m long
        // however near the spot is, and y is negated because walk requests count sideways steps
        // opposite to the bearing: a spot 90 degrees to the left gives (0, -0.024).
        const float bearing = gDegToRad(gNormalizeDeg(toSpot.GetAngleDeg() - torsoYaw()));
        walkParams = Vector2f(ADJUST_STEP * gCos(bearing), -ADJUST_STEP * gSin(bearing));
    }
    // Turns by 0.3 of the remaining error per request: 10 degrees off asks for 3, and from about
    // 23 degrees on the limit of 7 applies.
    const float rotation = std::clamp(gNormalizeDeg(face - torsoYaw()) * 0.3f, -7.0f, 7.0f);
    requestWalk(walkParams, rotation);

    Self& self = *mWorld.getSelf();
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "**********************AdjustmentForKick***************************" << std::endl;
    log << "LeftFoot: " << self.GetLeftFootGloblePosition() << std::endl;
    log << "RightFoot: " << self.GetRightFootGloblePosition() << std::endl;
    log << "\tball: " << ball << "\tdesttoball: " << targetToBall << std::endl;
    log << "walkParams: " << walkParams << "\trotation: " << rotation << std::endl;
    log << "**********************AdjustmentForKick End***********************" << std::endl;
    // Only distances decide here; the remaining heading error is not part of the answer.
    return (ball - own).Length() < KICK_DISTANCE || toSpot.Length() < KICK_SPOT_TOLERANCE;
}

// Returns true only when GoToPointAndTurnTo reports so, which DribbleTo takes as the signal to
// start dribbling.
bool Vorant3DBehaviorControl::GoToBallForShoot(Vector2f target)
{
    // A named local, so that it lives until the function returns and spans the walking calls
    // below; an unnamed temporary would end on this line.
    const BallTarget ballTarget(mSkillState);
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    const Vector2f targetToBall = (ball - target).NormalizedOr(backwards());
    const Vector2f spot = ball + targetToBall * SHOOT_SPOT_DISTANCE;
    const float face = (-targetToBall).GetAngleDeg();
    Logger()["BehaviorControlLog"] << "GoToBallForShoot: " << ball << " tmp: " << spot << " pos: " << own
                                   << std::endl;
    // Up to 5 cm past the ball in x the robot heads straight for the spot; farther forward it must
    // first get round the ball. With the ball at x = 3, a robot at 3.04 goes straight and one at
    // 3.2 takes the detour.
    if (own.x() <= ball.x() + 0.05f)
        return GoToPointAndTurnTo(spot, face);
    // The result is dropped because reaching the detour point is not reaching the kicking spot.
    // From there the robot is well behind the ball, so the next call takes the direct branch.
    GoToBallToTargetLine();
    return false;
}

bool Vorant3DBehaviorControl::GoToBallToTargetLine()
{
    // Called from GoToBallForShoot, this is a second BallTarget on the same mSkillState, created
    // and ended within the lifetime of the first.
    const BallTarget ballTarget(mSkillState);
    Logger()["BehaviorControlLog"] << "In GoToBallToTargetLine " << std::endl;
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    // The detour stays on the side of the ball where the robot already is, so the walk need not
    // cross behind it. Ball (1, 0) and robot (1.5, 0.3) give the point (0.6, 0.4).
    const float side = own.y() <= ball.y() ? -TARGET_LINE_OFFSET : TARGET_LINE_OFFSET;
    const Vector2f point = ball + Vector2f(-TARGET_LINE_OFFSET, side);
    if ((own - point).Length() > TARGET_LINE_REACHED)
    {
        GoToPoint(point, APPROACH_SPEED);
        return false;
    }
    return true;
}

// Body-frame counterpart of GoToBallForShoot: the target must be relative to the body too. It asks
// for no final heading, and requests nothing once it returns true.
bool Vorant3DBehaviorControl::LocalViewGoToBallForShoot(Vector2f target)
{
    const BallTarget ballTarget(mSkillState);
    const Vector2f ball = ballLocalPosition();
    const Vector2f spot = ball + (ball - target).NormalizedOr(LOCAL_BACKWARDS) * LOCAL_SHOOT_SPOT_DISTANCE;
    // The body is the origin of this frame, so the length of the spot is the distance still to
    // walk.
    if (spot.Length() > ON_SPOT_DISTANCE)
    {
        GoToRelativePoint(spot);
        std::cout << "GoToRelativePoint" << std::endl;
        return false;
    }
    return true;
}

// Runs one phase per call, with the phase kept in mSkillState between cycles. A change of phase
// takes effect in the next call, and the call that makes it requests no walk, so going from
// approach to kick takes at least four calls.
void Vorant3DBehaviorControl::LocalKickTo(Vector2f localTarget)
{
    const BallTarget ballTarget(mSkillState);
    const Vector2f ball = ballLocalPosition();
    const Vector2f targetToBall = (ball - localTarget).NormalizedOr(LOCAL_BACKWARDS);
    const Vector2f spot = ball + targetToBall * LOCAL_KICK_SPOT_DISTANCE;
    const float spotDistance = spot.Length();
    // In the body frame the robot faces along 0, so the direction from ball to target is itself
    // the angle left to turn.
    float angle = gNormalizeDeg((-targetToBall).GetAngleDeg());
    if (usesKickOffset(actionRequest.kickType))
    {
        // Kicks aim off straight ahead by kickDirection, when it is a small angle.
        if (!(actionRequest.kickDirection > 0.0f && actionRequest.kickDirection < 15.0f))
            actionRequest.kickDirection = 0.0f;
        // The body stops short by the angle the kick adds: a target at 20 degrees with a
        // kickDirection of 10 leaves 10 to turn.
        angle -= actionRequest.kickDirection;
    }
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "dest:" << localTarget << " ball3f: " << ball << " standpoint: " << spot << std::endl;
    log << "AngleToBall: " << ball.GetAngleDeg() << "balltodest: " << -targetToBall << " angletodest: " << angle
        << std::endl;

    // A reference, so that assigning to it updates the stored phase.
    int32_t& phase = mSkillState.mLocalKickPhase;
    switch (phase)
    {
    case SkillState::LOCAL_KICK_APPROACH:
        log << "In phase 0" << std::endl;
        if (spotDistance <= LOCAL_KICK_ALIGN_DISTANCE)
            phase = SkillState::LOCAL_KICK_ALIGN;
        else
            GoToRelativePoint(spot);
        break;
    case SkillState::LOCAL_KICK_ALIGN:
        log << "In phase 1" << std::endl;
        // Alignment works only close to the spot; once the robot has drifted off, the walk of the
        // approach phase takes over again.
        if (spotDistance >= LOCAL_KICK_ALIGN_DISTANCE)
            phase = SkillState::LOCAL_KICK_APPROACH;
        else if (angle > 2.0f || spotDistance > LOCAL_KICK_FINE_DISTANCE)
        {
            // Covers half of the remaining offset, so steps shrink near the spot; y is negated as
            // in AdjustmentForKick. A spot at (0.04, 0.02) gives (0.02, -0.01).
            const Vector2f walkParams(0.5f * spot.x(), -0.5f * spot.y());
            // Errors below half a degree are not corrected, and larger ones are cut to 5 degrees:
            // 0.3 gives 0, 12 gives 5.
            const float rotation = std::clamp(gAbs(angle) < 0.5f ? 0.0f : angle, -5.0f, 5.0f);
            requestWalk(walkParams, rotation);
            log << "balltodest: " << -targetToBall << "angletodest: " << angle << " disttostdpoint: " << spotDistance
                << "rotation: " << rotation << std::endl;
        }
        else
            phase = SkillState::LOCAL_KICK_CHECK;
        break;
    case SkillState::LOCAL_KICK_CHECK:
        log << "In phase 2" << std::endl;
        // Measures once more in a fresh cycle before committing; a failed check restarts from the
        // approach instead of going back to aligning.
        phase = spotDistance < LOCAL_KICK_CHECK_DISTANCE && angle < 5.0f ? SkillState::LOCAL_KICK_KICK
                                                                         : SkillState::LOCAL_KICK_APPROACH;
        break;
    default:
        // Starting over after the request makes the next kick go through the whole sequence again.
        // Being the default case, this also takes any phase number not named above.
        log << "In phase 3" << std::endl;
        requestKick();
        phase = SkillState::LOCAL_KICK_APPROACH;
        break;
    }
}

// Picks the target from the keeper's place, in field coordinates when the pose is known and
// otherwise from the goal as seen. With no keeper known, or one far from the goal, it aims at the
// goal centre and sets KICK_PASS; otherwise it aims between the keeper and a post and leaves
// kickType as the caller set it.
void Vorant3DBehaviorControl::KickDecision()
{
    FieldInfo& field = *mWorld.getFieldInfo();
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "Time: " << field.mGameTime << std::endl;
    Player* keeper = mWorld.getmOppTeamNearestToGoalie();
    const Vector2f ball = ballPosition();

    if (mWorld.KnowsPose())
    {
        log << "I Can Localize" << std::endl;
        const Vector2f goal = field.mOppGoalCenter.xy();
        if (keeper == nullptr || (keeper->mPos.xy() - goal).Length() > KEEPER_NEAR_GOAL)
        {
            actionRequest.kickType = ActionRequest::KICK_PASS;
            actionRequest.kickDirection = 0.0f;
            shootAt(goal);
            return;
        }
        const Vector2f keeperPos = keeper->mPos.xy();
        log << "OppPos: " << keeperPos << std::endl;
        const Vector2f rightPost(field.mFieldLength / 2.0f, -field.mGoalWidth / 2.0f);
        const Vector2f leftPost(field.mFieldLength / 2.0f, field.mGoalWidth / 2.0f);
        const float ballToGoal = (ball - goal).Length();
        Vector2f target;
        // A keeper in the middle falls into this branch too, so the gap towards the right post is
        // preferred. A keeper at (14.5, 0) and a right post at (15, -1) give the midpoint (14.75,
        // -0.5).
        if (keeperPos.y() >= -0.3f)
        {
            target = (keeperPos + rightPost) / 2.0f;
            // Taken from the midpoint, before the ball's side shifts the target.
            actionRequest.kickDirection = target.GetAngleDeg();
            if (ball.y() > 0.0f)
                target.y() -= 0.12f * ballToGoal;
        }
        else
        {
            target = (keeperPos + leftPost) / 2.0f;
            actionRequest.kickDirection = target.GetAngleDeg();
            // Replaces the midpoint by a point beside the goal centre whose offset shrinks with
            // distance: 0.46 m at 3 m, 0.1 m at 5 m.
            if (ball.y() < 0.0f)
                target = (rightPost + leftPost) / 2.0f + Vector2f(0.0f, 1.0f - 0.18f * ballToGoal);
        }
        shootAt(target);
        return;
    }

    log << "I Can't Localize" << std::endl;
    // From here on all positions are relative to the body, so they must not be mixed with the
    // field positions used above.
    const Vector2f rightPost = field.mOppRightGoalLocal.xy();
    const Vector2f leftPost = field.mOppLeftGoalLocal.xy();
    const Vector2f goal = field.mOppGoalCenterLocal.xy();
    if (keeper == nullptr)
    {
        actionRequest.kickType = ActionRequest::KICK_PASS;
        actionRequest.kickDirection = 0.0f;
        LocalKickTo(goal);
        return;
    }
    const Vector2f keeperPos = keeper->GetHeadLocalPosition().xy();
    if ((keeperPos - goal).Length() > KEEPER_NEAR_GOAL_LOCAL)
    {
        actionRequest.kickType = ActionRequest::KICK_PASS;
        actionRequest.kickDirection = 0.0f;
        KickTo(goal);
        return;
    }
    // The extra centimetre settles near ties: a keeper equally far from both posts counts as
    // nearer the left one, and the shot goes towards the right.
    const bool keeperNearerRightPost = (keeperPos - rightPost).Length() + 0.01f < (keeperPos - leftPost).Length();
    Vector2f target = (keeperPos + (keeperNearerRightPost ? leftPost : rightPost)) / 2.0f;
    actionRequest.kickDirection = target.GetAngleDeg();
    // When the ball lies on the keeper's side, away from the open half, the aim falls back to the
    // middle of the goal.
    if (keeperNearerRightPost ? ball.y() < 0.0f : ball.y() > 0.0f)
        target = (rightPost + leftPost) / 2.0f;
    LocalKickTo(target);
    log << "Time: " << field.mGameTime << " KickTarget: " << target << std::endl;
    log << "RightGoalie: " << rightPost << " LeftGoalie: " << leftPost << std::endl;
    log << "opp: " << keeperPos << std::endl;
}

// KickDecision uses this only for field-frame targets; its body-frame branch calls the kick skills
// directly.
void Vorant3DBehaviorControl::shootAt(const Vector2f& target)
{
    if (longKickAim().enabled)
        LongKickTo(target);
    else
        KickTo(target);
}

// Alternates between two states kept in mSkillState: getting behind the ball, then walking to the
// destination through it. The cycle in which the robot loses the ball requests no walk; the next
// one starts getting behind it again.
void Vorant3DBehaviorControl::DribbleTo(Vector2f dest)
{
    const BallTarget ballTarget(mSkillState);
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    const float distance = (ball - own).Length();
    std::cout << "dest x:" << dest.x() << " y: " << dest.y() << std::endl;
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "*****************************************DribbleTo****************************************" << std::endl;
    log << "ball: " << ball << "\t agent: " << own << "\t toball: " << ball - own << std::endl;
    log << "distancetoball: " << distance << std::endl;

    // Dribbling holds while the ball is within 0.2 m and the robot is less than 2 cm past it in x.
    // A robot at x = 1 keeps going with the ball at 1.15 and gives up when it has rolled to 1.25.
    bool& dribbling = mSkillState.mDribbling;
    if (!dribbling)
        dribbling = GoToBallForShoot(dest);
    else if (own.x() - ball.x() < 0.02f && distance < 0.2f)
        GoToPoint(dest, APPROACH_SPEED);
    else
        dribbling = false;
}

// Walks only when the pose is unknown and the ball is in the own penalty area, and then returns
// false. In other cases it requests nothing and returns true, leaving the cycle to the caller.
bool Vorant3DBehaviorControl::GoBeHindBall()
{
    const FieldInfo& field = *mWorld.getFieldInfo();
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "***********************In GoBeHindBall*********************" << std::endl;
    log << "agentpos: " << own << " vectballtoagent: " << ball - own
        << " vectballtoagent.GetAngleDeg: " << (ball - own).GetAngleDeg() << std::endl;
    // The own goal line is at x = -mFieldLength / 2, so a 30 m field with a 1.8 m penalty area
    // gives x < -13.2.
    const bool ballInPenaltyArea = ball.x() < field.mPenaltyLength - field.mFieldLength / 2.0f
                                   && gAbs(ball.y()) <= field.mPenaltyWidth / 2.0f;
    if (!mWorld.KnowsPose() && ballInPenaltyArea)
    {
        GoAroundBall(ball.y() > own.y());
        return false;
    }
    return true;
}

void Vorant3DBehaviorControl::GoAroundBall(bool clockwise)
{
    const BallTarget ballTarget(mSkillState);
    const Vector2f ball = ballLocalPosition();
    // A ball never seen lies at the body origin: walk straight on.
    const Vector2f beyond = ball.NormalizedOr(Vector2f(1.0f, 0.0f)) * AROUND_BALL_DISTANCE;
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "localball: " << ball << std::endl;
    log << (clockwise ? "ClockWise!" : "UnClockWise!") << std::endl;
    log << "verticalvect: " << beyond << "\tlocaldest: " << ball + beyond << std::endl;
    // The goal lies 0.4 m past the ball on the line from the body: a ball at (0.6, 0.8) gives
    // (0.84, 1.12).
    GoToRelativePoint(ball + beyond);
}

bool Vorant3DBehaviorControl::IsCanShoot()
{
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    // Without a known opponent the answer is yes, and the stored flag stays as it was.
    if (opponent == nullptr)
        return true;
    bool& flag = mSkillState.mShootFlag;
    Logger()["BehaviorControlLog"] << "shootflag:" << flag << std::endl;
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    const float ownDistance = (ball - own).Length();
    const float opponentDistance = (opponent->mPos.xy() - ball).Length();
    // Once set, the flag holds until an opponent is within 0.1 m of the ball, so small changes in
    // the seen distances do not toggle the decision.
    if (flag)
        flag = opponentDistance > 0.1f;
    else
        flag = !(ownDistance <= 0.25f && own.x() < ball.x() && opponentDistance <= 1.0f);
    return flag;
}

// Starting needs the robot close behind the ball, facing it, with opponents over 3 m from the
// ball; going on needs only that they stay more than 0.1 m away. The wide gap between the limits
// keeps the decision steady.
bool Vorant3DBehaviorControl::IsCanPassout()
{
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    if (opponent == nullptr)
        return true;
    bool& flag = mSkillState.mPassFlag;
    Logger()["BehaviorControlLog"] << "passflag:" << flag << std::endl;
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();
    const float ownDistance = (ball - own).Length();
    const float opponentDistance = (opponent->mPos.xy() - ball).Length();
    // A field direction where 0 points along x towards the opponent goal, so the 60 degree limit
    // below demands a ball lying roughly forward.
    const float ballBearing = gNormalizeDeg((ball - own).GetAngleDeg());
    // Normalising the difference handles the wrap at 180: a yaw of 170 and a bearing of -175
    // differ by 345, which becomes 15 degrees.
    const float headingOff = gAbs(gNormalizeDeg(gNormalizeDeg(torsoYaw()) - ballBearing));
    if (flag)
        flag = opponentDistance > 0.1f;
    else
        flag = ownDistance <= 0.25f && own.x() < ball.x() && gAbs(ballBearing) <= 60.0f && headingOff <= 30.0f
               && opponentDistance > 3.0f;
    return flag;
}
