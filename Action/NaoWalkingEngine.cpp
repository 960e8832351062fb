/*
 * Walks by turning a requested step into hip and foot poses, solving these for leg angles and
 * setting joint velocities that close the gap. In a normal cycle the request is shaped, smoothed
 * and scaled into the trajectory's parameters; Walking or Stop then moves the phase on, and the
 * phase's method poses the legs for its time. Phases run from prepare over a first step to
 * repeated normal steps, then a last step and a halt. A guard fed by torso tilt and sole load can
 * replace all this with a crouch. Steps share mStepCycle, mStepCount for the support foot, and
 * mGain for the speed.
 */
#include "Action/NaoWalkingEngine.h"

#include "Action/JointServo.h"
#include "Math/MathFunctions.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

#include <cmath>
#include <iostream>

namespace
{
const float CYCLE_TIME = 0.02f;
// Slack on the ends of the step time ranges.
const float TIME_TOLERANCE = 0.00001f;

// Gains (time constants, seconds) by which angle errors are divided.
const float PREPARE_GAIN = 0.2f;
// Gains divide the error, so a smaller one is faster: 0.1 rad off gives 0.5 rad/s with
// PREPARE_GAIN and about 1.7 rad/s with this one.
const float LANDING_GAIN = 0.06f;

// Per-cycle limits of the request smoothing.
const float MAX_FORWARD_CHANGE = 0.0015f;
const float MAX_LATERAL_CHANGE = 0.001f;
// A double because approach() takes one type for all three arguments and the rotation is a double.
const double MAX_ROTATION_CHANGE = 5.0;

// Longest gap between two cycles the heading hold integrates the gyro over,
// seconds: a longer one means the robot was not walking in between.
const float LONGEST_GYRO_GAP = 0.1f;

// The prepare pose counts as reached when both knees are this close, degrees.
const float PREPARE_KNEE_TOLERANCE = 1.5f;

// The fall guard drives the legs into its crouch this fast (seconds), and
// lets go once the torso has stood this many cycles within half its tilt.
const float GUARD_GAIN = 0.04f;
const int32_t GUARD_STEADY_CYCLES = 10;
// Steps at least this long (metres) the way the torso leans catch the lean.
const float STEP_WITH_THE_LEAN = 0.01f;

const int LEFT_LEG[6] = {12, 14, 16, 18, 20, 22};
const int RIGHT_LEG[6] = {13, 15, 17, 19, 21, 23};
const int LEFT_KNEE = 18;
const int RIGHT_KNEE = 19;
const int LEFT_HIP_ROLL = 14;
const int RIGHT_HIP_ROLL = 15;
const int LEFT_ANKLE_PITCH = 20;
const int RIGHT_ANKLE_PITCH = 21;
const int LEFT_ANKLE_ROLL = 22;
const int RIGHT_ANKLE_ROLL = 23;

enum ArmJoint
{
    LEFT_SHOULDER_PITCH = 4,
    RIGHT_SHOULDER_PITCH = 5,
    LEFT_SHOULDER_ROLL = 6,
    RIGHT_SHOULDER_ROLL = 7,
    LEFT_ELBOW_YAW = 8,
    RIGHT_ELBOW_YAW = 9,
    LEFT_ELBOW_ROLL = 10,
    RIGHT_ELBOW_ROLL = 11
};

const int GOALIE_UNUM = 1;

// Standing, every gait set holds the posture of the first gait: the getups,
// kicks and dives start from it and end in it. A walk moves into its set's
// posture in its prepare phase and leaves it once it stands again.
const GaitParameters STANDING_POSTURE;

// The gait set the configuration chooses for the robot's type, read on first
// use and kept for the whole process, so every engine walks with it. A set
// with a wrong value is reported and replaced by the default gait.
const GaitParameters& configuredGait()
{
    // Runs once per process, at the first call, so the robot's type and number must be known in
    // the world model by then.
    static const GaitParameters gait = [] {
        const Self& self = *StaticModule<WorldModel>::getInstance().getSelf();
        const bool goalie = self.GetUnum() == GOALIE_UNUM;
        XMLParser& parser = StaticModule<XMLParser>::getInstance();
        const std::string key = "/Vorant/WalkingEngine/GaitSet/Type" + std::to_string(self.mNaoType);
        const std::string set = parser.getXMLValue(key.c_str(), 0).asString();
        GaitParameters read;
        std::string error;
        if (!read.Read(parser, set, goalie, error))
        {
            std::cerr << "(Walk) ERROR: gait set " << set << ": " << error << "; walking with the default gait"
                      << std::endl;
            read = GaitParameters();
            if (set != GaitParameters::DEFAULT_SET && !read.Read(parser, GaitParameters::DEFAULT_SET, goalie, error))
                std::cerr << "(Walk) ERROR: gait set " << GaitParameters::DEFAULT_SET << ": " << error << std::endl;
        }
        Logger()["MainLog"] << "WalkingEngineParam Set Finished!" << read.mWalkingSlowGain << "\t" << read.mTc
                            << std::endl;
        Logger()["MainLog"] << "Gait set of robot type " << self.mNaoType << ": " << set << std::endl;
        return read;
    }();
    return gait;
}

// `current` moved toward `target` by at most `limit`.
template <typename T> T approach(T current, T target, T limit)
{
    const T difference = target - current;
    // Landing exactly on the target avoids swinging around it. From 0.010 to 0.014 with limit
    // 0.0015 the values are 0.0115, 0.013 and then 0.014, as the remaining 0.001 is within the
    // limit.
    if (gAbs(difference) <= limit)
        return target;
    return current + gSign(difference) * limit;
}

bool withinStep(float t, float start, float end)
{
    // Step times are cycle counts times 0.02, so rounding may put the last one just past the end;
    // without the slack that pose would be dropped.
    return t >= start - TIME_TOLERANCE && t <= end + TIME_TOLERANCE;
}
}

