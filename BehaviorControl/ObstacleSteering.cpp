#include "BehaviorControl/ObstacleSteering.h"

#include <algorithm>

namespace
{
// A line this close to the edge of a clearance passes it: the tangent that
// was bent onto does not count as running into the obstacle again.
const float ON_TANGENT = 1e-3f;
// Standing at the very edge of a clearance the walk goes along it; at its
// centre it would go this much further round, away from the centre.
const float INSIDE_EXTRA_TURN = 45.0f;

Vector2f unitAt(float angleDeg)
{
    const float rad = gDegToRad(angleDeg);
    return Vector2f(gCos(rad), gSin(rad));
}

// The nearest obstacle ahead whose clearance the ray from start along
// `direction` (a unit vector) enters within `length`; null when none does.
const SteeringObstacle* firstInTheWay(const Vector2f& start, const Vector2f& direction, float length,
                                      const std::vector<SteeringObstacle>& obstacles)
{
    const SteeringObstacle* first = nullptr;
    float firstAhead = 0.0f;
    for (const SteeringObstacle& obstacle : obstacles)
    {
        const Vector2f toCentre = obstacle.centre - start;
        const float ahead = toCentre.Dot(direction);
        // Behind or beside: walking on takes the robot away from it.
        if (!(ahead > 0.0f))
            continue;
        const Vector2f closest = direction * std::min(ahead, length);
        if (!((toCentre - closest).Length() < obstacle.clearance - ON_TANGENT))
            continue;
        if (first == nullptr || ahead < firstAhead)
        {
            first = &obstacle;
            firstAhead = ahead;
        }
    }
    return first;
}

// The direction (degrees) that passes the obstacle's clearance on `side`.
float passingDirection(const Vector2f& start, const SteeringObstacle& obstacle, int32_t side)
{
    const Vector2f toCentre = obstacle.centre - start;
    const float distance = toCentre.Length();
    const float off = distance > obstacle.clearance
                          ? gRadToDeg(gArcSin(obstacle.clearance / distance))
                          : 90.0f + INSIDE_EXTRA_TURN * (1.0f - distance / obstacle.clearance);
    return gNormalizeDeg(toCentre.GetAngleDeg() + static_cast<float>(side) * off);
}

// The direction passing the first obstacle on `side`, bent further out for
// every obstacle the bent line then runs into.
float detourDirection(const Vector2f& start, float length, const SteeringObstacle& first,
                      const std::vector<SteeringObstacle>& obstacles, int32_t side)
{
    float direction = passingDirection(start, first, side);
    for (std::size_t bends = 0; bends < obstacles.size(); ++bends)
    {
        const SteeringObstacle* next = firstInTheWay(start, unitAt(direction), length, obstacles);
        if (next == nullptr)
            break;
        const float further = passingDirection(start, *next, side);
        // Further out on this side only; never back across the line.
        if (!(static_cast<float>(side) * gNormalizeDeg(further - direction) > 0.0f))
            break;
        direction = further;
    }
    return direction;
}

int32_t chooseSide(float leftBend, float rightBend, int32_t previousSide, const SteeringSideChoice& choice)
{
    if (previousSide == STEER_LEFT)
        return rightBend + choice.hysteresis < leftBend ? STEER_RIGHT : STEER_LEFT;
    if (previousSide == STEER_RIGHT)
        return leftBend + choice.hysteresis < rightBend ? STEER_LEFT : STEER_RIGHT;
    return leftBend + choice.keepRightBand < rightBend ? STEER_LEFT : STEER_RIGHT;
}
} // namespace

Steering SteerAround(const Vector2f& start, const Vector2f& target, const std::vector<SteeringObstacle>& obstacles,
                     int32_t previousSide, const SteeringSideChoice& choice)
{
    const Vector2f path = target - start;
    const float length = path.Length();
    if (!(length > 0.0f))
        return {target, STEER_NONE};
    const SteeringObstacle* first = firstInTheWay(start, path / length, length, obstacles);
    if (first == nullptr)
        return {target, STEER_NONE};

    const Vector2f fromCentre = start - first->centre;
    if ((target - first->centre).Length() < first->clearance)
    {
        // Walking on would end against it: stop at the edge of its clearance.
        const float distance = fromCentre.Length();
        const Vector2f edge = distance > 0.0f ? first->centre + fromCentre * (first->clearance / distance) : start;
        return {edge, previousSide};
    }

    const float straight = path.GetAngleDeg();
    const float left = detourDirection(start, length, *first, obstacles, STEER_LEFT);
    const float right = detourDirection(start, length, *first, obstacles, STEER_RIGHT);
    const int32_t side = chooseSide(gAbs(gNormalizeDeg(left - straight)), gAbs(gNormalizeDeg(right - straight)),
                                    previousSide, choice);
    return {start + unitAt(side == STEER_LEFT ? left : right) * length, side};
}

Vector2f KeepOffStep(const Vector2f& step, const std::vector<Vector2f>& robots, const CrowdRule& rule)
{
    Vector2f kept = step;
    Vector2f away(0.0f, 0.0f);
    const float slowBand = rule.slowDistance - rule.crowdDistance;
    for (const Vector2f& robot : robots)
    {
        const float distance = robot.Length();
        // A robot on the spot gives no direction to keep off in.
        if (!(distance > 0.0f) || !(distance < rule.slowDistance))
            continue;
        const Vector2f towardsRobot = robot / distance;
        const float towards = kept.Dot(towardsRobot);
        const float keep = slowBand > 0.0f ? std::clamp((distance - rule.crowdDistance) / slowBand, 0.0f, 1.0f)
                                           : (distance < rule.crowdDistance ? 0.0f : 1.0f);
        if (towards > 0.0f)
            kept -= towardsRobot * (towards - std::max(towards * keep, std::min(towards, rule.leastTowards)));
        if (distance < rule.crowdDistance)
            away -= towardsRobot * ((rule.crowdDistance - distance) / rule.crowdDistance);
    }
    // Squeezed from all sides alike the robot waits where it is.
    const float push = away.Length();
    if (push > 0.0f)
        kept += away * (rule.awayStep * std::min(push, 1.0f) / push);
    return kept;
}
