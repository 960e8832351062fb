#ifndef ACTION_NAOACTIONCONTROL_H
#define ACTION_NAOACTIONCONTROL_H

#include "Action/FallReport.h"
#include "Action/MotionTest.h"
#include "Module/ActionControl.h"
#include "Module/GetupEngineSelector.h"
#include "Module/JointArray.h"
#include "Module/KickEngineSelector.h"
#include "Module/ModuleHandler.h"
#include "Module/SpecialActionSelector.h"
#include "Module/WalkingEngineSelector.h"

#include <cstdint>
#include <memory>
#include <string>

// Turns the action request into joint velocities through one of the motion
// engines, servos the head toward the head-motion request and writes all
// velocities as the joint effector commands of the cycle.
class NaoActionControl : public ActionControl
{
public:
    enum ActionState : int32_t
    {
        ACTION_STATE_NONE = 0,
        ACTION_STATE_STAND = 1,
        ACTION_STATE_WALK = 2,
        ACTION_STATE_KICK = 3,
        ACTION_STATE_SPECIAL_ACTION = 4,
        ACTION_STATE_GETUP = 5,
        ACTION_STATE_STOP = 6
    };

    NaoActionControl(ModuleHandler& handler, const ActionControlInterfaces& interfaces);
    // Deleting the engine selectors clears their handler entries.
    ~NaoActionControl() override;

    void execute() override;
    std::string GetActionCommand() override;

    // Current angles from the robot model; all velocities back to 0.
    void Update();
    // Runs the engine of the current state and servos the head.
    void DoAction();
    // Writes the velocities as effector commands into mCommand.
    void GeneralActionCommand();
    // Servo of one joint toward targetDeg with the error clipped to limitDeg.
    void CalculateVel(int id, float targetDeg, float limitDeg);

    ModuleHandler& mModuleHandler;
    ActionRequest::ActionID mExecutedAction;
    bool mCanSwitch;
    double mWalkParam;
    WalkRequest mWalkRequest;
    int32_t mActionState;
    JointArray mJointAngles;
    JointArray mJointVelocities;
    std::string mCommand;
    // What this cycle executes: the behaviour's requests, or the motion
    // test's while it runs. The getup, kick and special-action engines read
    // this request.
    ActionRequest mRequest;
    HeadMotionRequest mHeadTarget;
    MotionTest mMotionTest;
    // Says on the output when the robot has fallen, and doing what.
    FallReport mFallReport;

    std::unique_ptr<WalkingEngineSelector> mWalkingEngine;
    std::unique_ptr<SpecialActionSelector> mSpecialActionSelector;
    std::unique_ptr<GetupEngineSelector> mGetupEngineSelector;
    std::unique_ptr<KickEngineSelector> mKickEngineSelector;

private:
    // Allocates the two joint arrays, one entry per joint id. The engines
    // share these buffers, so this runs once, before they are created.
    void Init();
    void determineActionControlState();
    void setActionControlState();
    // One cycle of the walking engine in the stand, walk or stop state.
    void walk(const WalkRequest& request, double param, ActionRequest::ActionID executed);
    // Velocity of one joint as the command carries it; a value that is not
    // finite is replaced by 0, in the array too, and logged.
    float commandVelocity(int id);
    // Feeds the fall report with what ran this cycle.
    void reportFall();
};

#endif
