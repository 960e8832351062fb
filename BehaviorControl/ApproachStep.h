#ifndef BEHAVIORCONTROL_APPROACHSTEP_H
#define BEHAVIORCONTROL_APPROACHSTEP_H

#include "Math/Vector2f.h"
#include "Module/WalkRequest.h"

// How boldly a walk closes on a place where it has to arrive slowly: as
// fast as the walk allows while far, and never faster than it can brake
// from in the way left, so that it arrives at `arrival` speed instead of
// overshooting (the walking engine changes its steps by a millimetre or two
// a cycle only, sideways more slowly than forward).
struct ApproachGains
{
    float maxForward;  // metres per step
    float maxSideways; // metres per step
    float maxTurn;     // degrees per step
    // The step is at most sqrt(arrival^2 + brake^2 * metres left), and its
    // sideways part at most sidewaysBrake * sqrt(metres left to the side).
    float brake;
    float arrival;
    float sidewaysBrake;
    // Degrees of turn per step for each degree off the wanted heading.
    float turnGain;
    // A step turning by maxTurn is this much shorter, one turning less
    // in proportion.
    float turnShare;
};

// One step towards a place `toPlace` away in body coordinates (x forward,
// y left), `pathLeft` metres along the way the walk still goes (at least
// |toPlace|), turning by `headingError` degrees (positive to the left).
// The step points at the place; walk parameters count sideways positive
// to the right.
WalkRequest ApproachStep(const Vector2f& toPlace, float pathLeft, float headingError, const ApproachGains& gains);

#endif
