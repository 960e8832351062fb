#include "Action/MotionTest.h"

#include "Action/JointServo.h"
#include "Action/MotionCycle.h"
#include "Utilities/Logger.h"
#include "Utilities/XMLParser.h"

#include <iostream>

namespace
{
const int FALLEN_CYCLES = 10;

template <class Value>
struct Named
{
    const char* name;
    Value value;
};
const Named<MotionTest::Motion> MOTION_NAMES[] = {
    {"Getup", MotionTest::MOTION_GETUP},
    {"Kick", MotionTest::MOTION_KICK},
    {"SpecialAction", MotionTest::MOTION_SPECIAL_ACTION},
};
const Named<MotionTest::Fall> FALL_NAMES[] = {
    {"Walk", MotionTest::FALL_WALK},
    {"Back", MotionTest::FALL_BACK},
    {"Belly", MotionTest::FALL_BELLY},
};

// Poses that tip the robot over from standing, degrees per joint id (the
// arms keep the walking posture). Backwards: ankles and hips stretch while
// the knees bend, so the hips drop behind the heels. Forwards: the ankles
// lift the heels and the hips fold the torso over the toes.
struct TipGoal
{
    int joint;
    float back;
    float belly;
};
const TipGoal TIP_POSES[] = {
    {4, -90, -90}, {5, -90, -90}, {6, 7, 7},     {7, -7, -7},   {8, -90, -90}, {9, 90, 90},   {10, -35, -35},
    {11, 35, 35},  {12, 0, 0},    {13, 0, 0},    {14, 0, 0},    {15, 0, 0},    {16, -25, 90}, {17, -25, 90},
    {18, -60, 0},  {19, -60, 0},  {20, -45, 60}, {21, -45, 60}, {22, 0, 0},    {23, 0, 0},
};
// Largest error, degrees, the tipping servo acts on: full speed.
const float TIP_LIMIT = 40.0f;

Str& key(const char* name)
{
    return StaticModule<XMLParser>::getInstance().getXMLValue((std::string("/Vorant/MotionTest/") + name).c_str(), 0);
}

// The value named `text` in `names`; false, with a message, when there is none.
template <class Value, std::size_t N>
bool choose(const char* what, const std::string& text, const Named<Value> (&names)[N], Value& value)
{
    for (const Named<Value>& name : names)
    {
        if (text == name.name)
        {
            value = name.value;
            return true;
        }
    }
    std::cerr << "Motion test: unknown " << what << " \"" << text << "\" in /Vorant/MotionTest (";
    for (std::size_t i = 0; i < N; ++i)
        std::cerr << (i == 0 ? "" : i + 1 == N ? " or " : ", ") << names[i].name;
    std::cerr << "); the test is off" << std::endl;
    return false;
}
}

MotionTest::MotionTest()
    : mEnabled(key("Enabled").asBool()), mMotion(MOTION_KICK), mSettleCycles(key("SettleCycles").asInt()),
      mFall(FALL_WALK), mFallStep(key("FallStep").asFloat()), mKickType(key("KickType").asInt()),
      mKickDirection(key("KickDirection").asFloat()), mSpecialActionID(key("SpecialActionID").asInt()),
      mHeadTilt(key("HeadTilt").asFloat()), mStage(STAGE_SETTLE), mStageCycles(0), mTiltedCycles(0)
{
    if (mEnabled)
        mEnabled = choose("motion", key("Motion").asString(), MOTION_NAMES, mMotion)
                   && choose("fall", key("Fall").asString(), FALL_NAMES, mFall);
}

bool MotionTest::Fallen() const
{
    return mTiltedCycles >= FALLEN_CYCLES;
}

bool MotionTest::Apply(ActionRequest& request, HeadMotionRequest& head)
{
    if (!mEnabled || StaticModule<WorldModel>::getInstance().getFieldInfo()->mPlayMode != PM_PLAY_ON)
        return false;
    const Self& self = *StaticModule<WorldModel>::getInstance().getSelf();
    const bool tilted = self.GetAcceleration().z() < FallSettleDetector::LYING_UPWARD_ACCELERATION;
    mTiltedCycles = tilted ? mTiltedCycles + 1 : 0;
    mSettle.Update(self.mGyroAngularVel, self.GetAcceleration());
    if (mMotion == MOTION_GETUP)
        Logger()["ActionLog"] << "Motion test: gyro " << self.mGyroAngularVel << " acceleration "
                              << self.GetAcceleration() << " fall " << mSettle.mState << std::endl;
    head.tilt = mHeadTilt;
    head.pan = 0.0f;
    request.actionID = ActionRequest::ACTION_STAND;
    step(request);
    if (mStage == STAGE_DONE)
    {
        // The engines read these while they run, not only when they start;
        // before the test's motion a running initial posture still needs its own.
        request.kickType = mKickType;
        request.kickDirection = mKickDirection;
        request.kickParam = 1.0f;
        request.specialActionRequest.specialActionID =
            static_cast<SpecialActionRequest::SpecialActionID>(mSpecialActionID);
    }
    ++mStageCycles;
    return true;
}

void MotionTest::enter(Stage stage)
{
    static const char* const NAMES[] = {"settle", "fall", "act", "done"};
    Logger()["ActionLog"] << "Motion test: " << NAMES[stage] << std::endl;
    mStage = stage;
    mStageCycles = 0;
}

void MotionTest::step(ActionRequest& request)
{
    switch (mStage)
    {
    case STAGE_SETTLE:
        if (mStageCycles >= mSettleCycles)
            enter(mMotion == MOTION_GETUP ? STAGE_FALL : STAGE_ACT);
        break;
    case STAGE_FALL:
        if (Fallen())
            enter(STAGE_ACT);
        break;
    default:
        break;
    }

    switch (mStage)
    {
    case STAGE_FALL:
        if (mFall != FALL_WALK)
            break;
        request.actionID = ActionRequest::ACTION_WALK;
        request.walkRequest.walkParams = Vector2f(mFallStep, 0.0f);
        request.walkRequest.rotation = 0.0;
        break;
    case STAGE_ACT:
        if (mMotion == MOTION_GETUP)
        {
            // Asked for whenever the fall has settled; a running getup
            // holds the action state anyway.
            if (mSettle.mState == FallSettleDetector::STATE_SETTLED)
                request.actionID = ActionRequest::ACTION_GETUP;
            break;
        }
        // Asked for once: the engine holds the action state until it ends.
        request.actionID = mMotion == MOTION_KICK ? ActionRequest::ACTION_KICK : ActionRequest::ACTION_SPECIAL_ACTION;
        enter(STAGE_DONE);
        break;
    default:
        break;
    }
}

void MotionTest::Drive(const JointArray& jointAngles, const JointArray& jointVelocities) const
{
    if (!mEnabled || mStage != STAGE_FALL || mFall == FALL_WALK)
        return;
    for (const TipGoal& goal : TIP_POSES)
        ServoJoint(jointAngles, jointVelocities, goal.joint, mFall == FALL_BACK ? goal.back : goal.belly, TIP_LIMIT);
}
