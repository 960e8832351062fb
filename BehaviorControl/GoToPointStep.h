#ifndef BEHAVIORCONTROL_GOTOPOINTSTEP_H
#define BEHAVIORCONTROL_GOTOPOINTSTEP_H

#include "Math/Vector2f.h"
#include "Module/WalkRequest.h"

// How boldly a walk towards a field point steps: the step is the
// destination in body coordinates times stepFactor, then limited.
struct GoToPointGains
{
    float stepFactor;
    float maxForward;  // metres per step
    float maxSideways; // metres per step
    float maxRotation; // degrees per step
};

// One walking step from `ownPos` (field), with the torso facing
// `torsoYawDeg`, towards the field point `dest`. A destination behind the
// body is approached walking backwards; the body turns towards the nearer of
// facing or backing it, and the step shrinks the more the destination lies
// to the side and the nearer it is.
WalkRequest GoToPointStep(const Vector2f& ownPos, float torsoYawDeg, const Vector2f& dest, const GoToPointGains& gains);

#endif
