/*
 * Picks an action each cycle from the ball's place in the body frame and writes it into the
 * inherited actionRequest. Beyond KICK_RANGE a fresh walking step is computed; within it the robot
 * lines up in phases, with mAlignmentPhase carried from one cycle to the next. A finished phase
 * replaces the walk by a stop and then a kick. The report to the debugging program is built after
 * that choice, so it shows the walk request just decided.
 */
#include "BehaviorControl/NaoBehaviorControl.h"

#include "AdvancedAgent/AdvancedAgent.h"
#include "BehaviorControl/RobotStateMessage.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"

namespace
{
WorldModel& world()
{
    return StaticModule<WorldModel>::getInstance();
}

float clamp(float value, float limit)
{
    return gMax(-limit, gMin(limit, value));
}

// Walking to the ball: the step is the ball's position scaled by this gain
// and by how much the ball lies ahead; within HEADING_CONE degrees of the
// heading the robot walks and turns, outside it mostly turns.
const float STEP_GAIN = 0.6f * 1.5f;
const float HEADING_CONE = 40.0f;
// Largest step while lining up (m per step).
const float ALIGN_STEP = 0.005f;
// The ball is kicked this far ahead of the foot (m).
const float BALL_AHEAD_OF_FOOT = 0.01f;
} // namespace

NaoBehaviorControl::NaoBehaviorControl(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces)
    : BehaviorControl(interfaces), mModuleHandler(handler)
{
}

void NaoBehaviorControl::execute()
{
    const Vector3f& ball = world().getBall()->GetBallLocalPos();
    if (ball.xy().Length() <= KICK_RANGE)
    {
        if (ArriveKickPosition())
        {
            // Stop() also writes ACTION_STOP, so the kick has to be set after it; the cleared walk
            // request remains.
            Stop();
            actionRequest.actionID = ActionRequest::ACTION_KICK;
        }
    }
    else
        GoToRelativePoint(ball);
    sendMsg2GuiDebugger();
    // Tested last so that getting up wins over whatever action was chosen above.
    const Self& self = *world().getSelf();
    if (self.onMyback() || self.onMyBelly() || self.onMySide())
        actionRequest.actionID = ActionRequest::ACTION_GETUP;
}

void NaoBehaviorControl::GoToRelativePoint(const Vector3f& rel)
{
    const float angle = gRadToDeg(gArcTan2(rel.y(), rel.x()));
    const float dist = rel.xy().Length();
    LogStream& log = Logger()["ActionLog"];
    log << "distanceToDestination : " << dist << std::endl;
    log << "angleToDestination : " << angle << std::endl;
    const float cap = dist < 0.5f ? 0.9f : 1.0f;
    const float f = gMax(gMin((180.0f - gAbs(angle)) / 180.0f, cap), 0.0f);
    const Vector2f step = rel.xy() * (STEP_GAIN * f);
    actionRequest.actionID = ActionRequest::ACTION_WALK;
    WalkRequest& walk = actionRequest.walkRequest;
    // A ball at (0.6, 0.3) lies 26.6 degrees to the left, so f is 0.85: the forward step comes to
    // 0.092, the sideways one is cut from -0.046 to -0.04 and the turn to 5 degrees.
    if (gAbs(angle) <= HEADING_CONE)
    {
        walk.walkParams = Vector2f(clamp(0.2f * step.x(), 0.12f), clamp(-0.2f * step.y(), 0.04f));
        walk.rotation = clamp(angle, 5.0f);
    }
    else
    {
        // Turn almost on the spot.
        walk.walkParams = Vector2f(clamp(0.2f * step.x(), 0.01f), clamp(-0.2f * step.y(), 0.01f));
        // Beyond the cone the doubled angle is over 80, so the turn is the full 10 degrees and
        // just the side of the ball counts.
        walk.rotation = clamp(2.0f * angle, 10.0f);
    }
}

bool NaoBehaviorControl::ArriveKickPosition()
{
    WorldModel& wm = world();
    const Vector3f& ball = wm.getBall()->GetBallLocalPos();
    const Vector3f& foot = wm.getSelf()->GetLeftFootLocalPosition();
    Vector2f& params = actionRequest.walkRequest.walkParams;
    if (mAlignmentPhase == ALIGN_X)
    {
        // The step already in the request is limited, not computed anew; the other axis is zeroed
        // so that a phase moves along one axis.
        params = Vector2f(clamp(params.x(), ALIGN_STEP), 0.0f);
        if (gAbs(ball.x() - BALL_AHEAD_OF_FOOT - foot.x()) < ALIGNED)
        {
            mAlignmentPhase = ALIGN_Y;
            return true;
        }
        return false;
    }
    params = Vector2f(0.0f, clamp(params.y(), ALIGN_STEP));
    if (gAbs(ball.y() - foot.y()) < ALIGNED)
    {
        mAlignmentPhase = ALIGN_X;
        return true;
    }
    return false;
}

void NaoBehaviorControl::Stop()
{
    actionRequest.walkRequest = WalkRequest();
    actionRequest.actionID = ActionRequest::ACTION_STOP;
}

void NaoBehaviorControl::sendMsg2GuiDebugger()
{
    // Cleared before the connection test, so the flag drops even when no debugger is connected.
    StaticModule<AdvancedAgent>::getInstance().mSendInfo = false;
    if (!RobotStateMessage::DebuggerConnected())
        return;
    const std::string message =
        RobotStateMessage::Build(RobotStateMessage::RSM_BEHAVIOR, world(), &actionRequest.walkRequest, &mPath);
    Logger()["DebugLog"] << "WalkPathPlanningControl::sendMsg2GuiDebugger-->o_msg=" << message << std::endl;
    RobotStateMessage::Send(message);
}
