#include "Action/NaoKickEngine.h"

#include "Action/JointServo.h"
#include "Action/KeyFrame.h"
#include "Action/MotionCycle.h"
#include "Utilities/Logger.h"

#include <iostream>

namespace
{
// Cells are target (degrees) and servo gain; phases KICK_LEFT1 to KICK_LEFT5.
const KeyFrameRow<ServoGoal, 5> KICK_LEFT[] = {
    {4, {{-120, 3}, {-120, 1}, {-120, 1}, {-120, 1}, {-120, 1}}},
    {5, {{-120, 3}, {-120, 1}, {-120, 1}, {-120, 1}, {-120, 1}}},
    {6, {{20, 3}, {20, 1}, {20, 1}, {20, 1}, {20, 1}}},
    {7, {{-10, 3}, {-10, 1}, {-10, 1}, {-10, 1}, {-10, 1}}},
    {8, {{-80, 3}, {-80, 1}, {-80, 1}, {-80, 1}, {-80, 1}}},
    {9, {{80, 3}, {80, 1}, {80, 1}, {80, 1}, {80, 1}}},
    {10, {{-80, 3}, {-80, 1}, {-80, 1}, {-80, 1}, {-80, 1}}},
    {11, {{80, 3}, {80, 1}, {80, 1}, {80, 1}, {80, 1}}},
    {12, {{0, 3}, {0, 2}, {0, 2}, {0, 6}, {0, 2}}},
    {13, {{0, 3}, {0, 2}, {0, 2}, {0, 4}, {0, 4}}},
    {14, {{0, 3}, {20, 2}, {10, 0}, {-9, 4}, {-9, 0}}},
    {15, {{0, 3}, {19, 2}, {9, 0}, {9, 0}, {9, 0}}},
    {16, {{32, 3}, {6, 4}, {35, 4}, {5, 6}, {80, 8}}},
    {17, {{32, 3}, {5, 6}, {5, 6}, {5, 9}, {-30, 6}}},
    {18, {{-61, 3}, {-10, 4}, {-80, 4}, {-70, 4}, {10, 8}}},
    {19, {{-61, 3}, {-9, 5}, {-9, 5}, {-9, 8}, {-10, 0}}},
    {20, {{32, 3}, {6, 4}, {35, 4}, {45, 7}, {-20, 9}}},
    {21, {{32, 3}, {5, 5}, {5, 4}, {5, 4}, {5, 0}}},
    {22, {{0, 3}, {-20, 2}, {-10, 0}, {5, 6}, {1, 0}}},
    {23, {{0, 3}, {-19, 3}, {-10, 0}, {-10, 0}, {-10, 0}}},
};

// Cycles each phase lasts; the kick ends when the last has passed.
const int32_t PHASE_CYCLES[] = {15, 15, 15, 10, 3};
// What each key frame writes to standard output.
const char* const PHASE_MARKS[] = {"Kick2", "Kick3", "Kick4", "Kick5", "Kick6"};
}

NaoKickEngine::NaoKickEngine(const KickEngineInterfaces& interfaces)
    : KickEngine(interfaces), mKickPhase(KICK_LEFT1), mKickType(2), mPhaseStartCycle(0), mInit(true),
      mFinished(false)
{
}

bool NaoKickEngine::executeParameterized()
{
    if (mInit)
    {
        Init();
        mInit = false;
    }
    if (mKickType == KICK_TYPE_LEFT)
    {
        KickingLeft();
        Logger()["ActionLog"] << " KickLeft Phase" << mKickPhase << std::endl;
        playKickLeftKeyFrame();
    }
    if (mFinished)
    {
        mInit = true;
        return false;
    }
    return true;
}

void NaoKickEngine::Init()
{
    mKickPhase = KICK_LEFT1;
    mPhaseStartCycle = MotionCycleNow();
    mKickType = KICK_TYPE_LEFT;
}

void NaoKickEngine::KickingLeft()
{
    const int32_t now = MotionCycleNow();
    Logger()["ActionLog"] << "KickLeft: " << now << "  " << mPhaseStartCycle << std::endl;
    for (int32_t phase = KICK_LEFT1; phase <= KICK_LEFT5; ++phase)
    {
        if (mKickPhase != phase || now - mPhaseStartCycle < PHASE_CYCLES[phase])
            continue;
        mPhaseStartCycle = now;
        if (phase == KICK_LEFT5)
            mFinished = true;
        else
            mKickPhase = phase + 1;
    }
}

void NaoKickEngine::playKickLeftKeyFrame()
{
    if (mKickPhase < KICK_LEFT1 || mKickPhase > KICK_LEFT5)
        return;
    if (mKickPhase == KICK_LEFT1)
        mFinished = false;
    std::cout << PHASE_MARKS[mKickPhase] << std::endl;
    PlayKeyFrame(KICK_LEFT, mKickPhase,
                 [this](int joint, const ServoGoal& goal) { CalculateVel(joint, goal.target, goal.limit); });
}

void NaoKickEngine::CalculateVel(int joint, float targetDeg, float gain)
{
    ServoJointWithGain(jointAngles, jointVelocities, joint, targetDeg, gain);
}
