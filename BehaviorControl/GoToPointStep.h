#ifndef BEHAVIORCONTROL_GOTOPOINTSTEP_H
#define BEHAVIORCONTROL_GOTOPOINTSTEP_H

#include "Math/Vector2f.h"
#include "Module/WalkRequest.h"

// A destination as the body sees it.
struct DestinationView
{
    float distance;
    // Bearing relative to the torso, degrees.
    float bearing;
    // The bearing folded to the nearer of facing and backing the destination.
    float folded;
    // The destination in body coordinates.
    Vector2f local;
    // Near 1 straight ahead or behind, 0 at the side: sideways steps shrink.
    float factor;
};

// Close to a destination (0.5 m) the sideways factor is capped at 0.9.
float NearDestinationCap(float distance);

// The view of a destination `toDestination` away (field frame) from a torso
// facing `torsoYawDeg`; the distance is taken as at least minDistance.
// Standing on the destination keeps the current heading.
DestinationView ViewOfDestination(const Vector2f& toDestination, float torsoYawDeg, float minDistance);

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
