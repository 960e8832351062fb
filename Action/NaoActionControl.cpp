/*
 * Carries out one motion cycle: joint angles are read, one engine fills in joint velocities, and
 * the velocities become the command text. execute() keeps the order Update, DoAction,
 * GeneralActionCommand, reportFall, since each step uses what the one before left behind. The
 * engines work directly on mJointAngles and mJointVelocities, the two buffers handed to them at
 * construction. A state machine picks the engine from mActionState, and mCanSwitch holds that
 * state until the running engine reports that it has ended.
 */
#include "Action/NaoActionControl.h"

#include "Action/JointServo.h"
#include "Action/Precision.h"
#include "Math/MathFunctions.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"

#include <charconv>
#include <cmath>
#include <iostream>

namespace
{
// The torso is the root of the chain and has no joint to command.
const int TORSO_ID = 1;
const int HEAD_PITCH_ID = 2;
const int NECK_YAW_ID = 3;
// Largest head error, degrees, the servo acts on in one cycle.
const float HEAD_SERVO_LIMIT = 40.0f;
// Decimals of a velocity in the command.
const int COMMAND_DECIMALS = 3;
// Standing is walking in place with a tiny forward step.
const float STANDING_FORWARD = 0.01f;

bool isJoint(int id) { return id != TORSO_ID; }

// " velocity" as a stream writes a float by default (six significant
// digits), without the stream's cost in every cycle.
void appendVelocity(std::string& command, float velocity)
{
    char text[32] = {' '};
    // The digits start behind the leading blank, and six significant digits with sign and exponent
    // fit easily in the 31 characters left. to_chars writes no terminating zero, so the append
    // stops at end.ptr.
    const std::to_chars_result end =
        std::to_chars(text + 1, text + sizeof text, static_cast<double>(velocity), std::chars_format::general, 6);
    command.append(text, end.ptr);
}
}

NaoActionControl::NaoActionControl(ModuleHandler& handler, const ActionControlInterfaces& interfaces)
    : ActionControl(interfaces), mModuleHandler(handler), mExecutedAction(ActionRequest::ACTION_STAND),
      mCanSwitch(true), mWalkParam(0.0), mActionState(ACTION_STATE_STAND)
{
    // The arrays must exist before the interfaces below take them, or the engines would be built
    // on empty buffers.
    Init();

    const WalkingEngineInterfaces walkingInterfaces(timeStamp, motionFlag, mExecutedAction, actionInfo,
                                                    mJointAngles, mJointVelocities);
    const MotionEngineInterfaces engineInterfaces(mExecutedAction, mRequest, actionInfo, mJointAngles,
                                                  mJointVelocities);
    mWalkingEngine.reset(new WalkingEngineSelector(handler, SolutionRequest::MODULE_WALKING_ENGINE,
                                                   walkingInterfaces));
    mSpecialActionSelector.reset(new SpecialActionSelector(handler, engineInterfaces));
    mGetupEngineSelector.reset(new GetupEngineSelector(handler, engineInterfaces));
    mKickEngineSelector.reset(new KickEngineSelector(handler, engineInterfaces));
}

NaoActionControl::~NaoActionControl() = default;

void NaoActionControl::Init()
{
    // Ids index the arrays directly up to and including GetJointMax, hence one more entry. The
    // entries start at zero.
    const int size = StaticModule<Nao>::getInstance().GetJointMax() + 1;
    mJointAngles = JointArray(new float[size]());
    mJointVelocities = JointArray(new float[size]());
}

void NaoActionControl::execute()
{
    Update();
    DoAction();
    GeneralActionCommand();
    reportFall();
}

void NaoActionControl::reportFall()
{
    // Reports the action that ran, which can differ from the requested one while an engine is
    // still finishing.
    ActionRequest activity = mRequest;
    activity.actionID = mExecutedAction;
    activity.walkRequest = mWalkRequest;
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    mFallReport.Update(activity, world.getSelf()->GetAcceleration(), world.getFieldInfo()->mGameTime, std::cout);
}

std::string NaoActionControl::GetActionCommand()
{
    return mCommand;
}

void NaoActionControl::Update()
{
    const Nao& nao = StaticModule<Nao>::getInstance();
    const std::shared_ptr<Link[]> links = nao.GetLink();
    if (links)
    {
        for (int id = nao.GetJointMin(); id <= nao.GetJointMax(); ++id)
        {
            if (isJoint(id))
                mJointAngles[id] = links[id].q;
        }
    }
    // Runs even without links, so a joint that nothing drives this cycle is sent 0 and not the
    // velocity of the cycle before.
    for (int id = nao.GetJointMin(); id <= nao.GetJointMax(); ++id)
        mJointVelocities[id] = 0.0f;
}

void NaoActionControl::determineActionControlState()
{
    Logger()["ActionLog"] << "Current Action State :" << mActionState << std::endl;
    // While an engine is busy the new request is passed over here. It is looked at again each
    // cycle, so a request that persists takes effect once the engine has ended.
    if (mActionState != ACTION_STATE_NONE && mCanSwitch)
        setActionControlState();
}

void NaoActionControl::setActionControlState()
{
    Logger()["ActionLog"] << "Action Type :" << mRequest.getActionName() << std::endl;
    const int32_t id = mRequest.actionID;
    // States are numbered one above the action ids, so id 2 becomes state 3, the kick. An id
    // outside the range leaves the state as it was.
    if (id >= ActionRequest::ACTION_STAND && id <= ActionRequest::ACTION_STOP)
        mActionState = id + ACTION_STATE_STAND;
}

