#ifndef BEHAVIORCONTROL_SHOOTINGRANGE_H
#define BEHAVIORCONTROL_SHOOTINGRANGE_H

#include "Math/Vector2f.h"

// Where the first forward shoots from, from "/Vorant/Shooting": the ball
// between `nearest` and `reach` metres from the opponent goal centre (the
// reach of the robot type's kick, which differs between the types), at
// least `deepest` metres before the goal line, and the goal mouth seen from
// the ball at least `opening` degrees wide (so that a ball deep beside the
// goal is not shot at the post). A forward already shooting goes on up to
// `reachMargin` beyond the reach (the distance it sees wavers).
struct ShootingRange
{
    float nearest = 0.0f;
    float reach = 0.0f;
    float deepest = 0.0f;
    float opening = 0.0f;
    float reachMargin = 0.0f;

    // `ball` in the field frame of the own team (the opponent goal line at
    // x = halfLength), `ballToGoal` the ball's distance to the goal centre;
    // `shooting`: the forward shot in the last cycle.
    bool Allows(const Vector2f& ball, float ballToGoal, float halfLength, float goalWidth, bool shooting) const;

    // The range of a forward of NAO body type `robotType`.
    static ShootingRange FromConfiguration(int robotType);
};

#endif
