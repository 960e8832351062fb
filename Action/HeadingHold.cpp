/*
 * Integrates the gyro into a torso yaw and steers against its drift while no turn is asked for.
 * Correct integrates before deciding anything, so the heading also follows requested turns. While
 * holding, remember feeds a ring of recent headings whose average is compared with mHeld.
 */
#include "Action/HeadingHold.h"

#include "Math/MathFunctions.h"
#include "RobotModel/Geometry.h"

#include <cmath>

HeadingHold::HeadingHold()
{
    Reset(1);
}

void HeadingHold::Reset(int window)
{
    mOrientation = Matrix();
    mHeading = 0.0f;
    mHeld = 0.0f;
    mHolding = false;
    mWindow = gMax(1, gMin(window, MAX_WINDOW));
    mCount = 0;
    mNext = 0;
}

void HeadingHold::integrate(const Vector3f& gyro, float seconds)
{
    // Rate times time, in radians: 90 degrees per second over 0.02 s is 1.8 degrees, about 0.031.
    const Vector3f turn = gyro * gDegToRad(seconds);
    const float angle = turn.Length();
    // A reading that is not a number is skipped rather than kept forever.
    if (!std::isfinite(angle) || angle <= 0.0f)
        return;
    mOrientation = mOrientation * Rodrigues(turn / angle, angle);
    const Vector3f forward = mOrientation.Column(1);
    const float yaw = gRadToDeg(gArcTan2(-forward.x(), forward.y()));
    // Adding the normalised difference keeps the heading continuous: from 179, a yaw of -179 gives
    // 181.
    mHeading += gNormalizeDeg(yaw - mHeading);
}

void HeadingHold::remember(float heading)
{
    mRecent[mNext] = heading;
    mNext = (mNext + 1) % mWindow;
    mCount = gMin(mCount + 1, mWindow);
}

float HeadingHold::AverageHeading() const
{
    if (mCount == 0)
        return mHeading;
    float sum = 0.0f;
    for (int i = 0; i < mCount; ++i)
        sum += mRecent[i];
    return sum / mCount;
}

double HeadingHold::Correct(double rotation, const Vector3f& gyro, float seconds, float gain, float limit)
{
    integrate(gyro, seconds);
    if (rotation != 0.0 || gain <= 0.0f)
    {
        mHolding = false;
        return rotation;
    }
    if (!mHolding)
    {
        // Averaged from here on: the headings of a turn would drag the average behind.
        mCount = 0;
        mNext = 0;
        mHeld = mHeading;
        mHolding = true;
    }
    remember(mHeading);
    const float error = AverageHeading() - mHeld;
    // With gain 0.5 and limit 3, an error of 2 degrees returns -1, and one of 10 returns -3.
    return gMax(-limit, gMin(limit, -gain * error));
}
