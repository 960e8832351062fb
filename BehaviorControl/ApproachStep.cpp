#include "BehaviorControl/ApproachStep.h"

#include "Math/MathFunctions.h"
#include <algorithm>
#include <cmath>

WalkRequest ApproachStep(const Vector2f& toPlace, float pathLeft, float headingError, const ApproachGains& gains)
{
    WalkRequest walk;
    walk.rotation = std::clamp(gains.turnGain * headingError, -gains.maxTurn, gains.maxTurn);
    const float distance = toPlace.Length();
    if (!(distance > 0.0f))
        return walk;
    const float speed =
        std::sqrt(gains.arrival * gains.arrival + gains.brake * gains.brake * gMax(pathLeft, distance));
    Vector2f step = toPlace * (speed / distance);
    // Shortened as a whole where a component goes beyond what it may, and
    // the more the robot turns: turning hard while stepping far topples it.
    const float sideways = gMin(gains.maxSideways, gains.sidewaysBrake * std::sqrt(gAbs(toPlace.y())));
    const float over = gMax(gAbs(step.x()) / gains.maxForward, sideways > 0.0f ? gAbs(step.y()) / sideways : 0.0f);
    if (over > 1.0f)
        step /= over;
    step *= 1.0f - gains.turnShare * gAbs(static_cast<float>(walk.rotation)) / gains.maxTurn;
    walk.walkParams = Vector2f(step.x(), -step.y());
    return walk;
}
