#ifndef BEHAVIORCONTROL_WALKPATHPLANNINGCONTROL_H
#define BEHAVIORCONTROL_WALKPATHPLANNINGCONTROL_H

#include "BehaviorControl/BehaviorControl.h"
#include "BehaviorControl/DebugMsgParser.h"
#include "BehaviorControl/GoToPointStep.h"
#include "BehaviorControl/PathPlanningTest.h"
#include "Module/ModuleHandler.h"

// The debugging behaviour: follows the commands of the debugging program
// (way points, joystick steps or a destination with obstacles around which
// a path is planned and reported) and reports the robot state every cycle.
class WalkPathPlanningControl : public BehaviorControl
{
public:
    // Way points count as passed within this distance (m).
    static constexpr float WAY_POINT_REACHED = 0.3f;
    static const GoToPointGains GO_TO_POINT_GAINS;

    WalkPathPlanningControl(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces);

    void execute() override;
    std::string GetActionCommand() override { return ""; }

    void parseDebugMsg();
    void GoToPoint(const Vector2f& dest);
    void testWayPoint();
    void testJoyStick();
    void testDestination();
    void sendMsg2GuiDebugger();

    const DebugMsgParser& parser() const { return mDebugMsgParser; }
    const PathPlanningTest& pathPlanning() const { return mPathPlanningTest; }

    // The handler the selector registered with, through which a behaviour
    // can switch the solutions of other modules.
    ModuleHandler& mModuleHandler;

private:
    DebugMsgParser mDebugMsgParser;
    PathPlanningTest mPathPlanningTest;
};

#endif
