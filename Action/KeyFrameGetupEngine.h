#ifndef ACTION_KEYFRAMEGETUPENGINE_H
#define ACTION_KEYFRAMEGETUPENGINE_H

#include "Module/GetupEngine.h"

#include <cstdint>

// What the getup engines share: the side the robot lies on and the phase of
// each key-frame sequence, from the belly and from the back. A getup decides
// the side at its first call, then plays its sequence until it ends.
class KeyFrameGetupEngine : public GetupEngine
{
public:
    enum FallType : int32_t
    {
        FALL_BELLY = 0,
        FALL_BACK = 1,
        FALL_SIDE = 2,
        FALL_NONE = 3
    };

    // Phases of the sequence from the belly.
    enum TPhaseForGetUp : int32_t
    {
        GETUP1 = 0,
        GETUP2 = 1,
        GETUP3 = 2,
        GETUP4 = 3,
        GETUP5 = 4,
        GETUP6 = 5,
        GETUP7 = 6
    };

    // Phases of the sequence from the back.
    enum TPhaseForGetUpFromBack : int32_t
    {
        GETUPFB1 = 0,
        GETUPFB2 = 1,
        GETUPFB3 = 2,
        GETUPFB4 = 3,
        GETUPFB5 = 4
    };

    explicit KeyFrameGetupEngine(const GetupEngineInterfaces& interfaces)
        : GetupEngine(interfaces), mFallType(FALL_NONE), mGetUpPhase(GETUP1), mGetUpFromBackPhase(GETUPFB1),
          mPhaseStartCycle(0), mInit(true), mFinished(false)
    {
    }

    // The side the robot lies on: the back or the belly when the gravity
    // along the torso's y axis exceeds 7 m/s^2 (positive on the back), or
    // else when the torso pitch says so; otherwise the side. The pitch comes
    // from localization, which lying on the ground keeps its last upright
    // value or even turns belly into back; the accelerometer needs none.
    static FallType lyingSide();

    int32_t mFallType;
    int32_t mGetUpPhase;
    int32_t mGetUpFromBackPhase;
    // Cycle at which the current phase began.
    int32_t mPhaseStartCycle;
    // Decide the side again at the next call.
    bool mInit;
    // The sequence has ended.
    bool mFinished;
};

#endif
