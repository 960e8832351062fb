/*
 * Turns a field point into one walking step: the destination is brought into the torso's frame,
 * scaled down the further it lies to the side, and limited by the caller's gains, with nothing
 * kept between calls.
 */
#include "BehaviorControl/GoToPointStep.h"

#include "RobotModel/Geometry.h"
#include <algorithm>

namespace
{
// Walk parameters per unit of the scaled body-frame step.
const float STEP_TO_WALK = 0.2f;
} // namespace

float NearDestinationCap(float distance)
{
    return distance < 0.5f ? 0.9f : 1.0f;
}

DestinationView ViewOfDestination(const Vector2f& toDestination, float torsoYawDeg, float minDistance)
{
    DestinationView view;
    const float length = toDestination.Length();
    view.distance = gMax(length, minDistance);
    view.bearing = length > 0.0f ? gNormalizeDeg(toDestination.GetAngleDeg() - torsoYawDeg) : 0.0f;
    const Vector3f local = GetVectorFromLengthAndAngle(view.distance, gDegToRad(view.bearing));
    view.local = Vector2f(local.x(), local.y());
    // A bearing of 120 folds to -60 and gives a factor of 30 / 90 = 0.33; local keeps the unfolded
    // bearing, so its x stays negative and the walk goes backwards.
    view.folded = view.bearing > 90.0f ? view.bearing - 180.0f
                                       : (view.bearing < -90.0f ? view.bearing + 180.0f : view.bearing);
    view.factor = std::clamp((90.0f - gAbs(view.folded)) / 90.0f, 0.0f, NearDestinationCap(view.distance));
    return view;
}

WalkRequest GoToPointStep(const Vector2f& ownPos, float torsoYawDeg, const Vector2f& dest, const GoToPointGains& gains)
{
    const DestinationView view = ViewOfDestination(dest - ownPos, torsoYawDeg, 0.0f);
    const Vector2f step = view.local * (gains.stepFactor * view.factor);
    WalkRequest walk;
    // The walk's sideways axis runs against the body's y, hence the minus. The limits must not be
    // negative: std::clamp needs its lower bound no higher than the upper.
    walk.walkParams = Vector2f(std::clamp(STEP_TO_WALK * step.x(), -gains.maxForward, gains.maxForward),
                               std::clamp(-STEP_TO_WALK * step.y(), -gains.maxSideways, gains.maxSideways));
    walk.rotation = std::clamp(view.folded, -gains.maxRotation, gains.maxRotation);
    return walk;
}