void NaoActionControl::walk(const WalkRequest& request, double param, ActionRequest::ActionID executed)
{
    // The engine returns true while it must not be interrupted. The walk parameter it leaves in
    // actionInfo is kept, to be passed back in the next walking cycle.
    mCanSwitch = !mWalkingEngine->executeParameterized(request, param);
    mWalkParam = actionInfo.walkParam;
    mExecutedAction = executed;
}

void NaoActionControl::DoAction()
{
    mRequest = actionRequest;
    mHeadTarget = headMotionRequest;
    mMotionTest.Apply(mRequest, mHeadTarget);

    // Copied whatever the state, so a running walk or stop uses the newest parameters.
    if (mRequest.actionID == ActionRequest::ACTION_WALK)
        mWalkRequest = mRequest.walkRequest;

    // Has to follow the motion test, which may have replaced the request the state is chosen from.
    determineActionControlState();

    // Set before the engine runs, so the walking engine sees the stop in the same cycle.
    if (mActionState != ACTION_STATE_NONE)
        actionInfo.stopWalking = mActionState == ACTION_STATE_STOP;

    switch (mActionState)
    {
    case ACTION_STATE_STAND:
    {
        WalkRequest standing;
        standing.walkParams = Vector2f(STANDING_FORWARD, 0.0f);
        standing.rotation = 0.0;
        walk(standing, 0.0, ActionRequest::ACTION_STAND);
        actionInfo.actionID = ActionRequest::ACTION_STAND;
        break;
    }
    case ACTION_STATE_WALK:
        walk(mWalkRequest, mWalkParam, ActionRequest::ACTION_WALK);
        break;
    // Stopping continues with the last walk request. Its first cycle gets the parameter the walk
    // ended with; later ones start from 0, because the parameter is cleared below in any state but
    // walking.
    case ACTION_STATE_STOP:
        walk(mWalkRequest, mWalkParam, ActionRequest::ACTION_STOP);
        break;
    case ACTION_STATE_KICK:
        mCanSwitch = !mKickEngineSelector->executeParameterized();
        mExecutedAction = ActionRequest::ACTION_KICK;
        break;
    case ACTION_STATE_SPECIAL_ACTION:
        mCanSwitch = !mSpecialActionSelector->executeParameterized();
        mExecutedAction = ActionRequest::ACTION_SPECIAL_ACTION;
        break;
    case ACTION_STATE_GETUP:
        mCanSwitch = !mGetupEngineSelector->executeParameterized();
        mExecutedAction = ActionRequest::ACTION_GETUP;
        break;
    default:
        break;
    }

    // Comes after the switch because it overrides body velocities an engine has just written.
    mMotionTest.Drive(mJointAngles, mJointVelocities);
    if (mActionState != ACTION_STATE_WALK)
        mWalkParam = 0.0;

    // The head is servoed whatever the state, so it keeps following its target during a kick or
    // getup.
    CalculateVel(NECK_YAW_ID, mHeadTarget.pan, HEAD_SERVO_LIMIT);
    Logger()["ActionLog"] << "Nao::NECK: " << gRadToDeg(mJointAngles[NECK_YAW_ID]) << std::endl;
    CalculateVel(HEAD_PITCH_ID, mHeadTarget.tilt, HEAD_SERVO_LIMIT);
    Logger()["ActionLog"] << "Nao::HEAD: " << gRadToDeg(mJointAngles[HEAD_PITCH_ID]) << std::endl;
}

void NaoActionControl::CalculateVel(int id, float targetDeg, float limitDeg)
{
    ServoJoint(mJointAngles, mJointVelocities, id, targetDeg, limitDeg);
}

float NaoActionControl::commandVelocity(int id)
{
    // The check is made on the rounded value, the one that is actually sent.
    const float velocity = Precision(mJointVelocities[id], COMMAND_DECIMALS);
    if (std::isfinite(velocity))
        return velocity;
    Logger()["ActionLog"] << "NaoAction ERROR: (GeneralActionCommand) velocity of joint " << id
                          << " is not finite: " << mJointVelocities[id] << ", sending 0" << std::endl;
    mJointVelocities[id] = 0.0f;
    return 0.0f;
}

void NaoActionControl::GeneralActionCommand()
{
    const Nao& nao = StaticModule<Nao>::getInstance();
    const std::shared_ptr<Link[]> links = nao.GetLink();
    if (!links)
    {
        mCommand.clear();
        return;
    }

    mCommand.clear();
    for (int id = nao.GetJointMin(); id <= nao.GetJointMax(); ++id)
    {
        if (!isJoint(id))
            continue;
        const Link& link = links[id];
        // Twin joints share one effector and are written together by the joint whose twin is its
        // child. If 9 is the child and twin of 8, joint 8 writes "(effector v8 v9)" and joint 9 is
        // skipped here.
        if (link.twin != 0 && link.twin != link.child)
            continue;
        mCommand += '(';
        mCommand += link.effector;
        appendVelocity(mCommand, commandVelocity(id));
        if (link.twin != 0)
            appendVelocity(mCommand, commandVelocity(link.twin));
        mCommand += ')';
    }

    const std::string stars(40, '*');
    Logger()["ActionLog"] << mCommand << std::endl;
    Logger()["ActionLog"] << stars << "the end of send message" << stars << std::endl;
}
