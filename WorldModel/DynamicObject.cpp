/*
 * Estimates velocity from the displacement since the position recorded `capacity` calls earlier.
 */
#include "WorldModel/DynamicObject.h"

void DynamicObject::recordPosition(std::size_t capacity, float span)
{
    mPosHistory.push(mPos);
    if (mPosHistory.size() <= capacity)
        return;
    mVel = (mPos - mPosHistory.front()) / span;
    mPosHistory.pop();
}
