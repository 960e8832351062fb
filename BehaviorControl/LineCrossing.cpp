#include "BehaviorControl/LineCrossing.h"

#include "Math/MathFunctions.h"

namespace
{
// Closer in x than this (metres) two points give no usable slope.
const float SAME_X = 1e-4f;
} // namespace

float LineCrossingY(const Vector2f& p, const Vector2f& q, float x, float parallel)
{
    const float dx = q.x() - p.x();
    if (gAbs(dx) < SAME_X)
        return parallel;
    return p.y() + (x - p.x()) * (q.y() - p.y()) / dx;
}
