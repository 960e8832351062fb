#ifndef BEHAVIORCONTROL_DEBUGWAYPOINT_H
#define BEHAVIORCONTROL_DEBUGWAYPOINT_H

#include "Math/Vector2f.h"

// A way point sent by the debugging program, and whether the robot has
// passed it.
class DebugWayPoint
{
public:
    explicit DebugWayPoint(const Vector2f& pos) : mPos(pos) {}

    const Vector2f& pos() const { return mPos; }
    bool passed() const { return mPassed; }
    void setPassed(bool passed) { mPassed = passed; }

private:
    Vector2f mPos;
    bool mPassed = false;
};

#endif
