#include "BehaviorControl/KickingSpot.h"

#include "Math/MathFunctions.h"

namespace
{
// From the middle of a foot's body to its front edge (the toe's for the
// toe model: the edge lies 0.11 m ahead of the ankle for every robot type,
// the middle 0.03 m).
const float MIDDLE_TO_FRONT = 0.08f;
const float BALL_RADIUS = 0.042f;
// Standing, the middles of the feet lie this far to either side of the
// point between them.
const float FOOT_SIDE = 0.055f;
} // namespace

BallAtFoot BallInFrontOf(const Matrix& foot, bool left, const Vector3f& ball)
{
    // x to the foot's right, y forward.
    const Vector3f inFoot = foot.InverseRotate(ball - foot.Pos());
    BallAtFoot at;
    at.ahead = inFoot.y() - MIDDLE_TO_FRONT - BALL_RADIUS;
    at.inward = left ? inFoot.x() : -inFoot.x();
    return at;
}

Vector2f FeetSpotFor(const Vector2f& ball, float headingDeg, bool left, const BallAtFoot& wanted)
{
    const float heading = gDegToRad(headingDeg);
    const Vector2f forward(gCos(heading), gSin(heading));
    const Vector2f leftward(-forward.y(), forward.x());
    const float side = left ? 1.0f : -1.0f;
    const float ahead = MIDDLE_TO_FRONT + BALL_RADIUS + wanted.ahead;
    return ball - forward * ahead - leftward * (side * (FOOT_SIDE - wanted.inward));
}
