#include "Action/TorsoTilt.h"

#include "Math/MathFunctions.h"

#include <cmath>

namespace
{
// Share of the accelerometer's up direction taken each cycle (about a
// second's time constant), and only while it measures about gravity.
const float ACCELEROMETER_SHARE = 0.02f;
const float GRAVITY = 9.81f;
const float GRAVITY_TOLERANCE = 0.3f;
// Share of the tilt taken into its slow average each cycle.
const float MEAN_SHARE = 0.02f;
// A longer gap between two updates, seconds, means the torso was not followed.
const float LONGEST_GAP = 0.1f;

bool finite(const Vector3f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
} // namespace

TorsoTilt::TorsoTilt()
{
    Reset();
}

void TorsoTilt::Reset()
{
    mPitch = mRoll = mPitchRate = mRollRate = mMeanPitch = mMeanRoll = 0.0f;
    mUp = Vector3f(0.0f, 0.0f, 1.0f);
    mKnown = false;
    mLastTime = 0.0f;
}

bool TorsoTilt::Interrupted(float simTime) const { return mKnown && simTime - mLastTime > LONGEST_GAP; }

void TorsoTilt::Update(const Vector3f& gyro, const Vector3f& acceleration, float simTime)
{
    if (!finite(gyro) || !finite(acceleration) || !std::isfinite(simTime))
        return;
    const float seconds = simTime - mLastTime;
    mLastTime = simTime;
    const float measured = acceleration.Length();
    const bool gravityOnly = gAbs(measured - GRAVITY) < GRAVITY_TOLERANCE * GRAVITY;
    const bool fresh = !mKnown || seconds <= 0.0f || seconds > LONGEST_GAP;
    if (fresh)
    {
        // Nothing to start from but a reading of gravity alone: until then
        // the torso counts as upright, not as it stood before the gap (a
        // robot lying before its getup would seem to lie still).
        if (!gravityOnly)
        {
            Reset();
            return;
        }
        mUp = acceleration / measured;
        mKnown = true;
    }
    else
    {
        // A vector fixed in the world turns against the torso's turn.
        const Vector3f rates = gyro * gDegToRad(1.0f);
        mUp = mUp - rates.Cross(mUp) * seconds;
        if (gravityOnly)
            mUp = mUp * (1.0f - ACCELEROMETER_SHARE) + (acceleration / measured) * ACCELEROMETER_SHARE;
        mUp.Normalize();
    }
    mPitch = gRadToDeg(gArcTan2(-mUp.y(), mUp.z()));
    mRoll = gRadToDeg(gArcTan2(-mUp.x(), mUp.z()));
    mPitchRate = -gyro.x();
    mRollRate = gyro.y();
    const float share = fresh ? 1.0f : MEAN_SHARE;
    mMeanPitch += share * (mPitch - mMeanPitch);
    mMeanRoll += share * (mRoll - mMeanRoll);
}