// mLastCycle starts at -2 so that even cycle 0 counts as coming after a gap. mNeedInit makes the
// first call run Init(), which replaces the mWalkingSlowGain and mTc given here.
NaoWalkingEngine::NaoWalkingEngine(const WalkingEngineInterfaces& interfaces)
    : WalkingEngine(interfaces), mRobot(StaticModule<Nao>::getInstance()), mPhase(PHASE_PREPARE),
      mPhaseStartCycle(0), mStepCycle(0), mStepTime(0.0), mStepCount(0), mIKFailed(false), mSwingLeftFirst(true),
      mGain(0.1f), mWalkingSlowGain(0.08f), mTc(0.16f), mNeedInit(true), mStopped(false), mRotation(0.0),
      mForwardLength(0.0f), mGaitChosen(false), mLastSimTime(0.0f), mLastCycle(-2), mWindingDown(false), mStanding(true),
      mGuarding(false), mSteadyCycles(0)
{
}

void NaoWalkingEngine::UseGait(const GaitParameters& gait)
{
    mGait = gait;
    mGaitChosen = true;
}

int32_t NaoWalkingEngine::now()
{
    return StaticModule<WorldModel>::getInstance().getSelf()->CurrentCycle;
}

int32_t NaoWalkingEngine::cycles(float seconds)
{
    // Rounds instead of truncating: 0.16 / 0.02 may come out just under 8 in floating point and
    // would otherwise become 7 cycles.
    return static_cast<int32_t>(std::lround(seconds / CYCLE_TIME));
}

