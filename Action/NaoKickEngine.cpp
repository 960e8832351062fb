/*
 * Plays a kick as five key frames that change on elapsed cycles alone, whatever the joints have
 * reached. Each call first lets KickingLeft move the phase on and then turns that phase's goals
 * into joint velocities, so a new frame acts in the cycle it starts. The cycle counts and goals
 * come from one set, read once per process and copied into the engine. The end sets mInit, and the
 * next call starts the kick anew.
 */
#include "Action/NaoKickEngine.h"

#include "Action/JointServo.h"
#include "Action/KickSetChoice.h"
#include "Action/MotionCycle.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"

#include <iostream>

namespace
{
// What each key frame writes to standard output.
const char* const PHASE_MARKS[] = {"Kick2", "Kick3", "Kick4", "Kick5", "Kick6"};

// The set /Vorant/KickEngine/FixedKick/Set names, read on first use and
// kept for the process.
const FixedKickSet& configuredFixedKick()
{
    static const FixedKickSet set = ReadChosenKickSet<FixedKickSet>(
        StaticModule<XMLParser>::getInstance(), "/Vorant/KickEngine/FixedKick/Set", "fixed kick");
    return set;
}
}

NaoKickEngine::NaoKickEngine(const KickEngineInterfaces& interfaces)
    : KickEngine(interfaces), mKickPhase(KICK_LEFT1), mKickType(2), mPhaseStartCycle(0), mInit(true),
      mFinished(false), mSet(configuredFixedKick())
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
        // A phase change sets the start to now, so the next pass finds 0 cycles elapsed and stops
        // there unless that phase's count is 0 or less.
        if (mKickPhase != phase || now - mPhaseStartCycle < mSet.mCycles[phase])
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
    for (int joint = 0; joint < KICK_JOINTS; ++joint)
    {
        // Rows count from 0 and joint numbers from KICK_FIRST_JOINT, hence the offset below.
        const ServoGoal& goal = mSet.mGoals[joint][mKickPhase];
        CalculateVel(KICK_FIRST_JOINT + joint, goal.target, goal.limit);
    }
}

void NaoKickEngine::CalculateVel(int joint, float targetDeg, float gain)
{
    ServoJointWithGain(jointAngles, jointVelocities, joint, targetDeg, gain);
}
