#ifndef BEHAVIORCONTROL_OBSTACLESTEERING_H
#define BEHAVIORCONTROL_OBSTACLESTEERING_H

#include "Math/Vector2f.h"
#include <cstdint>
#include <vector>

// Something to walk round: its centre and how far from it a passing path
// stays. Start, target and obstacles share one frame, whichever it is.
struct SteeringObstacle
{
    Vector2f centre;
    float clearance;
};

// The side on which the walk passes what is in its way.
enum SteeringSide : int32_t
{
    STEER_RIGHT = -1,
    STEER_NONE = 0,
    STEER_LEFT = 1
};

struct Steering
{
    // Where to walk instead of the target.
    Vector2f target;
    // The side passed on (to remember for the next cycle); STEER_NONE when
    // nothing is in the way.
    int32_t side;
};

// How the side is chosen, degrees of bend away from the straight line.
struct SteeringSideChoice
{
    // Once a side is taken, the other must bend less by more than this.
    float hysteresis;
    // A fresh choice passes on the right unless the left bends less by
    // more than this: two robots meeting head-on both keep right.
    float keepRightBand;
};

// One cycle of the walk from start to target. Without an obstacle in the
// way (its clearance reaching the straight line ahead) the target stays.
// Otherwise the walk bends onto the tangent of the first such obstacle's
// clearance circle on one side, farther out while that line runs into the
// next one; the target becomes the point as far away as the target in that
// direction, so the walk keeps its pace. Standing inside a clearance the
// direction turns away from the centre as well. When the target itself
// lies in the clearance of the first obstacle the walk ends at the edge of
// it, on the near side.
Steering SteerAround(const Vector2f& start, const Vector2f& target, const std::vector<SteeringObstacle>& obstacles,
                     int32_t previousSide, const SteeringSideChoice& choice);

// Keeping off robots close by (body frame, x forward, y left, metres per
// step): the part of `step` towards a robot nearer than slowDistance
// shrinks, down to leastTowards (or what it was, if less) at
// crowdDistance; nearer still, a step away of up to awayStep is added.
struct CrowdRule
{
    float crowdDistance;
    float slowDistance;
    float awayStep;
    float leastTowards = 0.0f;
};
Vector2f KeepOffStep(const Vector2f& step, const std::vector<Vector2f>& robots, const CrowdRule& rule);

#endif
