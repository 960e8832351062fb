#include "Action/KeyFrameGetupEngine.h"

#include "Utilities/StaticModule.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Acceleration (m/s^2) along the torso's y axis beyond which the robot lies
// on its back (positive) or belly (negative), whatever its pitch says.
const float LYING_ACCELERATION = 7.0f;
}

KeyFrameGetupEngine::FallType KeyFrameGetupEngine::lyingSide()
{
    const Self& me = *StaticModule<WorldModel>::getInstance().getSelf();
    const float lateral = me.GetAcceleration().y();
    if (lateral > LYING_ACCELERATION)
        return FALL_BACK;
    if (lateral < -LYING_ACCELERATION)
        return FALL_BELLY;
    if (me.onMyback())
        return FALL_BACK;
    if (me.onMyBelly())
        return FALL_BELLY;
    return FALL_SIDE;
}
