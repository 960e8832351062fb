/*
 * Carries out a goalkeeper's dive or moves the robot into its initial posture, one call per motion
 * cycle. A dive passes through a lift, a throw and a landing that end on elapsed cycles alone:
 * DivingSave moves the phase on first, then the phase's method sets the joint velocities. The lift
 * solves both legs from a table of foot and torso positions for the requested side, whereas the
 * throw and landing use the same key frames for either side. When the action ends, mInit is set,
 * and the next call starts over from the lift.
 */
#include "Action/NaoSpecialAction.h"

#include "Action/JointServo.h"
#include "Action/KeyFrame.h"
#include "Action/MotionCycle.h"
#include "Utilities/Logger.h"

#include <iostream>

namespace
{
// Torso, left-foot and right-foot positions of the lift (metres; x to the
// right, y forward, z up; rotations identity), by dive.
struct LiftPose
{
    SpecialActionRequest::SpecialActionID id;
    Vector3f torso;
    Vector3f leftFoot;
    Vector3f rightFoot;
};
// The foot on the diving side is raised 0.07 m and the torso shifted 0.01 m toward the other one:
// for the left dive the left foot has z 0.07, and the torso x is 0.01, toward the right foot at
// 0.065.
const LiftPose LIFT_POSES[] = {
    {SpecialActionRequest::SA_DIVING_SAVE_LEFT, Vector3f(0.01f, -0.05f, 0.345f), Vector3f(-0.055f, 0.025f, 0.07f),
     Vector3f(0.065f, 0.025f, 0.0f)},
    {SpecialActionRequest::SA_DIVING_SAVE_RIGHT, Vector3f(-0.01f, 0.0f, 0.345f), Vector3f(-0.065f, 0.025f, 0.0f),
     Vector3f(0.055f, 0.025f, 0.07f)},
};
const float LIFT_SECONDS = 0.05f;

// Phases 1 and 2 of the dive.
const int THROW_COLUMN = 0;
const int LAND_COLUMN = 1;
const KeyFrameRow<ServoGoal, 2> DIVE[] = {
    {4, {{0, 40}, {-50, 10}}},   {5, {{0, 40}, {-50, 10}}},   {6, {{0, 20}, {0, 20}}},
    {7, {{0, 20}, {0, 20}}},     {8, {{-20, 40}, {-90, 10}}}, {9, {{-20, 40}, {90, 10}}},
    {10, {{0, 10}, {0, 10}}},    {11, {{0, 10}, {0, 10}}},    {12, {{-90, 45}, {-90, 50}}},
    {13, {{-90, 45}, {-90, 50}}}, {14, {{45, 45}, {45, 90}}},  {15, {{-45, 45}, {-45, 90}}},
    {16, {{45, 45}, {45, 50}}},  {17, {{45, 45}, {45, 50}}},  {18, {{0, 45}, {0, 10}}},
    {19, {{0, 45}, {0, 10}}},    {20, {{0, 10}, {0, 10}}},    {21, {{0, 10}, {0, 10}}},
    {22, {{0, 10}, {0, 10}}},    {23, {{0, 10}, {0, 10}}},
};

// Cycles the lift, the throw and the landing last.
const int32_t PHASE_CYCLES[] = {6, 71, 16};

// The initial posture: arms down (shoulder pitches 4 and 5), every other
// body joint up to 23 straight.
const int LEFT_SHOULDER_PITCH = 4;
const int RIGHT_SHOULDER_PITCH = 5;
const int LAST_BODY_JOINT = 23;
const float INITIAL_ARM_PITCH = -90.0f;
const float INITIAL_LIMIT = 40.0f;
const int32_t INITIAL_POSITION_CYCLES = 10;
}

NaoSpecialAction::NaoSpecialAction(const SpecialActionInterfaces& interfaces)
    : SpecialAction(interfaces), mDivePhase(DIVE_LIFT), mSpecialType(1), mPhaseStartCycle(0), mInit(true),
      mFinished(false), mLegs(jointAngles, jointVelocities)
{
}

