#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "Utilities/Logger.h"
#include <cmath>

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
    : BehaviorControl(interfaces), mModuleHandler(handler), mWorld(world)
{
}

// Until the match decisions by role are in place, every player chases the
// ball and kicks it towards the centre of the opponent goal, with the head
// tracking the ball and scanning for it when it is out of sight. The kick is
// the pass-type kick, straight ahead, as KickDecision uses at the goal centre:
// in the real server the robot stays on its feet after it.
void Vorant3DBehaviorControl::execute()
{
    Logger()["BehaviorControlLog"] << "time: " << mWorld.getFieldInfo()->mGameTime << std::endl;
    headMotionRequest.headMotionType = HeadMotionRequest::HM_AUTO_MODE;
    if (!mWorld.SeeBall() && !mWorld.getBall()->isValid())
    {
        // Walking to where the ball was last seen would often lead away
        // from it: stand while the head searches.
        Stand();
        return;
    }
    actionRequest.kickType = ActionRequest::KICK_PASS;
    actionRequest.kickDirection = 0.0f;
    KickTo(mWorld.getFieldInfo()->mOppGoalCenter.xy());
    keepRequestFinite();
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
    const float yaw = gDegToRad(torsoYaw());
    return Vector2f(-gCos(yaw), -gSin(yaw));
}

void Vorant3DBehaviorControl::requestWalk(const Vector2f& walkParams, double rotation)
{
    actionRequest.actionID = ActionRequest::ACTION_WALK;
    actionRequest.walkRequest.walkParams = withinGait(walkParams);
    actionRequest.walkRequest.rotation = rotation;
}

void Vorant3DBehaviorControl::requestKick()
{
    headMotionRequest.headMotionType = HeadMotionRequest::HM_LOOK_AT_BALL;
    actionRequest.kickParam = 1.0f;
    actionRequest.actionID = ActionRequest::ACTION_KICK;
}