bool NaoWalkingEngine::executeParameterized(const WalkRequest& request, double)
{
    // Back after a getup or a kick: the steps walked before it are over.
    const int32_t cycle = now();
    if (cycle != mLastCycle + 1)
        mWalkParams = Vector3f();
    mLastCycle = cycle;
    // Asked to stand or stop while taking longer steps than the gait stops
    // from at once: walk on, slowing down, until the steps are short enough.
    const bool leaving = actionInfo.stopWalking || executedAction != ActionRequest::ACTION_WALK;
    // Uses the step of the previous cycle, since ChangeWalkParams runs later; after a gap it is
    // the zero step set above.
    mWindingDown = leaving && mWalkParams.Length() > mGait.mStopStep;
    mStanding = executedAction == ActionRequest::ACTION_STAND && !mWindingDown;
    // Stays requested in every cycle without a walk, so Init() keeps putting the phase back to
    // prepare and no step sequence builds up.
    if (executedAction != ActionRequest::ACTION_WALK && !mWindingDown)
        mNeedInit = true;
    if (mNeedInit)
    {
        Init();
        mNeedInit = false;
    }
    const Self& self = *StaticModule<WorldModel>::getInstance().getSelf();
    const float simTime = StaticModule<WorldModel>::getInstance().getMySimTime();
    // A guard raised before another engine took over (the fall a getup has
    // ended) is over: bracing now would topple the robot that just stood up.
    if (mTilt.Interrupted(simTime))
        mGuarding = false;
    mTilt.Update(self.mGyroAngularVel, self.GetAcceleration(), simTime);
    mSoles.Update(self.mLFCenter, self.mLFForce, self.mRFCenter, self.mRFForce, self.mNaoType, mGait.mSoleEdge);
    // Judged on the readings just taken. A raised guard ends the cycle early: the request is
    // neither shaped nor smoothed, and only the crouch and the arms set velocities.
    if (guarding())
    {
        Brace();
        SwingArms();
        return false;
    }

    // stepEnds() judges by the trajectory and step cycle of the previous cycle, so this must come
    // before ChangeWalkParams replaces the parameters. Winding down puts an empty request in place
    // of the one asked for.
    const WalkRequest& shaped =
        mShaper.Update(mWindingDown ? WalkRequest() : request, stepEnds(), stepCorrection(), mGait);
    smoothActionRequest(shaped, mSmoothedRequest);
    Logger()["ActionLog"] << "ChangeWalkParams: " << std::endl;
    ChangeWalkParams(gaitStep(mSmoothedRequest));
    GeneralTrajectory();
    StaticModule<WorldModel>::getInstance().getSelf()->SetWalkingDsForLocalize(mWalkParams, mRotation);

    // Moves the phase on before the switch below plays it. While winding down, a stop request
    // still goes to Walking().
    if (actionInfo.stopWalking && !mWindingDown)
        Stop();
    else
        Walking();

    switch (mPhase)
    {
    case PHASE_PREPARE: Prepare(); break;
    case PHASE_FIRST_STEP: FirstStep(); break;
    case PHASE_NORMAL_STEP: NormalStep(); break;
    case PHASE_LAST_STEP: LastStep(); break;
    case PHASE_STOPPED: Stop(); break;
    default: break;
    }

    SwingArms();
    return false;
}

void NaoWalkingEngine::Init()
{
    mPhase = PHASE_PREPARE;
    mStepCycle = 0;
    mPhaseStartCycle = now();
    mSwingLeftFirst = true;
    mStepCount = 0;
    mIKFailed = false;
    mSmoothedRequest = WalkRequest();
    mShaper.Reset();
    mWalkParams = Vector3f();
    // Keeps the first gaitStep from integrating the gyro over the time before this walk.
    mLastSimTime = StaticModule<WorldModel>::getInstance().getMySimTime();

    if (!mGaitChosen)
        UseGait(configuredGait());
    mWalkingSlowGain = mGait.mWalkingSlowGain;
    mTc = mGait.mTc;
    // The heading is averaged over a gait cycle: a step of each foot.
    mHeadingHold.Reset(2 * cycles(mTc));
}

void NaoWalkingEngine::smoothActionRequest(const WalkRequest& request, WalkRequest& smoothed)
{
    // At 0.0015 per cycle a forward step of 0.06 builds up from rest in 40 cycles, or 0.8 s.
    smoothed.walkParams.x() = approach(smoothed.walkParams.x(), request.walkParams.x(), MAX_FORWARD_CHANGE);
    smoothed.walkParams.y() = approach(smoothed.walkParams.y(), request.walkParams.y(), MAX_LATERAL_CHANGE);
    smoothed.rotation = approach(smoothed.rotation, request.rotation, MAX_ROTATION_CHANGE);
}

