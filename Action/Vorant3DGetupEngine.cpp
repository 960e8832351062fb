/*
 * Brings a fallen robot to its feet by playing tables of joint targets, one column per phase. Each
 * call of executeParameterized() follows the belly or the back sequence according to mFallType:
 * advance() moves the phase on once the joints have arrived, and the joints are then driven toward
 * the column of the current phase. mInit asks for a new decision by Init() and mFinished reports
 * that the last phase is done; both carry over between calls. A robot on its side gets a fixed
 * pose and goes through Init() again on the next call.
 */
#include "Action/Vorant3DGetupEngine.h"

#include "Action/JointServo.h"
#include "Action/KeyFrame.h"
#include "Action/MotionCycle.h"
#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"

#include <vector>

namespace
{
typedef Vorant3DGetupEngine E;

// From the belly, phases GETUP1 to GETUP6 (0 to 5).
const KeyFrameRow<ServoGoal, 6> GET_UP[] = {
    {4, {{-120, 90}, {-90, 90}, {-20, 30}, {-20, 33}, {-20, 80}, {-90, 15}}},
    {5, {{-120, 90}, {-90, 90}, {-20, 30}, {-20, 33}, {-20, 80}, {-90, 15}}},
    {6, {{0, 30}, {0, 30}, {0, 40}, {0, 44}, {0, 40}, {7, 30}}},
    {7, {{0, 30}, {0, 30}, {0, 40}, {0, 44}, {0, 40}, {-7, 30}}},
    {8, {{-90, 30}, {-90, 30}, {-90, 40}, {-90, 44}, {-90, 40}, {-90, 30}}},
    {9, {{90, 30}, {90, 30}, {90, 40}, {90, 44}, {90, 40}, {90, 30}}},
    {10, {{-90, 90}, {-90, 90}, {-90, 40}, {-90, 44}, {0, 60}, {-35, 30}}},
    {11, {{90, 90}, {90, 90}, {90, 40}, {90, 44}, {0, 60}, {35, 30}}},
    {12, {{0, 30}, {0, 30}, {-90, 40}, {-80, 44}, {-39, 50}, {0, 20}}},
    {13, {{0, 30}, {0, 30}, {-90, 40}, {-80, 44}, {-39, 50}, {0, 20}}},
    {14, {{0, 30}, {0, 30}, {-22, 40}, {-20, 44}, {0, 60}, {0, 40}}},
    {15, {{0, 30}, {0, 30}, {22, 40}, {20, 44}, {0, 60}, {0, 40}}},
    {16, {{0, 30}, {0, 30}, {100, 50}, {80, 11}, {80, 60}, {37, 50}}},
    {17, {{0, 30}, {0, 30}, {100, 50}, {80, 11}, {80, 60}, {37, 50}}},
    {18, {{0, 30}, {0, 30}, {-130, 50}, {-130, 54}, {-120, 40}, {-64, 40}}},
    {19, {{0, 30}, {0, 30}, {-130, 50}, {-130, 55}, {-120, 40}, {-64, 40}}},
    {20, {{0, 30}, {0, 30}, {12, 40}, {16, 44}, {40, 30}, {36, 40}}},
    {21, {{0, 30}, {0, 30}, {12, 40}, {16, 44}, {40, 30}, {36, 40}}},
    {22, {{0, 30}, {0, 30}, {-3, 40}, {5, 44}, {-8, 10}, {0, 30}}},
    {23, {{0, 30}, {0, 30}, {3, 40}, {-5, 44}, {8, 10}, {0, 30}}},
};

// From the back, phases GETUPFB1 to GETUPFB5 (0 to 4), and the pose on the side.
const int SIDE_COLUMN = 5;
// Each row is a joint number followed by pairs of target and limit in degrees. Where a joint is
// also listed in GET_UP_FROM_BACK_EXITS, a target changed here must be changed there too: the
// phase would otherwise wait for an angle the joint is not driven to, and no time limit ends that
// wait.
const KeyFrameRow<ServoGoal, 6> GET_UP_FROM_BACK[] = {
    {4, {{-90, 120}, {-10, 40}, {0, 120}, {-70, 10}, {-90, 15}, {-120, 40}}},
    {5, {{-90, 120}, {-10, 40}, {0, 120}, {-70, 10}, {-90, 15}, {-120, 40}}},
    {6, {{0, 40}, {0, 40}, {0, 40}, {0, 40}, {7, 30}, {30, 40}}},
    {7, {{0, 40}, {0, 40}, {0, 40}, {0, 40}, {-7, 30}, {-30, 40}}},
    {8, {{-90, 120}, {0, 0}, {0, 0}, {0, 0}, {-90, 30}, {0, 40}}},
    {9, {{90, 120}, {0, 0}, {0, 0}, {0, 0}, {90, 30}, {0, 40}}},
    {10, {{0, 10}, {0, 40}, {0, 40}, {-35, 40}, {-35, 30}, {0, 40}}},
    {11, {{0, 40}, {0, 40}, {0, 40}, {35, 40}, {35, 30}, {0, 40}}},
    {12, {{0, 40}, {0, 40}, {-90, 40}, {-30, 40}, {0, 20}, {0, 40}}},
    {13, {{0, 40}, {0, 40}, {-90, 40}, {-30, 40}, {0, 20}, {0, 40}}},
    {14, {{0, 40}, {0, 40}, {-10, 20}, {0, 10}, {0, 40}, {0, 40}}},
    {15, {{0, 40}, {0, 40}, {10, 20}, {0, 10}, {0, 40}, {0, 40}}},
    {16, {{0, 40}, {100, 80}, {100, 80}, {27, 30}, {37, 50}, {0, 40}}},
    {17, {{0, 40}, {100, 80}, {100, 80}, {27, 30}, {37, 50}, {0, 40}}},
    {18, {{0, 40}, {0, 40}, {-120, 40}, {-74, 50}, {-64, 40}, {0, 40}}},
    {19, {{0, 40}, {0, 40}, {-120, 40}, {-74, 50}, {-64, 40}, {0, 40}}},
    {20, {{0, 40}, {0, 40}, {-12, 20}, {35, 10}, {36, 10}, {0, 40}}},
    {21, {{0, 40}, {0, 40}, {-12, 20}, {35, 10}, {36, 10}, {0, 40}}},
    {22, {{0, 40}, {9, 40}, {22, 44}, {2, 40}, {0, 30}, {0, 40}}},
    {23, {{0, 40}, {-9, 40}, {-22, 44}, {-2, 40}, {0, 30}, {0, 40}}},
};

// A joint a phase waits for: within 0.1 degree of `angle`, or above it.
struct JointCondition
{
    // Index into the joint angles, the same number that opens a key frame row.
    int joint;
    float angle;
    // Replaces the tolerance by a strict lower bound. Joint 16 uses it in the second phase from
    // the back: passing 93 is enough on the way to 100, a target the next phase keeps.
    bool above;
};
const float REACHED_TOLERANCE = 0.1f;

// What each phase waits for, by phase; the last phase ends the sequence.
const std::vector<std::vector<JointCondition>> GET_UP_EXITS = {
    {{4, -120, false}, {12, 0, false}, {14, 0, false}, {16, 0, false}, {18, 0, false}, {8, -90, false},
     {6, 0, false}},
    {{4, -90, false}, {10, -90, false}},
    {{4, -20, false}, {10, -90, false}, {12, -90, false}, {14, -22, false}, {18, -130, false}, {16, 100, false},
     {20, 12, false}, {22, -3, false}},
    {{16, 80, false}, {12, -80, false}, {14, -20, false}},
    {{20, 40, false}, {18, -120, false}, {16, 80, false}, {14, 0, false}, {12, -39, false}},
    {{16, 37, false}, {18, -64, false}},
};
// One list per phase. advance() takes the number of lists as the number of phases, here five, so
// the phase stops at 4 and does not run into SIDE_COLUMN. Only even-numbered joints are listed;
// the odd ones get equal or mirrored targets but are not waited for.
const std::vector<std::vector<JointCondition>> GET_UP_FROM_BACK_EXITS = {
    {{4, -90, false}, {12, 0, false}, {14, 0, false}, {16, 0, false}, {18, 0, false}, {20, 0, false},
     {22, 0, false}},
    {{16, 93, true}, {4, -10, false}},
    {{12, -90, false}, {14, -10, false}, {16, 100, false}, {18, -120, false}, {20, -12, false}, {22, 22, false}},
    {{4, -70, false}, {12, -30, false}, {16, 27, false}, {18, -74, false}, {20, 35, false}},
    {{16, 37, false}, {18, -64, false}, {20, 36, false}},
};

bool met(const JointCondition& condition, const JointArray& jointAngles)
{
    const float angle = gRadToDeg(jointAngles[condition.joint]);
    if (condition.above)
        return angle > condition.angle;
    return gAbs(angle - condition.angle) < REACHED_TOLERANCE;
}

// Moves `phase` on through every phase whose joints are all where it wants
// them; leaving the last phase ends the sequence.
void advance(const std::vector<std::vector<JointCondition>>& exits, int32_t& phase, int32_t& phaseStartCycle,
             bool& finished, const JointArray& jointAngles)
{
    const int32_t last = static_cast<int32_t>(exits.size()) - 1;
    while (phase >= 0 && phase <= last)
    {
        // A single joint short of its angle ends the call. The angles do not change within the
        // loop, so the first two belly phases, which want joint 4 at -120 and then at -90, cannot
        // both be left in one call.
        for (const JointCondition& condition : exits[phase])
        {
            if (!met(condition, jointAngles))
                return;
        }
        phaseStartCycle = MotionCycleNow();
        if (phase == last)
        {
            // The phase keeps its last index instead of stepping past the table, so the key frame
            // played later in this cycle still has a column.
            finished = true;
            return;
        }
        ++phase;
    }
}
}

