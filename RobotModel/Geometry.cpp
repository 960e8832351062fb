/*
 * Builds, reads and inverts 3x3 matrices and answers planar questions about points, lines and
 * segments. The line tests rest on Cross and Dot, two products taken about a common origin point,
 * and IsObjectInTheWay combines them. The segment functions take Vector3f but ignore z. No
 * function keeps state between calls.
 */
#include "RobotModel/Geometry.h"

// The axis must have unit length for the result to be a rotation; a zero axis gives the identity.
// For a = (0, 0, 1) and q = pi/2, R(1, 0) = 1 and R(0, 1) = -1, which takes x onto y.
Matrix Rodrigues(const Vector3f& a, float q)
{
    // I + sin q [a]x + (1 - cos q) [a]x^2 with [a]x^2 = a a^T - (a.a) I.
    const float s = gSin(q);
    const float t = 1.0f - gCos(q);
    const float aa = a.SquareLength();
    Matrix R;
    R(0, 0) = 1.0f + t * (a.x() * a.x() - aa);
    R(1, 1) = 1.0f + t * (a.y() * a.y() - aa);
    R(2, 2) = 1.0f + t * (a.z() * a.z() - aa);
    R(0, 1) = -s * a.z() + t * a.x() * a.y();
    R(1, 0) = s * a.z() + t * a.x() * a.y();
    R(0, 2) = s * a.y() + t * a.x() * a.z();
    R(2, 0) = -s * a.y() + t * a.x() * a.z();
    R(1, 2) = -s * a.x() + t * a.y() * a.z();
    R(2, 1) = s * a.x() + t * a.y() * a.z();
    return R;
}

bool IsRi(const Matrix& R)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (gAbs(R(r, c) - (r == c ? 1.0f : 0.0f)) > 0.001f)
                return false;
    return true;
}

// Gives axis times angle: the trace is 1 + 2 cos theta, and the differences below are 2 sin theta
// times the axis. A quarter turn about z has f = 0.785 and a z difference of 2, giving (0, 0,
// 1.571).
Vector3f RotToOmega(const Matrix& R)
{
    const float t = (R(0, 0) + R(1, 1) + R(2, 2) - 1.0f) / 2.0f;
    if (IsRi(R) || gAbs(t) > 1.0f)
        return Vector3f();
    const float theta = gArcCos(t);
    const float f = (theta * 0.5f) / gSin(theta);
    return Vector3f(R(2, 1) - R(1, 2), R(0, 2) - R(2, 0), R(1, 0) - R(0, 1)) * f;
}

bool InverseMatrix(Matrix& M)
{
    // Cofactors of the first row give the determinant.
    const float c00 = M(1, 1) * M(2, 2) - M(1, 2) * M(2, 1);
    const float c01 = M(1, 2) * M(2, 0) - M(1, 0) * M(2, 2);
    const float c02 = M(1, 0) * M(2, 1) - M(1, 1) * M(2, 0);
    const float det = M(0, 0) * c00 + M(0, 1) * c01 + M(0, 2) * c02;
    // The limit is absolute, so scale matters: a diagonal of 0.04 gives 0.000064 and is refused. M
    // is still unchanged here.
    if (gAbs(det) < 0.0001f)
        return false;

    Matrix inv;
    inv(0, 0) = c00 / det;
    inv(1, 0) = c01 / det;
    inv(2, 0) = c02 / det;
    inv(0, 1) = (M(0, 2) * M(2, 1) - M(0, 1) * M(2, 2)) / det;
    inv(1, 1) = (M(0, 0) * M(2, 2) - M(0, 2) * M(2, 0)) / det;
    inv(2, 1) = (M(0, 1) * M(2, 0) - M(0, 0) * M(2, 1)) / det;
    inv(0, 2) = (M(0, 1) * M(1, 2) - M(0, 2) * M(1, 1)) / det;
    inv(1, 2) = (M(0, 2) * M(1, 0) - M(0, 0) * M(1, 2)) / det;
    inv(2, 2) = (M(0, 0) * M(1, 1) - M(0, 1) * M(1, 0)) / det;
    M = inv;
    return true;
}

Matrix RotationMatrixFrom2Vec(Vector3f u, Vector3f v)
{
    u.Normalize();
    v.Normalize();
    // Unit rotation axis; opposite directions turn about any perpendicular.
    Vector3f k = u.Cross(v);
    // The angle between u and v, well conditioned also near 0 and pi.
    const float theta = gArcTan2(k.Length(), u.Dot(v));
    // Parallel vectors leave no axis. A unit u cannot lie along both x and y, so one of the two
    // products is usable.
    if (k.Length() < 1e-6f)
    {
        k = u.Cross(Vector3f(1, 0, 0));
        if (k.Length() < 1e-3f)
            k = u.Cross(Vector3f(0, 1, 0));
    }
    k.Normalize();
    const float co = gCos(theta);
    const float s = gSin(theta);
    const float t = 1.0f - co;

    Matrix R;
    R(0, 0) = k.x() * k.x() * t + co;
    R(1, 1) = k.y() * k.y() * t + co;
    R(2, 2) = k.z() * k.z() * t + co;
    R(1, 0) = k.x() * k.y() * t + k.z() * s;
    R(0, 1) = k.x() * k.y() * t - k.z() * s;
    R(2, 0) = k.x() * k.z() * t - k.y() * s;
    R(0, 2) = k.x() * k.z() * t + k.y() * s;
    R(2, 1) = k.y() * k.z() * t + k.x() * s;
    R(1, 2) = k.y() * k.z() * t - k.x() * s;
    return R;
}