WalkRequest NaoWalkingEngine::gaitStep(const WalkRequest& smoothed)
{
    const float simTime = StaticModule<WorldModel>::getInstance().getMySimTime();
    // A clock that went back gives 0 rather than a negative time, and a gap over LONGEST_GYRO_GAP
    // is passed on as 0 below too.
    const float seconds = gMax(0.0f, simTime - mLastSimTime);
    mLastSimTime = simTime;
    const Vector3f& gyro = StaticModule<WorldModel>::getInstance().getSelf()->mGyroAngularVel;

    WalkRequest step;
    step.walkParams = Vector2f(smoothed.walkParams.x() * mGait.mForwardScale,
                               smoothed.walkParams.y() * mGait.mLateralScale);
    step.rotation = mHeadingHold.Correct(smoothed.rotation * mGait.mTurnScale, gyro,
                                         seconds <= LONGEST_GYRO_GAP ? seconds : 0.0f, mGait.mHeadingGain,
                                         mGait.mHeadingLimit);
    return step;
}

void NaoWalkingEngine::ChangeWalkParams(WalkRequest request)
{
    const float forward = request.walkParams.x();
    const float lateral = request.walkParams.y();
    // The axes change places: a request has x forward and y sideways, while mWalkParams has x
    // sideways and y forward, and the trajectory parameters below start in that order too.
    mWalkParams = Vector3f(lateral, forward, 0.0f);
    mRotation = request.rotation;
    mForwardLength = gAbs(forward);
    const GaitParameters& posture = mStanding ? STANDING_POSTURE : mGait;
    const float hipHeight = mGuarding ? mGait.mGuardHipHeight : posture.mHipHeight;

    Logger()["ActionLog"] << "walkParamsX: " << lateral << " walkParamsY: " << forward << "walkParamsR" << mRotation
                          << std::endl;

    // SetParams gets a bare array, so the order and the count must stay. Times are given as
    // fractions of the step time: a ratio of 0.25 with 0.16 s means 0.04 s.
    const float params[10] = {lateral,
                              forward,
                              mTc,
                              mGait.mDoubleSupportRatio * mTc,
                              mGait.mHighestAnkleRatio * mTc,
                              mGait.mHipStartRatio * mForwardLength,
                              mGait.mHipEndRatio * mForwardLength,
                              hipHeight,
                              mGait.mAnkleLift,
                              static_cast<float>(mRotation)};
    mTrajectory.SetParams(params);
    mTrajectory.SetTurnSpread(mGait.mTurnSpread);
    mTrajectory.SetPosture(posture.mTorsoPitch, posture.mFootOffset);
}

void NaoWalkingEngine::GeneralTrajectory()
{
    if (!mTrajectory.General())
        std::cerr << "(Walk) ERROR: Trajectory general failed.\n";
}

void NaoWalkingEngine::Walking()
{
    // Set again each cycle, because Prepare() and LastStep() overwrite it for their own phases
    // later in the cycle.
    mGain = mWalkingSlowGain;
    if (mPhase == PHASE_PREPARE && IsPrepareDone())
    {
        mPhase = PHASE_FIRST_STEP;
        mPhaseStartCycle = now();
        mStepCycle = 0;
    }
    if ((mPhase == PHASE_FIRST_STEP && IsFirstStepDone()) || (mPhase == PHASE_NORMAL_STEP && IsNormalStepDone()))
    {
        mPhase = PHASE_NORMAL_STEP;
        mPhaseStartCycle = now();
        // A normal step counts from one step time to two. With 8 cycles to a step it plays 8 to
        // 15, and the check for 2 * 8 - 1 = 15 in the next call starts the following step at 8
        // again.
        mStepCycle = cycles(mTrajectory.GetTc());
        ++mStepCount;
    }
    Logger()["ActionLog"] << "Ds: " << mTrajectory.GetDs() << std::endl;
}

