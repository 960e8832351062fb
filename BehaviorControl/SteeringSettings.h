#ifndef BEHAVIORCONTROL_STEERINGSETTINGS_H
#define BEHAVIORCONTROL_STEERINGSETTINGS_H

#include "BehaviorControl/ObstacleSteering.h"

// How the match behaviour keeps off other robots, from "/Vorant/Steering".
// Distances in metres (steps in metres per step), angles in degrees.
struct SteeringSettings
{
    // Off: walks go straight at their targets (the hull detour of
    // ObstacleAvoidanceTo aside) and nobody keeps off teammates.
    bool enabled = false;
    // The first forward goes for the ball also while an opponent is
    // nearest to it, instead of standing off that opponent.
    bool challenge = false;
    // What a passing walk keeps from the centre of a standing robot, from
    // the middle of a lying one, and from the ball when it is not the target.
    float clearance = 0.0f;
    float fallenClearance = 0.0f;
    float ballClearance = 0.0f;
    // Robots and the ball farther than this do not matter.
    float range = 0.0f;
    SteeringSideChoice side{0.0f, 0.0f};
    CrowdRule crowd{0.0f, 0.0f, 0.0f};
    // How a robot going for the ball closes on an opponent: slowing down
    // to a push of at most leastTowards, without stepping away.
    CrowdRule push{0.0f, 0.0f, 0.0f, 0.0f};

    static SteeringSettings FromConfiguration();
};

#endif
