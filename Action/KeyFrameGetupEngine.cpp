#include "Action/KeyFrameGetupEngine.h"

#include "Utilities/Logger.h"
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

void KeyFrameGetupEngine::playSequence(const char* bellyTrace, bool sideEnds)
{
    if (mInit)
    {
        Init();
        mInit = false;
    }

    LogStream& log = Logger()["ActionLog"];
    switch (mFallType)
    {
    case FALL_BELLY:
        gettingUp();
        log << bellyTrace << mGetUpPhase << std::endl;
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
        if (sideEnds)
            mFinished = true;
        else
            mInit = true;
        break;
    default:
        break;
    }
}
