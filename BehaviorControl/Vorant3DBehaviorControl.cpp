#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "BehaviorControl/LineCrossing.h"
#include "Utilities/Logger.h"
#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
// The walking engine keeps its balance with steps inside the ellipse of
// these half-axes (metres per step): in the real server a full forward step
// combined with a full sideways step falls within seconds, either alone does not.
const float GAIT_MAX_FORWARD = 0.1f;
const float GAIT_MAX_SIDEWAYS = 0.05f;

// The step scaled back onto the ellipse when it lies outside, same direction.
Vector2f withinGait(const Vector2f& step)
{
    const Vector2f relative(step.x() / GAIT_MAX_FORWARD, step.y() / GAIT_MAX_SIDEWAYS);
    const float size = relative.Length();
    return size > 1.0f ? step / size : step;
}
} // namespace

Vorant3DBehaviorControl::Vorant3DBehaviorControl(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces,
                                                 WorldModel& world)
    : BehaviorControl(interfaces), mModuleHandler(handler), mWorld(world),
      mSteering(SteeringSettings::FromConfiguration())
{
}

void Vorant3DBehaviorControl::execute()
{
    Logger()["BehaviorControlLog"] << "time: " << mWorld.getFieldInfo()->mGameTime << std::endl;
    const bool lying = UpdateLying();
    if (lying)
    {
        // Nothing else matters until the robot is up again.
        Logger()["BehaviorControlLog"] << "Getting Up!" << std::endl;
        actionRequest.actionID = ActionRequest::ACTION_GETUP;
    }
    else if (mWorld.getSelf()->GetUnum() == 1)
    {
        headMotionRequest.headMotionType = HeadMotionRequest::HM_LOOK_AT_BALL;
        GoalieDecision();
    }
    else
    {
        headMotionRequest.headMotionType = HeadMotionRequest::HM_AUTO_MODE;
        // Every decision walks to the ball or places itself by it: without
        // any idea where it is, search for it first.
        if (!mWorld.SeeBall() && !mWorld.getBall()->isValid())
            SearchBall();
        else
        {
            mDecisionState.mBallLostCycles = 0;
            mDecisionState.mBallLastLeft = ballLocalPosition().y() >= 0.0f;
            mDecisionState.mBallLastBehind = ballLocalPosition().x() < 0.0f;
            Decision();
        }
    }
    keepRequestFinite();
    ReportRequests(lying);
}

bool Vorant3DBehaviorControl::UpdateLying()
{
    const Self& self = *mWorld.getSelf();
    const Vector3f& reading = self.GetAcceleration();
    if (mDecisionState.mStartWhenSettled)
        return mDecisionState.mFallSettle.Update(self.mGyroAngularVel, reading) == FallSettleDetector::STATE_SETTLED;

    // Below this filtered vertical acceleration (m/s^2) the torso lies.
    const float LYING_ACCELERATION = 2.0f;
    Vector3f& filtered = mDecisionState.mAcceleration;
    // A broken reading would stay in the filter for good.
    if (std::isfinite(reading.x()) && std::isfinite(reading.y()) && std::isfinite(reading.z()))
        filtered = filtered * 0.9f + reading * 0.1f;
    return filtered.z() < LYING_ACCELERATION;
}

void Vorant3DBehaviorControl::ReportRequests(bool lying)
{
    const bool kicking = actionRequest.actionID == ActionRequest::ACTION_KICK;
    const float gameTime = mWorld.getFieldInfo()->mGameTime;
    // Seen from outside, these tell how soon a fallen robot asks to get up
    // and how often the player kicks.
    if (lying && !mDecisionState.mLying)
        std::cout << "getup requested, game time " << gameTime << std::endl;
    if (kicking && !mDecisionState.mKicking)
        std::cout << "kick requested, game time " << gameTime << std::endl;
    mDecisionState.mLying = lying;
    mDecisionState.mKicking = kicking;
}

void Vorant3DBehaviorControl::keepRequestFinite()
{
    const WalkRequest& walk = actionRequest.walkRequest;
    if (std::isfinite(walk.walkParams.x()) && std::isfinite(walk.walkParams.y()) && std::isfinite(walk.rotation)
        && std::isfinite(actionRequest.kickDirection))
        return;
    Logger()["BehaviorControlLog"] << "request not finite (walkParams: " << walk.walkParams
                                   << " rotation: " << walk.rotation << " kickDirection: "
                                   << actionRequest.kickDirection << "), standing instead" << std::endl;
    actionRequest.kickDirection = 0.0f;
    Stand();
}

Vector2f Vorant3DBehaviorControl::ownPosition() const
{
    return mWorld.getSelf()->mPos.xy();
}