Vorant3DGetupEngine::Vorant3DGetupEngine(const GetupEngineInterfaces& interfaces) : KeyFrameGetupEngine(interfaces)
{
}

bool Vorant3DGetupEngine::executeParameterized()
{
    // Set further down after a finished getup and while the robot lies on its side, so the next
    // call decides afresh how it lies.
    if (mInit)
    {
        Init();
        mInit = false;
    }

    LogStream& log = Logger()["ActionLog"];
    switch (mFallType)
    {
    case FALL_BELLY:
        // Transition first, key frame second: a phase reached in this cycle is already played in
        // it.
        gettingUp();
        log << " GetUp Phase" << mGetUpPhase << std::endl;
        playGetUpKeyFrame();
        break;
    case FALL_BACK:
        log << " GetUpFromBack Phase" << mGetUpFromBackPhase << std::endl;
        gettingUpFromBack();
        playGetUpFromBackKeyFrame();
        break;
    case FALL_SIDE:
        log << "On my Side!!!!" << std::endl;
        adjustment();
        // Without this the side pose would be held on, even after the robot had rolled onto its
        // belly or back.
        mInit = true;
        break;
    default:
        break;
    }

    if (!mFinished)
        return true;
    // The next call then starts a new getup from the first phase.
    mInit = true;
    return false;
}

