#ifndef MODULE_WALKREQUEST_H
#define MODULE_WALKREQUEST_H

#include "Math/Vector2f.h"

// One walking step as the behaviour wants it.
class WalkRequest
{
public:
    // x: forward step, y: sideways step (positive to the robot's right), metres per step.
    Vector2f walkParams;
    // Turn per step in degrees.
    double rotation = 0.0;
};

#endif