Vector2f Vorant3DBehaviorControl::ballPosition() const
{
    return mWorld.getBall()->mPos.xy();
}

Vector2f Vorant3DBehaviorControl::ballLocalPosition() const
{
    return mWorld.getBall()->GetBallLocalPos().xy();
}

float Vorant3DBehaviorControl::torsoYaw() const
{
    return mWorld.getSelf()->GetTorsoYawAngle();
}

Vector2f Vorant3DBehaviorControl::backwards() const
{
    return bodyToField(Vector2f(-1.0f, 0.0f));
}

Vector2f Vorant3DBehaviorControl::fieldToBody(const Vector2f& field) const
{
    const float yaw = gDegToRad(torsoYaw());
    return Vector2f(field.x() * gCos(yaw) + field.y() * gSin(yaw), -field.x() * gSin(yaw) + field.y() * gCos(yaw));
}

Vector2f Vorant3DBehaviorControl::bodyToField(const Vector2f& local) const
{
    const float yaw = gDegToRad(torsoYaw());
    return Vector2f(local.x() * gCos(yaw) - local.y() * gSin(yaw), local.x() * gSin(yaw) + local.y() * gCos(yaw));
}

void Vorant3DBehaviorControl::requestWalk(const Vector2f& walkParams, double rotation)
{
    actionRequest.actionID = ActionRequest::ACTION_WALK;
    actionRequest.walkRequest.walkParams = withinGait(keptOffRobots(walkParams));
    actionRequest.walkRequest.rotation = rotation;
}

void Vorant3DBehaviorControl::requestKick()
{
    headMotionRequest.headMotionType = HeadMotionRequest::HM_LOOK_AT_BALL;
    actionRequest.kickParam = 1.0f;
    actionRequest.actionID = ActionRequest::ACTION_KICK;
}

bool Vorant3DBehaviorControl::IsOwnTeam(const Player* player) const
{
    return player != nullptr && player->GetName() == mWorld.getSelf()->GetName();
}

bool Vorant3DBehaviorControl::IsOwnGoalKick() const
{
    const FieldInfo& field = *mWorld.getFieldInfo();
    return (field.mPlayMode == PM_GOAL_KICK_LEFT && field.mTeamIndex == TI_LEFT)
           || (field.mPlayMode == PM_GOAL_KICK_RIGHT && field.mTeamIndex == TI_RIGHT);
}

bool Vorant3DBehaviorControl::IsOpponentGoalKick() const
{
    const FieldInfo& field = *mWorld.getFieldInfo();
    return (field.mPlayMode == PM_GOAL_KICK_LEFT && field.mTeamIndex != TI_LEFT)
           || (field.mPlayMode == PM_GOAL_KICK_RIGHT && field.mTeamIndex != TI_RIGHT);
}

bool Vorant3DBehaviorControl::IsOwnCorner() const
{
    const FieldInfo& field = *mWorld.getFieldInfo();
    return (field.mPlayMode == PM_CORNER_KICK_LEFT && field.mTeamIndex != TI_RIGHT)
           || (field.mPlayMode == PM_CORNER_KICK_RIGHT && field.mTeamIndex != TI_LEFT);
}

float Vorant3DBehaviorControl::CrossingY(const Vector2f& p, const Vector2f& q, float x, float parallel) const
{
    const float halfWidth = mWorld.getFieldInfo()->mFieldWidth / 2.0f;
    return std::clamp(LineCrossingY(p, q, x, parallel), -halfWidth, halfWidth);
}

bool Vorant3DBehaviorControl::ShotOnGoal(const Vector2f& shooter, const Vector2f& ball, float& crossingY) const
{
    const FieldInfo& field = *mWorld.getFieldInfo();
    // A shooter level with the ball or in front of it kicks away from the goal.
    if (!(ball.x() < shooter.x()))
        return false;
    // A line along the goal line never reaches the goal.
    crossingY = CrossingY(shooter, ball, -field.mFieldLength / 2.0f, field.mFieldWidth);
    return gAbs(crossingY) <= field.mGoalWidth / 2.0f;
}

void Vorant3DBehaviorControl::LogNoOpponent()
{
    LogStream& log = Logger()["BehaviorControlLog"];
    const Player* ours = mWorld.getOurTeamNearestToBall();
    const Player* nearest = mWorld.getPlayerNearestToBall();
    log << "Point Is NULL!" << std::endl;
    log << "ourteamnearesttoball: " << (ours ? ours->GetUnum() : 0) << std::endl;
    log << "nearestplayertoball: " << (nearest ? nearest->GetUnum() : 0) << std::endl;
}