void Vorant3DGetupEngine::Init()
{
    // Both counters restart because the side is not yet known at this point.
    mGetUpPhase = GETUP1;
    mGetUpFromBackPhase = GETUPFB1;
    mPhaseStartCycle = MotionCycleNow();
    mFallType = lyingSide();
    if (mFallType == FALL_SIDE)
        Logger()["ActionLog"] << "On my Side ,Waitting!!!" << std::endl;
}

void Vorant3DGetupEngine::gettingUp()
{
    Logger()["ActionLog"] << "GettingUp: " << MotionCycleNow() << "  " << mPhaseStartCycle << std::endl;
    advance(GET_UP_EXITS, mGetUpPhase, mPhaseStartCycle, mFinished, jointAngles);
}

void Vorant3DGetupEngine::gettingUpFromBack()
{
    Logger()["ActionLog"] << "GettingUpFromBack: " << MotionCycleNow() << "  " << mPhaseStartCycle << std::endl;
    advance(GET_UP_FROM_BACK_EXITS, mGetUpFromBackPhase, mPhaseStartCycle, mFinished, jointAngles);
}

void Vorant3DGetupEngine::playGetUpKeyFrame()
{
    // A finished run leaves mFinished true; playing the first phase clears it, so
    // executeParameterized() keeps returning true until the last phase is left.
    if (mGetUpPhase == GETUP1)
        mFinished = false;
    PlayKeyFrame(GET_UP, mGetUpPhase,
                 [this](int joint, const ServoGoal& goal) { CalculateVel(joint, goal.target, goal.limit); });
}

void Vorant3DGetupEngine::playGetUpFromBackKeyFrame()
{
    // The column after GETUPFB5 holds the side pose and must not be played as part of the
    // sequence.
    if (mGetUpFromBackPhase > GETUPFB5)
        return;
    if (mGetUpFromBackPhase == GETUPFB1)
        mFinished = false;
    PlayKeyFrame(GET_UP_FROM_BACK, mGetUpFromBackPhase,
                 [this](int joint, const ServoGoal& goal) { CalculateVel(joint, goal.target, goal.limit); });
}

void Vorant3DGetupEngine::adjustment()
{
    // Borrows the sixth column of the back table; no phase counter or exit condition takes part.
    PlayKeyFrame(GET_UP_FROM_BACK, SIDE_COLUMN,
                 [this](int joint, const ServoGoal& goal) { CalculateVel(joint, goal.target, goal.limit); });
}

void Vorant3DGetupEngine::CalculateVel(int joint, float targetDeg, float limitDeg)
{
    ServoJointAmplified(jointAngles, jointVelocities, joint, targetDeg, limitDeg);
}
