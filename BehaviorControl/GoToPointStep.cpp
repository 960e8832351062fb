#include "BehaviorControl/GoToPointStep.h"

namespace
{
float clamp(float value, float limit)
{
    return gMax(-limit, gMin(limit, value));
}

// Close to the destination the step never reaches its full size.
const float NEAR_DISTANCE = 0.5f;
const float NEAR_CAP = 0.9f;
// Walk parameters per unit of the scaled body-frame step.
const float STEP_TO_WALK = 0.2f;
} // namespace

WalkRequest GoToPointStep(const Vector2f& ownPos, float torsoYawDeg, const Vector2f& dest, const GoToPointGains& gains)
{
    const Vector2f toDest = dest - ownPos;
    const float dist = toDest.Length();
    float bearing = gNormalizeDeg(toDest.GetAngleDeg() - torsoYawDeg);
    const Vector2f local(dist * gCos(gDegToRad(bearing)), dist * gSin(gDegToRad(bearing)));
    const float cap = dist < NEAR_DISTANCE ? NEAR_CAP : 1.0f;
    if (bearing > 90.0f)
        bearing -= 180.0f;
    else if (bearing < -90.0f)
        bearing += 180.0f;
    const float f = gMax(gMin((90.0f - gAbs(bearing)) / 90.0f, cap), 0.0f);
    const Vector2f step = local * (gains.stepFactor * f);
    WalkRequest walk;
    walk.walkParams = Vector2f(clamp(STEP_TO_WALK * step.x(), gains.maxForward),
                               clamp(-STEP_TO_WALK * step.y(), gains.maxSideways));
    walk.rotation = clamp(bearing, gains.maxRotation);
    return walk;
}