// The three angle readers fit a matrix built as Rz * Ry * Rx; at a y angle of 90 degrees either
// way, the entries read for x and z vanish.
float GetMatrixRotateXRad(const Matrix& M)
{
    return gArcTan2(M(2, 1), M(2, 2));
}

float GetMatrixRotateYRad(const Matrix& M)
{
    return gArcSin(-M(2, 0));
}

float GetMatrixRotateZRad(const Matrix& M)
{
    return gArcTan2(M(1, 0), M(0, 0));
}

float GetVector2fAngleDeg(const Vector2f& v)
{
    return gRadToDeg(gArcTan2(v.y(), v.x()));
}

Vector3f GetVectorFromLengthAndAngle(float len, float ang)
{
    return Vector3f(len * gCos(ang), len * gSin(ang), 0.0f);
}

float Cross(const Vector2f& o, const Vector2f& a, const Vector2f& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (b.x() - o.x()) * (a.y() - o.y());
}

float Dot(const Vector2f& o, const Vector2f& a, const Vector2f& b)
{
    return (a.x() - o.x()) * (b.x() - o.x()) + (a.y() - o.y()) * (b.y() - o.y());
}

// Signed, positive to the left of a->b, and measured to the endless line, so foot may fall outside
// the segment; a and b must differ. For p = (1, 2), a = (0, 0), b = (4, 0), foot is (1, 0) and the
// result 8 / 4 = 2.
float DistanceToLine(const Vector2f& p, const Vector2f& a, const Vector2f& b, Vector2f& foot)
{
    foot = a + (b - a) * (Dot(a, b, p) / Dot(a, b, b));
    return Cross(a, b, p) / (a - b).Length();
}

float GetProjectionDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    return Dot(a, b, p) / (a - b).Length();
}

bool IsObjectInTheWay(const Vector2f& p, const Vector2f& a, const Vector2f& b, float width)
{
    const float projection = GetProjectionDistance(p, a, b);
    Vector2f foot;
    return projection > 0.0f && projection < (a - b).Length() && gAbs(DistanceToLine(p, a, b, foot)) < width;
}

float PlanarDistance(const Vector3f& a, const Vector3f& b)
{
    return (a.xy() - b.xy()).Length();
}

float DisPointToSeg(Vector3f& p, Vector3f& a, Vector3f& b)
{
    const float d1 = PlanarDistance(p, a);
    const float d2 = PlanarDistance(p, b);
    const float d3 = PlanarDistance(a, b);

    if (gAbs(d1 + d2 - d3) < 1e-6f)
        return 0.0f;
    // Here p is on the line but beyond an end; coinciding a and b also leave by now, before the
    // division below.
    if (gAbs(d1 + d3 - d2) < 1e-6f || gAbs(d2 + d3 - d1) < 1e-6f)
        return gMin(d1, d2);
    // By the law of cosines the angle at b or a is not acute, so an end is nearest. For p = (5,
    // 2), a = (0, 0), b = (4, 0) the first sum is 16 + 5 - 29 = -8, giving 2.24.
    if (d3 * d3 + d2 * d2 - d1 * d1 <= 0.0f || d3 * d3 + d1 * d1 - d2 * d2 <= 0.0f)
        return gMin(d1, d2);

    const float num = (b.y() - a.y()) * p.x() + (a.x() - b.x()) * p.y() + (a.y() * b.x() - a.x() * b.y());
    return gAbs(num) / gSqrt((a.x() - b.x()) * (a.x() - b.x()) + (b.y() - a.y()) * (b.y() - a.y()));
}

// Segments that do not cross are closest at an end of one of them, so the four ends suffice.
float DisPallSeg(Vector3f& a, Vector3f& b, Vector3f& c, Vector3f& d)
{
    return gMin(gMin(DisPointToSeg(d, a, b), DisPointToSeg(c, a, b)),
                gMin(DisPointToSeg(b, c, d), DisPointToSeg(a, c, d)));
}

namespace
{
// Side of w relative to the directed line u->v (sign only matters).
float Side(const Vector3f& u, const Vector3f& v, const Vector3f& w)
{
    return (w.y() - u.y()) * (v.x() - u.x()) - (w.x() - u.x()) * (v.y() - u.y());
}

bool StraddlesOrCollinear(float s1, float s2)
{
    // A single zero fails, so a segment whose end touches the other from the side does not count
    // as crossing.
    return s1 * s2 < 0.0f || (s1 == 0.0f && s2 == 0.0f);
}
} // namespace

bool SegmentCross(Vector3f a, Vector3f b, Vector3f c, Vector3f d)
{
    if (!StraddlesOrCollinear(Side(a, b, c), Side(a, b, d)))
        return false;
    // The second test is needed because c and d may straddle the line through a and b outside that
    // segment.
    return StraddlesOrCollinear(Side(c, d, a), Side(c, d, b));
}
