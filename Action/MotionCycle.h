#ifndef ACTION_MOTIONCYCLE_H
#define ACTION_MOTIONCYCLE_H

#include "Utilities/StaticModule.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

#include <cstdint>

// Length of one simulation cycle, seconds.
const float MOTION_CYCLE_SECONDS = 0.02f;

// The own player's cycle counter, by which the motion engines time their phases.
inline int32_t MotionCycleNow()
{
    return StaticModule<WorldModel>::getInstance().getSelf()->CurrentCycle;
}

#endif
