/*
 * Tracks how long ago the ball was seen and keeps an octagonal outline around its position.
 * setPos() restarts the count that renew() advances.
 */
#include "WorldModel/Ball.h"

namespace
{
const float AREA_RADIUS = 0.15f;
const int INVALID_AFTER_UNSEEN = 5;

Vector3f octagonPoint(float angleDeg)
{
    const float a = gDegToRad(angleDeg);
    return Vector3f(AREA_RADIUS * gCos(a), AREA_RADIUS * gSin(a), 0.0f);
}
}

// The corners lie 45 degrees apart, relative to the ball's centre.
const Vector3f Ball::DefaultPoint[8] = {octagonPoint(247.5f), octagonPoint(292.5f), octagonPoint(-22.5f),
                                        octagonPoint(22.5f),  octagonPoint(67.5f),  octagonPoint(112.5f),
                                        octagonPoint(157.5f), octagonPoint(202.5f)};

Ball::Ball()
{
    mArea.resize(8);
    updateArea();
}

void Ball::setPos(const Vector3f& pos)
{
    mPos = pos;
    mIsValid = true;
    mUnseenCycles = 0;
    recordPosition(10, 0.6f);
}

void Ball::renew()
{
    // After setPos() five calls raise the count to 5; the sixth marks the ball invalid and clears
    // its history.
    if (mUnseenCycles < INVALID_AFTER_UNSEEN)
        ++mUnseenCycles;
    else
    {
        mIsValid = false;
        clearHistory();
    }
    recordPosition(39, 0.8f);
    updateArea();
}

void Ball::updateArea()
{
    for (int i = 0; i < 8; ++i)
        mArea[i] = DefaultPoint[i] + mPos;
}
