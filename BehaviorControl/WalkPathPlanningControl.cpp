/*
 * Lets a debugger drive the robot: each cycle takes the pending message, turns the command in
 * force into an action request and reports the robot state back. The parser outlives the cycle, so
 * a command stays in force until another message is parsed, and way points already passed stay
 * marked in its list. A fall overrides the command at the end of the cycle.
 */
#include "BehaviorControl/WalkPathPlanningControl.h"

#include "AdvancedAgent/AdvancedAgent.h"
#include "BehaviorControl/RobotStateMessage.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"

namespace
{
LogStream& log()
{
    return Logger()["DebugLog"];
}

WorldModel& world()
{
    return StaticModule<WorldModel>::getInstance();
}

Vector2f ownPosition()
{
    return world().getSelf()->mPos.xy();
}
} // namespace

const GoToPointGains WalkPathPlanningControl::GO_TO_POINT_GAINS = {0.6f, 0.12f, 0.04f, 5.0f};

WalkPathPlanningControl::WalkPathPlanningControl(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces)
    : BehaviorControl(interfaces), mModuleHandler(handler)
{
}

void WalkPathPlanningControl::execute()
{
    log() << "WalkPathPlanningControl::execute" << std::endl;
    AdvancedAgent& advanced = StaticModule<AdvancedAgent>::getInstance();
    // This behaviour reports the robot state itself.
    advanced.mSendInfo = false;
    // Each command is carried out once; taking it keeps a way-point list
    // from being reset every cycle.
    debugMessage = advanced.takeDebuggerMessage();
    parseDebugMsg();
    switch (mDebugMsgParser.cmdType())
    {
    case DebugMsgParser::CT_WAY_POINTS:
        testWayPoint();
        break;
    case DebugMsgParser::CT_JOYSTICK:
        testJoyStick();
        break;
    case DebugMsgParser::CT_DESTINATION:
        testDestination();
        break;
    default:
        break;
    }
    sendMsg2GuiDebugger();
    // Checked after the command has set its action, so a fallen robot gets up whatever was asked.
    // Only the action is replaced; the walk request stays as the command left it.
    const Self& self = *world().getSelf();
    if (self.onMyback() || self.onMyBelly() || self.onMySide())
        actionRequest.actionID = ActionRequest::ACTION_GETUP;
}

void WalkPathPlanningControl::parseDebugMsg()
{
    log() << "DebugMsgParser::parseDebugMsg-->debug_msg=" << debugMessage << std::endl;
    // An empty message must not reach the parser: the cycles between two messages go on with the
    // command parsed last.
    if (!debugMessage.empty())
        mDebugMsgParser.parseDebugMsg(debugMessage);
}

// The step is worked out afresh from the present position and torso yaw, so this has to be called
// every cycle until the robot arrives.
void WalkPathPlanningControl::GoToPoint(const Vector2f& dest)
{
    actionRequest.actionID = ActionRequest::ACTION_WALK;
    actionRequest.walkRequest =
        GoToPointStep(ownPosition(), world().getSelf()->GetTorsoYawAngle(), dest, GO_TO_POINT_GAINS);
}

void WalkPathPlanningControl::testWayPoint()
{
    const Vector2f own = ownPosition();
    // Taken by reference, so that the passed mark lands in the parser's own list and lasts into
    // the next cycles.
    for (DebugWayPoint& point : mDebugMsgParser.wayPointVect())
    {
        if (point.passed())
            continue;
        if ((point.pos() - own).Length() < WAY_POINT_REACHED)
        {
            // Goes on to the next point within the same cycle: with the first of three points
            // passed and the second just reached, the robot is already sent to the third.
            point.setPassed(true);
            continue;
        }
        log() << "WalkPathPlanningControl::testWayPoint-->GoToPoint(" << point.pos() << ")" << std::endl;
        GoToPoint(point.pos());
        return;
    }
    // Past the last way point the robot stops there instead of walking on
    // with its last step.
    actionRequest.actionID = ActionRequest::ACTION_STAND;
    actionRequest.walkRequest = WalkRequest();
}

void WalkPathPlanningControl::testJoyStick()
{
    actionRequest.actionID = ActionRequest::ACTION_WALK;
    actionRequest.walkRequest.walkParams = Vector2f(mDebugMsgParser.joyStickX(), mDebugMsgParser.joyStickY());
    actionRequest.walkRequest.rotation = mDebugMsgParser.joyStickR();
}

void WalkPathPlanningControl::testDestination()
{
    log() << "WalkPathPlanningControl::testDestination" << std::endl;
    // The obstacles go to the path test alone. Its way points are used for the report, while the
    // walk is asked for with the destination itself.
    mPathPlanningTest.startTest(ownPosition(), mDebugMsgParser.destination(), mDebugMsgParser.obstacleVect());
    GoToPoint(mDebugMsgParser.destination());
}

void WalkPathPlanningControl::sendMsg2GuiDebugger()
{
    log() << "WalkPathPlanningControl::sendMsg2GuiDebugger" << std::endl;
    if (!RobotStateMessage::DebuggerConnected())
        return;
    // The command is checked too, since the test may still hold way points from an earlier
    // destination command.
    const bool withPath = mDebugMsgParser.cmdType() == DebugMsgParser::CT_DESTINATION
                          && !mPathPlanningTest.finalWayPoints().empty();
    const std::string message = RobotStateMessage::Build(RobotStateMessage::RSM_DEBUGGING, world(),
                                                         &actionRequest.walkRequest,
                                                         withPath ? &mPathPlanningTest.finalWayPoints() : nullptr);
    log() << "WalkPathPlanningControl::sendMsg2GuiDebugger-->o_msg=" << message << std::endl;
    RobotStateMessage::Send(message);
}