void NaoWalkingEngine::Stop()
{
    mGain = mWalkingSlowGain;
    if (mPhase == PHASE_PREPARE && IsPrepareDone())
    {
        mPhase = PHASE_STOPPED;
        // mStopped is not set yet here; the switch in executeParameterized calls Stop() again in
        // the same cycle, and that call sets it.
        return;
    }
    if ((mPhase == PHASE_FIRST_STEP && IsFirstStepDone()) || (mPhase == PHASE_NORMAL_STEP && IsNormalStepDone()))
    {
        mPhase = PHASE_LAST_STEP;
        mPhaseStartCycle = now();
        mStepCycle = 0;
        ++mStepCount;
    }
    if (mPhase == PHASE_LAST_STEP && IsLastStepDone())
    {
        mPhase = PHASE_STOPPED;
        mPhaseStartCycle = now();
        mStepCycle = 0;
    }
    if (mPhase == PHASE_STOPPED)
        mStopped = true;
}

void NaoWalkingEngine::Prepare()
{
    mStopped = false;
    mGain = PREPARE_GAIN;
    mTrajectory.GetStartTrajectoryMatrix(0.0f, mHipMatrix, mSupportMatrix, mSwingMatrix, true);
    ApplyTrajectory(true);
}

void NaoWalkingEngine::FirstStep()
{
    mStepCycle = now() - mPhaseStartCycle;
    mStepTime = mStepCycle * CYCLE_TIME;
    const float t = static_cast<float>(mStepTime);
    const bool leftSupport = !mSwingLeftFirst;
    if (withinStep(t, 0.0f, mTrajectory.GetTs()) &&
        mTrajectory.GetStartTrajectoryMatrix(t, mHipMatrix, mSupportMatrix, mSwingMatrix, leftSupport))
        ApplyTrajectory(leftSupport);
}

void NaoWalkingEngine::NormalStep()
{
    const float tc = mTrajectory.GetTc();
    mStepCycle = cycles(tc) + now() - mPhaseStartCycle;
    mStepTime = mStepCycle * CYCLE_TIME;
    const float t = static_cast<float>(mStepTime);
    const bool leftSupport = IsLeftFootHold();
    if (withinStep(t, tc, 2.0f * tc) &&
        mTrajectory.GetTrajectoryMatrix(t, mHipMatrix, mSupportMatrix, mSwingMatrix, leftSupport))
        ApplyTrajectory(leftSupport);
}

void NaoWalkingEngine::LastStep()
{
    mStepCycle = now() - mPhaseStartCycle;
    mStepTime = mStepCycle * CYCLE_TIME;
    const float t = static_cast<float>(mStepTime);
    const float td = mTrajectory.GetTd();
    const bool leftSupport = IsLeftFootHold();
    bool posed;
    if (t <= td)
    {
        // Double support at the start of a step on the new support foot.
        posed = mTrajectory.GetTrajectoryMatrix(mTrajectory.GetTc() + t, mHipMatrix, mSupportMatrix, mSwingMatrix,
                                                leftSupport);
    }
    else
    {
        mGain = LANDING_GAIN;
        const float endTime = t - td;
        posed = withinStep(endTime, 0.0f, mTrajectory.GetTe()) &&
                mTrajectory.GetEndTrajectoryMatrix(endTime, mHipMatrix, mSupportMatrix, mSwingMatrix, leftSupport);
    }
    if (posed)
        ApplyTrajectory(leftSupport);
}

bool NaoWalkingEngine::IsPrepareDone()
{
    Matrix hip, support, swing;
    mTrajectory.GetStartTrajectoryMatrix(0.0f, hip, support, swing, true);
    if (!mRobot.IK_leg(hip, support, true))
        return false;
    // Read before the other leg is solved, since the next solve may replace the shared result.
    const float leftKnee = mRobot.GetIKJointAngle()[LEFT_KNEE];
    if (!mRobot.IK_leg(hip, swing, false))
        return false;
    const float rightKnee = mRobot.GetIKJointAngle()[RIGHT_KNEE];
    // Comparisons with a non-finite angle are false: not done.
    return gAbs(gRadToDeg(leftKnee - jointAngles[LEFT_KNEE])) < PREPARE_KNEE_TOLERANCE &&
           gAbs(gRadToDeg(rightKnee - jointAngles[RIGHT_KNEE])) < PREPARE_KNEE_TOLERANCE;
}

bool NaoWalkingEngine::IsFirstStepDone() const
{
    return mStepCycle >= cycles(mTrajectory.GetTs());
}

