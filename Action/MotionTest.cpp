#include "Action/MotionTest.h"

#include "Action/MotionCycle.h"
#include "Utilities/Logger.h"
#include "Utilities/XMLParser.h"

#include <iostream>

namespace
{
// Gravity along the torso's up axis below this (m/s^2) means a tilt beyond
// 60 degrees: 9.81 * cos(60).
const float FALLEN_UPWARD_ACCELERATION = 4.9f;
const int FALLEN_CYCLES = 10;

struct MotionName
{
    const char* name;
    MotionTest::Motion motion;
};
const MotionName MOTION_NAMES[] = {
    {"Getup", MotionTest::MOTION_GETUP},
    {"Kick", MotionTest::MOTION_KICK},
    {"SpecialAction", MotionTest::MOTION_SPECIAL_ACTION},
};

Str& key(const char* name)
{
    return StaticModule<XMLParser>::getInstance().getXMLValue((std::string("/Vorant/MotionTest/") + name).c_str(), 0);
}
}

MotionTest::MotionTest()
    : mEnabled(key("Enabled").asBool()), mMotion(MOTION_KICK), mSettleCycles(key("SettleCycles").asInt()),
      mFallStep(key("FallStep").asFloat()), mKickType(key("KickType").asInt()),
      mKickDirection(key("KickDirection").asFloat()), mSpecialActionID(key("SpecialActionID").asInt()),
      mHeadTilt(key("HeadTilt").asFloat()), mStage(STAGE_SETTLE), mStageCycles(0), mTiltedCycles(0)
{
    if (!mEnabled)
        return;
    const std::string motion = key("Motion").asString();
    for (const MotionName& name : MOTION_NAMES)
    {
        if (motion == name.name)
        {
            mMotion = name.motion;
            return;
        }
    }
    std::cerr << "Motion test: unknown motion \"" << motion
              << "\" in /Vorant/MotionTest/Motion (Getup, Kick or SpecialAction); the test is off" << std::endl;
    mEnabled = false;
}

bool MotionTest::Fallen() const
{
    return mTiltedCycles >= FALLEN_CYCLES;
}

bool MotionTest::Apply(ActionRequest& request, HeadMotionRequest& head)
{
    if (!mEnabled || StaticModule<WorldModel>::getInstance().getFieldInfo()->mPlayMode != PM_PLAY_ON)
        return false;
    const bool tilted =
        StaticModule<WorldModel>::getInstance().getSelf()->GetAcceleration().z() < FALLEN_UPWARD_ACCELERATION;
    mTiltedCycles = tilted ? mTiltedCycles + 1 : 0;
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
    static const char* const NAMES[] = {"settle", "fall", "lie", "act", "done"};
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
            enter(STAGE_LIE);
        break;
    case STAGE_LIE:
        if (mStageCycles >= mSettleCycles)
            enter(STAGE_ACT);
        break;
    default:
        break;
    }

    switch (mStage)
    {
    case STAGE_FALL:
        request.actionID = ActionRequest::ACTION_WALK;
        request.walkRequest.walkParams = Vector2f(mFallStep, 0.0f);
        request.walkRequest.rotation = 0.0;
        break;
    case STAGE_ACT:
        if (mMotion == MOTION_GETUP)
        {
            // Asked for whenever the robot lies; a running getup holds the
            // action state anyway.
            if (Fallen())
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
