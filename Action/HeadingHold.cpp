#include "Action/HeadingHold.h"

#include "Math/MathFunctions.h"

#include <cmath>

HeadingHold::HeadingHold() : mHeading(0.0f), mHeld(0.0f), mHolding(false)
{
}

void HeadingHold::Reset()
{
    mHeading = 0.0f;
    mHeld = 0.0f;
    mHolding = false;
}

double HeadingHold::Correct(double rotation, float yawRate, float seconds, float gain, float limit)
{
    // A reading that is not a number is skipped rather than kept forever.
    const float turned = yawRate * seconds;
    if (std::isfinite(turned))
        mHeading = gNormalizeDeg(mHeading + turned);
    if (rotation != 0.0 || gain <= 0.0f)
    {
        mHolding = false;
        return rotation;
    }
    if (!mHolding)
    {
        mHeld = mHeading;
        mHolding = true;
    }
    const float error = gNormalizeDeg(mHeading - mHeld);
    const float correction = -gain * error;
    return gMax(-limit, gMin(limit, correction));
}
