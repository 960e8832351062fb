#ifndef WORLDMODEL_POSE2D_H
#define WORLDMODEL_POSE2D_H

#include "Math/Matrix.h"
#include "Math/Vector2f.h"

// Heading (radians) of the x axis of the torso pose M on the field.
inline float headingOf(const Matrix& M)
{
    const Vector3f x = M.Right();
    return gArcTan2(x.y(), x.x());
}

// Position and heading of the torso on the field.
struct Pose2D
{
    Vector2f position;
    float heading = 0.0f; // radians, counter-clockwise from the field x axis

    Pose2D() = default;
    Pose2D(const Vector2f& p, float h) : position(p), heading(h) {}
    // The planar part of a torso pose (body to field).
    static Pose2D Of(const Matrix& M) { return Pose2D(M.Pos().xy(), headingOf(M)); }

    // A vector of the torso's levelled frame turned into field axes.
    Vector2f Rotate(const Vector2f& v) const
    {
        const float c = gCos(heading);
        const float s = gSin(heading);
        return Vector2f(c * v.x() - s * v.y(), s * v.x() + c * v.y());
    }
    // A point of the torso's levelled frame in field coordinates.
    Vector2f ToField(const Vector2f& v) const { return position + Rotate(v); }
};

#endif
