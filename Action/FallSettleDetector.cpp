/*
 * Tells from gyro and accelerometer readings when a fallen robot has come to rest. Each Update
 * compares the reading with the previous one, counts lying and still cycles, and moves the state
 * from upright through falling to settled. It needs one call per cycle, as its limits count calls.
 */
#include "Action/FallSettleDetector.h"

#include "Math/MathFunctions.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"

#include <cmath>
#include <string>

namespace
{
const float GRAVITY = 9.81f;
// Largest part by which the accelerometer may miss gravity and still read gravity alone.
const float GRAVITY_TOLERANCE = 0.3f;

Str& key(const char* name)
{
    return StaticModule<XMLParser>::getInstance().getXMLValue((std::string("/Vorant/Getup/Settle/") + name).c_str(),
                                                              0);
}

bool finite(const Vector3f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

float largestComponent(const Vector3f& v)
{
    return gMax(gAbs(v.x()), gMax(gAbs(v.y()), gAbs(v.z())));
}
} // namespace

FallSettleDetector::FallSettleDetector()
    : FallSettleDetector(Limits{key("Gyro").asFloat(), key("AccelerationChange").asFloat(), key("Cycles").asInt(),
                                key("LongestWait").asInt()})
{
}

bool FallSettleDetector::GravityAlone(const Vector3f& acceleration)
{
    // Uses the length of the vector, so the answer does not depend on how the torso lies. Lengths
    // from about 6.87 to 12.75 m/s^2 pass.
    return gAbs(acceleration.Length() - GRAVITY) <= GRAVITY_TOLERANCE * GRAVITY;
}

bool FallSettleDetector::StartWhenSettled()
{
    return StaticModule<XMLParser>::getInstance().getXMLValue("/Vorant/Getup/StartWhenSettled", 0).asBool();
}

FallSettleDetector::FallSettleDetector(const Limits& limits)
    : mLimits(limits), mState(STATE_UPRIGHT), mStillCycles(0), mLyingCycles(0), mHasLastAcceleration(false)
{
}

FallSettleDetector::State FallSettleDetector::Update(const Vector3f& gyro, const Vector3f& acceleration)
{
    // A broken reading ends the still run but is not stored, so the next good one is compared with
    // the last good one. Nor does it count toward the longest wait.
    if (!finite(gyro) || !finite(acceleration))
    {
        mStillCycles = 0;
        return mState;
    }
    // The first reading has nothing to be compared with and is never still. This must come before
    // mLastAcceleration is overwritten, or the change would be zero.
    const bool still = mHasLastAcceleration && GravityAlone(acceleration) && largestComponent(gyro) <= mLimits.gyro
                       && largestComponent(acceleration - mLastAcceleration) <= mLimits.accelerationChange;
    mLastAcceleration = acceleration;
    mHasLastAcceleration = true;
    if (acceleration.z() >= LYING_UPWARD_ACCELERATION)
    {
        mState = STATE_UPRIGHT;
        mStillCycles = 0;
        mLyingCycles = 0;
        return mState;
    }
    ++mLyingCycles;
    mStillCycles = still ? mStillCycles + 1 : 0;
    // Once settled, later motion changes nothing here; only an upright reading above ends it. With
    // a limit of 5 still cycles, four still, one moving and five still settle at the tenth.
    if (mState != STATE_SETTLED)
        mState = mStillCycles >= mLimits.cycles || mLyingCycles >= mLimits.longestWait ? STATE_SETTLED : STATE_FALLING;
    return mState;
}