bool NaoSpecialAction::executeParameterized()
{
    Logger()["ActionLog"] << "NaoAction ERROR" << std::endl;
    if (mInit)
    {
        mFinished = false;
        Init();
        mInit = false;
    }

    // The initial posture is tested first because Init() enables the dive whatever the request is.
    if (actionRequest.specialActionRequest.specialActionID == SpecialActionRequest::SA_INITIAL_POSITION)
        InitPosition();
    else if (mSpecialType == 0)
    {
        DivingSave();
        switch (mDivePhase)
        {
        case DIVE_LIFT: divingSave1(); break;
        case DIVE_THROW: divingSave2(); break;
        case DIVE_LAND: divingSave3(); break;
        default: break;
        }
    }

    if (mFinished)
    {
        mInit = true;
        return false;
    }
    return true;
}

void NaoSpecialAction::Init()
{
    mFinished = false;
    mDivePhase = DIVE_LIFT;
    mPhaseStartCycle = MotionCycleNow();
    mSpecialType = 0;
}

void NaoSpecialAction::InitPosition()
{
    // The last call sets no velocities; it only reports the end.
    if (MotionCycleNow() - mPhaseStartCycle >= INITIAL_POSITION_CYCLES)
    {
        mFinished = true;
        return;
    }
    // Joints below 4 get no velocity here.
    for (int joint = LEFT_SHOULDER_PITCH; joint <= LAST_BODY_JOINT; ++joint)
    {
        const bool shoulderPitch = joint == LEFT_SHOULDER_PITCH || joint == RIGHT_SHOULDER_PITCH;
        CalculateVel(joint, shoulderPitch ? INITIAL_ARM_PITCH : 0.0f, INITIAL_LIMIT);
    }
}

void NaoSpecialAction::DivingSave()
{
    const int32_t now = MotionCycleNow();
    Logger()["ActionLog"] << "DivingSave: " << now << "  " << mPhaseStartCycle << std::endl;
    // The range check comes before the table lookup that uses the phase as an index. With 6, 71
    // and 16 cycles a dive called every cycle ends 93 cycles after it began.
    if (mDivePhase < DIVE_LIFT || mDivePhase > DIVE_LAND || now - mPhaseStartCycle < PHASE_CYCLES[mDivePhase])
        return;
    if (mDivePhase == DIVE_LAND)
    {
        // The phase stays at the landing, so its key frame is still applied in the call that
        // returns false.
        mFinished = true;
        return;
    }
    ++mDivePhase;
    mPhaseStartCycle = now;
}

void NaoSpecialAction::divingSave1()
{
    std::cout << "divingsave1  " << std::endl;
    const SpecialActionRequest::SpecialActionID id = actionRequest.specialActionRequest.specialActionID;
    Matrix torso, leftFoot, rightFoot;
    Logger()["OutputLog"] << "specialActionType in action: " << id << std::endl;
    for (const LiftPose& pose : LIFT_POSES)
    {
        // A request that matches no entry leaves the three matrices as they were constructed.
        if (pose.id != id)
            continue;
        torso.SetPos(pose.torso);
        leftFoot.SetPos(pose.leftFoot);
        rightFoot.SetPos(pose.rightFoot);
    }
    std::cout << "torsor: " << std::endl
              << torso << "leftfoot: " << std::endl
              << leftFoot << "rightfoot: " << std::endl
              << rightFoot << std::endl;

    // Both ApplyJVel calls work from this solution, so it has to come first.
    mLegs.Solve(torso, leftFoot, rightFoot);
    ApplyJVel(true, LIFT_SECONDS);
    ApplyJVel(false, LIFT_SECONDS);
}

void NaoSpecialAction::divingSave2()
{
    std::cout << "divingsave2" << std::endl;
    playDiveKeyFrame(THROW_COLUMN);
}

void NaoSpecialAction::divingSave3()
{
    std::cout << "divingsave3" << std::endl;
    playDiveKeyFrame(LAND_COLUMN);
}

void NaoSpecialAction::playDiveKeyFrame(int column)
{
    PlayKeyFrame(DIVE, column,
                 [this](int joint, const ServoGoal& goal) { CalculateVel(joint, goal.target, goal.limit); });
}

void NaoSpecialAction::CalculateVel(int joint, float targetDeg, float limitDeg)
{
    ServoJoint(jointAngles, jointVelocities, joint, targetDeg, limitDeg);
}

void NaoSpecialAction::ApplyJVel(bool left, float seconds)
{
    mLegs.ApplyJVel(left, seconds);
}