bool NaoWalkingEngine::IsNormalStepDone() const
{
    return mStepCycle >= 2 * cycles(mTrajectory.GetTc()) - 1;
}

bool NaoWalkingEngine::IsLastStepDone() const
{
    return mStepCycle >= cycles(mTrajectory.GetTd() + mTrajectory.GetTe());
}

bool NaoWalkingEngine::IsLeftFootHold() const
{
    // The count is 0 in the first step, which stands on the right foot, so odd counts mean left;
    // each finished step adds one and swaps the feet.
    return mStepCount % 2 != 0;
}

bool NaoWalkingEngine::driveLeg(const Matrix& foot, bool left)
{
    // ApplyJVel reads the result of the latest solve, so it has to follow the solve for the same
    // leg directly.
    return mRobot.IK_leg(mHipMatrix, foot, left) && ApplyJVel(left);
}

void NaoWalkingEngine::ApplyTrajectory(bool leftSupport)
{
    // The swing leg is driven only if the support leg could be; a support leg that fails leaves
    // both without new velocities.
    mIKFailed = !(driveLeg(mSupportMatrix, leftSupport) && driveLeg(mSwingMatrix, !leftSupport));
}

bool NaoWalkingEngine::ApplyJVel(bool left)
{
    const int* joints = left ? LEFT_LEG : RIGHT_LEG;
    const std::shared_ptr<float[]> solved = mRobot.GetIKJointAngle();
    // All six angles are checked before the first velocity is written, so a leg moves as a whole
    // or not at all.
    for (int i = 0; i < 6; ++i)
    {
        if (!std::isfinite(solved[joints[i]]))
        {
            Logger()["ActionLog"] << "(Walk) ERROR: inverse kinematics gave joint " << joints[i]
                                  << " no finite angle; the " << (left ? "left" : "right") << " leg stays still"
                                  << std::endl;
            return false;
        }
    }
    for (int i = 0; i < 6; ++i)
    {
        const float target = solved[joints[i]] + gDegToRad(balanceOffset(joints[i]));
        jointVelocities[joints[i]] = (target - jointAngles[joints[i]]) / mGain;
    }
    return true;
}

void NaoWalkingEngine::SwingArms()
{
    const float swingLimit = 20.0f;
    float leftPitch = -90.0f, rightPitch = -90.0f;
    float leftRoll = 7.0f, rightRoll = -7.0f;
    float leftElbowRoll = -35.0f, rightElbowRoll = 35.0f;
    float pitchLimit = 80.0f;

    if (mPhase == PHASE_NORMAL_STEP)
    {
        const float tc = mTrajectory.GetTc();
        const float s = (mStepCycle * CYCLE_TIME - tc) / tc;
        // s runs from 0 toward 1 over the step and a from -40 to 40. On the left foot the left
        // shoulder goes from -130 to -50 and the right one from -50 to -130; the change of sign on
        // the right foot makes the next step begin where this one ended.
        float a = 80.0f * s - 40.0f;
        if (!IsLeftFootHold())
            a = -a;
        leftPitch = a - 90.0f;
        rightPitch = -90.0f - a;
        leftRoll = 7.0f - 7.0f * s;
        rightRoll = -7.0f - 7.0f * s;
        leftElbowRoll = -35.0f - (20.0f * s - 10.0f);
        rightElbowRoll = 35.0f - (20.0f * s - 10.0f);
        pitchLimit = swingLimit;
    }

    CalculateVel(LEFT_SHOULDER_PITCH, leftPitch, pitchLimit);
    CalculateVel(RIGHT_SHOULDER_PITCH, rightPitch, pitchLimit);
    CalculateVel(LEFT_SHOULDER_ROLL, leftRoll, swingLimit);
    CalculateVel(RIGHT_SHOULDER_ROLL, rightRoll, swingLimit);
    CalculateVel(LEFT_ELBOW_YAW, -90.0f, swingLimit);
    CalculateVel(RIGHT_ELBOW_YAW, 90.0f, swingLimit);
    CalculateVel(LEFT_ELBOW_ROLL, leftElbowRoll, swingLimit);
    CalculateVel(RIGHT_ELBOW_ROLL, rightElbowRoll, swingLimit);
}

