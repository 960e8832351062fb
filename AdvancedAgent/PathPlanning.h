#ifndef ADVANCEDAGENT_PATHPLANNING_H
#define ADVANCEDAGENT_PATHPLANNING_H

// The potential-field path planner. The standard start-up creates it; the
// match loop does not drive it.
class PathPlanning
{
};

#endif
