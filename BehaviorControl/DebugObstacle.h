#ifndef BEHAVIORCONTROL_DEBUGOBSTACLE_H
#define BEHAVIORCONTROL_DEBUGOBSTACLE_H

#include "Math/Vector2f.h"

// A circular obstacle sent by the debugging program (field metres).
class DebugObstacle
{
public:
    DebugObstacle(const Vector2f& pos, float radius) : mPos(pos), mRadius(radius) {}

    const Vector2f& pos() const { return mPos; }
    float radius() const { return mRadius; }

private:
    Vector2f mPos;
    float mRadius;
};

#endif
