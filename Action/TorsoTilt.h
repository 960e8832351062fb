#ifndef ACTION_TORSOTILT_H
#define ACTION_TORSOTILT_H

#include "Math/Vector3f.h"

// How far the torso leans from upright, from the gyro and the
// accelerometer: each cycle the gyro's rates turn the estimate of the up
// direction (in the torso's frame: x right, y forward, z up), and the
// accelerometer, which shows the up direction while the torso is not
// accelerated, pulls it back by a small share. A slow average of the tilt
// tells the lean the gait walks with from a sway away from it.
class TorsoTilt
{
public:
    TorsoTilt();

    // Upright, nothing known.
    void Reset();
    // One cycle at `simTime` (seconds): `gyro` in degrees per second about
    // the torso's axes, `acceleration` in m/s^2. After a gap of more than a
    // few cycles the estimate starts afresh from the accelerometer.
    void Update(const Vector3f& gyro, const Vector3f& acceleration, float simTime);
    // Whether the estimate has missed more than a few cycles before
    // `simTime`: another engine (a getup, a kick) ran in between.
    bool Interrupted(float simTime) const;

    // Degrees (forward, to the right) and degrees per second.
    float mPitch;
    float mRoll;
    float mPitchRate;
    float mRollRate;
    // The slow average of mPitch and mRoll.
    float mMeanPitch;
    float mMeanRoll;
    // Unit up direction in the torso's frame.
    Vector3f mUp;

private:
    bool mKnown;
    float mLastTime;
};

#endif
