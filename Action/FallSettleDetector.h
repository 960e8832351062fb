#ifndef ACTION_FALLSETTLEDETECTOR_H
#define ACTION_FALLSETTLEDETECTOR_H

#include "Math/Vector3f.h"

#include <cstdint>

// Whether a fallen robot has come to rest on the ground, from the gyro and
// the accelerometer alone (localization keeps stale angles while the robot
// lies). The torso lies once it is tilted beyond 60 degrees; the fall has
// settled once, lying, the gyro rates and the change of the accelerometer
// from one cycle to the next have stayed small, and the accelerometer has
// read gravity alone, for a few cycles, or once it has lain for the longest
// wait without settling. A getup started while the
// robot still rolls or bounces fights the motion; one started later loses
// time on the ground. Settled holds until the torso is upright again.
class FallSettleDetector
{
public:
    enum State : int32_t
    {
        STATE_UPRIGHT,
        STATE_FALLING,
        STATE_SETTLED
    };

    struct Limits
    {
        // Largest rate of any gyro axis, degrees per second.
        float gyro;
        // Largest change of any accelerometer axis in one cycle, m/s^2.
        float accelerationChange;
        // Cycles in a row within both limits.
        int32_t cycles;
        // Cycles lying after which the fall counts as settled anyway.
        int32_t longestWait;
    };

    // Gravity along the torso's up axis below this (m/s^2) means a tilt
    // beyond 60 degrees: 9.81 * cos(60).
    static constexpr float LYING_UPWARD_ACCELERATION = 4.9f;

    // Whether the accelerometer reads about gravity alone, within 30 %: a
    // torso in the air (jumping up from a quick rise) reads far less, one
    // hitting the ground far more, and neither says which way is up.
    static bool GravityAlone(const Vector3f& acceleration);

    // Limits from /Vorant/Getup/Settle.
    FallSettleDetector();
    // Whether the behaviour waits for this detector before it asks for the
    // getup (/Vorant/Getup/StartWhenSettled).
    static bool StartWhenSettled();
    explicit FallSettleDetector(const Limits& limits);

    // One cycle's readings: gyro rates in degrees per second, accelerometer
    // in m/s^2 (torso frame, z up). A reading that is not finite counts as
    // motion. Returns the new state.
    State Update(const Vector3f& gyro, const Vector3f& acceleration);

    Limits mLimits;
    State mState;
    // Cycles in a row within the limits, and lying.
    int32_t mStillCycles;
    int32_t mLyingCycles;
    Vector3f mLastAcceleration;
    bool mHasLastAcceleration;
};

#endif
