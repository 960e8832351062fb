#ifndef MODULE_WALKPLAN_H
#define MODULE_WALKPLAN_H

#include "Math/Vector2f.h"
#include <vector>

// Where the behaviour walks this cycle, field coordinates: the points it
// means to pass in order, its destination last. Empty while it walks to no
// field point; the agent empties it before each decision.
struct WalkPlan
{
    std::vector<Vector2f> path;
};

#endif