void NaoWalkingEngine::CalculateVel(int id, float targetDeg, float limitDeg)
{
    ServoJoint(jointAngles, jointVelocities, id, targetDeg, limitDeg);
}

// True in the cycle in which Walking() or Stop() will leave the phase, as it uses the same checks.
// The last step and the halt give false, as no further step follows them.
bool NaoWalkingEngine::stepEnds()
{
    switch (mPhase)
    {
    case PHASE_PREPARE: return IsPrepareDone();
    case PHASE_FIRST_STEP: return IsFirstStepDone();
    case PHASE_NORMAL_STEP: return IsNormalStepDone();
    default: return false;
    }
}

// Degrees added to the solved angle in proportion to how fast the torso tips; pitch acts on the
// ankles, roll on ankles and hips, and the other joints get 0.
float NaoWalkingEngine::balanceOffset(int id) const
{
    switch (id)
    {
    case LEFT_ANKLE_PITCH:
    case RIGHT_ANKLE_PITCH: return mGait.mAnklePitchGain * mTilt.mPitchRate;
    case LEFT_ANKLE_ROLL:
    case RIGHT_ANKLE_ROLL: return mGait.mAnkleRollGain * mTilt.mRollRate;
    case LEFT_HIP_ROLL:
    case RIGHT_HIP_ROLL: return mGait.mHipRollGain * mTilt.mRollRate;
    default: return 0.0f;
    }
}

Vector2f NaoWalkingEngine::stepCorrection() const
{
    // Only the lean beyond mMeanPitch and mMeanRoll counts, so a lean the gait holds steadily does
    // not change the steps.
    return Vector2f(mGait.mStepPitchGain * (mTilt.mPitch - mTilt.mMeanPitch),
                    mGait.mStepRollGain * (mTilt.mRoll - mTilt.mMeanRoll));
}

bool NaoWalkingEngine::guarding()
{
    if (mGait.mGuardTilt <= 0.0f)
        return false;
    const float tilt = gMax(gAbs(mTilt.mPitch), gAbs(mTilt.mRoll));
    // Raising and lowering use different limits, so the guard does not flicker. With mGuardTilt at
    // 20 it rises above 20 and drops after 10 cycles below 10; cycles in between neither count nor
    // clear the count.
    if (tilt > mGait.mGuardTilt || leaningOverTheEdge())
    {
        mGuarding = true;
        mSteadyCycles = 0;
    }
    else if (mGuarding && tilt < 0.5f * mGait.mGuardTilt && ++mSteadyCycles >= GUARD_STEADY_CYCLES)
    {
        // Walking resumes from the prepare pose.
        mGuarding = false;
        // Also restarts the clock and the smoothing, so no smoothed request from before the crouch
        // carries over.
        Init();
    }
    return mGuarding;
}

bool NaoWalkingEngine::leaningOverTheEdge() const
{
    if (mGait.mGuardLean <= 0.0f)
        return false;
    // A lean the way the walk steps is its own: the next steps catch it.
    const auto over = [this](float lean, int edge, float step) {
        // Multiplying by edge lets one test serve both directions: a lean of -6 over edge -1
        // counts as 6. With edge 0 the test fails at once.
        return edge != 0 && lean * edge > mGait.mGuardLean && step * edge < STEP_WITH_THE_LEAN;
    };
    return over(mTilt.mPitch - mTilt.mMeanPitch, mSoles.mPitchEdge, mWalkParams.y()) ||
           over(mTilt.mRoll - mTilt.mMeanRoll, mSoles.mRollEdge, mWalkParams.x());
}

void NaoWalkingEngine::Brace()
{
    mPhase = PHASE_PREPARE;
    mWalkParams = Vector3f();
    ChangeWalkParams(WalkRequest());
    GeneralTrajectory();
    // Must be set before ApplyTrajectory, whose velocities divide by it; Walking() and Stop(),
    // which set the gain otherwise, are not called in a guarded cycle.
    mGain = GUARD_GAIN;
    mTrajectory.GetStartTrajectoryMatrix(0.0f, mHipMatrix, mSupportMatrix, mSwingMatrix, true);
    ApplyTrajectory(true);
}
