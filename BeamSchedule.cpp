/*
 * Puts each possible beam through three tests: settled, long enough since the last one, and
 * needed. NewCycle stores the time and remembers a play mode change; Due reads both and, when it
 * agrees, restarts the interval.
 */
#include "BeamSchedule.h"

#include "Math/MathFunctions.h"

namespace
{
// Simulation times are floats: 0.5 s after 273.15 may read as 0.49998 s.
const float TIME_SLACK = 0.005f;
}

void BeamSchedule::NewCycle(float simTime, TPlayMode playMode)
{
    if (!mStarted)
    {
        mStarted = true;
        mStartTime = simTime;
    }
    mTime = simTime;
    if (playMode != mPlayMode)
        mNewPhase = true;
    mPlayMode = playMode;
}

bool BeamSchedule::Due(const Situation& situation)
{
    if (!mStarted || mTime - mStartTime < SETTLE_TIME - TIME_SLACK)
        return false;
    if (mBeamed && mTime - mLastBeamTime < MIN_INTERVAL - TIME_SLACK)
        return false;
    const bool offPose = situation.poseKnown
                         && ((situation.position - situation.target).Length() > MAX_DISTANCE
                             || gAbs(gNormalizeDeg(situation.heading - situation.targetAngle)) > MAX_ANGLE);
    if (!mNewPhase && !offPose && !situation.fallen)
        return false;
    // Cleared only here, so a phase change seen during one of the waits still brings a beam once
    // they are over.
    mNewPhase = false;
    mBeamed = true;
    mLastBeamTime = mTime;
    return true;
}
