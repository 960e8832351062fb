/*
 * Checks the rotation, matrix and planar distance helpers of the geometry library against values
 * that can be worked out by hand. The rotation tests build on one another: Rodrigues is compared
 * with the elementary rotation matrices first, and RotToOmega is then tested as its inverse. The
 * planar tests run small tables of points and segments, including degenerate ones such as parallel
 * vectors, collinear segments and points beyond a segment's end. Two local helpers compare vectors
 * and the upper left 3x3 block of matrices within a tolerance, so positions need a check of their
 * own.
 */
#include "RobotModel/Geometry.h"
#include <gtest/gtest.h>

namespace
{
void expectNear(const Vector3f& a, const Vector3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}

// Reads only the 3x3 block; a wrong translation passes here unnoticed.
void expectRotationNear(const Matrix& a, const Matrix& b, float tol = 1e-5f)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), tol) << "element " << r << "," << c;
}
} // namespace

TEST(Geometry, RodriguesMatchesElementaryRotations)
{
    // A quarter turn about z takes x to y, which fixes the sign: counter-clockwise is positive.
    expectNear(Rodrigues(Vector3f(0, 0, 1), gPI / 2).Rotate(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    const float q = 0.7f;
    expectRotationNear(Rodrigues(Vector3f(1, 0, 0), q), Matrix::GetRotationX(q));
    expectRotationNear(Rodrigues(Vector3f(0, 1, 0), q), Matrix::GetRotationY(q));
    expectRotationNear(Rodrigues(Vector3f(0, 0, 1), q), Matrix::GetRotationZ(q));
    expectNear(Rodrigues(Vector3f(0, 0, 1), q).Pos(), Vector3f());
    // A zero axis (the root link) is no rotation.
    expectRotationNear(Rodrigues(Vector3f(), q), Matrix());
}

TEST(Geometry, RotToOmegaInvertsRodrigues)
{
    expectNear(RotToOmega(Matrix()), Vector3f());
    expectNear(RotToOmega(Matrix::GetRotationZ(0.3f)), Vector3f(0, 0, 0.3f), 1e-4f);
    const Vector3f axis = Vector3f(1, -2, 0.5f).Normalized();
    // The result is the axis scaled by the angle. 1.2 lies below pi, so this vector is the only
    // shortest one for the rotation.
    expectNear(RotToOmega(Rodrigues(axis, 1.2f)), axis * 1.2f, 1e-4f);
    // Below the identity tolerance the rotation counts as none.
    expectNear(RotToOmega(Matrix::GetRotationX(0.0005f)), Vector3f());
}

TEST(Geometry, IsRiToleratesOneThousandth)
{
    // The translation plays no part in the test for identity.
    EXPECT_TRUE(IsRi(Matrix::GetTranslation(Vector3f(5, 6, 7))));
    // The largest deviation from the identity is sin(angle): about 0.0009 here, within 0.001, and
    // about 0.002 on the next line, outside it.
    EXPECT_TRUE(IsRi(Matrix::GetRotationY(0.0009f)));
    EXPECT_FALSE(IsRi(Matrix::GetRotationY(0.002f)));
}

TEST(Geometry, InverseMatrixInvertsTheLinearPart)
{
    // The determinant of the 3x3 block is 2*3 - 1*(-1) = 7, so an inverse exists.
    Matrix m(2, 1, 0, 4,
             0, 3, 1, 5,
             1, 0, 1, 6,
             0, 0, 0, 1);
    const Matrix original = m;
    ASSERT_TRUE(InverseMatrix(m));
    // Inverting clears the translation (4, 5, 6) instead of inverting it along with the rest.
    expectNear(m.Pos(), Vector3f());
    const Matrix product = m * original;
    expectRotationNear(product, Matrix());

    // The zero second row makes the determinant 0.
    Matrix singular(1, 2, 3, 9,
                    0, 0, 0, 9,
                    4, 5, 6, 9,
                    0, 0, 0, 1);
    const Matrix kept = singular;
    // On failure the argument must stay untouched, translation included, hence the exact
    // comparison of 4x4 elements below.
    EXPECT_FALSE(InverseMatrix(singular));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(singular(r, c), kept(r, c));
}

TEST(Geometry, RotationMatrixFrom2VecTurnsUOntoV)
{
    // The first three pairs span a plane. In the last three the vectors are parallel or opposite,
    // so their cross product is zero and gives no rotation axis.
    const struct { Vector3f u, v; } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {1, 0, 1}},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 1, 0}, {0, 3, 0}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 1}, {0, -1, -1}},
    };
    for (const auto& c : cases)
    {
        const Matrix R = RotationMatrixFrom2Vec(c.u, c.v);
        // A rotation keeps lengths, so inputs of unequal length can only be compared after
        // normalizing.
        expectNear(R.Rotate(c.u.Normalized()), c.v.Normalized(), 1e-5f);
        // A proper rotation: R R^T = I.
        expectRotationNear(R * R.InvertedRotationMatrix(), Matrix());
    }
}

TEST(Geometry, AngleExtractorsRecoverEulerAngles)
{
    // R = Rz(yaw) Ry(pitch) Rx(roll).
    const float roll = 0.2f, pitch = -0.4f, yaw = 1.1f;
    // Roll acts on a vector first and yaw last; another order would yield other angles for the
    // same matrix.
    const Matrix m = Matrix::GetRotationZ(yaw) * Matrix::GetRotationY(pitch) * Matrix::GetRotationX(roll);
    EXPECT_NEAR(GetMatrixRotateXRad(m), roll, 1e-5f);
    EXPECT_NEAR(GetMatrixRotateYRad(m), pitch, 1e-5f);
    EXPECT_NEAR(GetMatrixRotateZRad(m), yaw, 1e-5f);
    // Both components are negative, so the quadrant counts: the quotient alone would give 45
    // degrees.
    EXPECT_NEAR(GetVector2fAngleDeg(Vector2f(-1, -1)), -135.0f, 1e-4f);
    expectNear(GetVectorFromLengthAndAngle(2.0f, gPI / 2), Vector3f(0, 2, 0));
}

TEST(Geometry, PlanarLineHelpers)
{
    // Seen from the first point, the other two lie at (1, 0) and (0, 1), giving a cross product of
    // 1. The dot product below is (2, 0) * (1, 4) = 2.
    EXPECT_FLOAT_EQ(Cross(Vector2f(1, 1), Vector2f(2, 1), Vector2f(1, 2)), 1.0f);
    EXPECT_FLOAT_EQ(Dot(Vector2f(1, 1), Vector2f(3, 1), Vector2f(2, 5)), 2.0f);

    Vector2f foot;
    // Left of the line a->b is positive.
    EXPECT_FLOAT_EQ(DistanceToLine(Vector2f(1, 0.5f), Vector2f(0, 0), Vector2f(2, 0), foot), 0.5f);
    EXPECT_FLOAT_EQ(foot.x(), 1.0f);
    EXPECT_FLOAT_EQ(foot.y(), 0.0f);
    // The line has no ends: the foot lands at x = 3, beyond b, and the point on the right gives a
    // negative distance.
    EXPECT_FLOAT_EQ(DistanceToLine(Vector2f(3, -2), Vector2f(0, 0), Vector2f(2, 0), foot), -2.0f);
    EXPECT_FLOAT_EQ(foot.x(), 3.0f);
    // The distance along a->b is signed, so a projection that falls before a is negative.
    EXPECT_FLOAT_EQ(GetProjectionDistance(Vector2f(-1, 4), Vector2f(0, 0), Vector2f(2, 0)), -1.0f);
}

TEST(Geometry, IsObjectInTheWayChecksTheCorridor)
{
    const Vector2f a(0, 0), b(2, 0);
    // The width counts to either side of the line: 0.2 off the axis is inside for 0.3, where half
    // of that would exclude it. Points beyond a or b are out even when exactly on the line.
    const struct { Vector2f p; float width; bool expected; } cases[] = {
        {{1, 0.2f}, 0.3f, true},
        {{1, 0.2f}, 0.1f, false},
        {{1, -0.2f}, 0.3f, true},
        {{-0.5f, 0}, 0.3f, false},
        {{2.5f, 0}, 0.3f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsObjectInTheWay(c.p, a, b, c.width), c.expected) << c.p;
}

TEST(Geometry, DisPointToSegment)
{
    Vector3f a(0, 0, 0), b(2, 0, 0);
    const struct { Vector3f p; float expected; } cases[] = {
        {{1, 1, 0}, 1.0f},   // foot inside the segment
        {{3, 0, 0}, 1.0f},   // on the line, beyond b
        {{1, 0, 0}, 0.0f},   // on the segment
        {{-3, 4, 0}, 5.0f},  // nearest to the end a
        {{1, -2, 7}, 2.0f},  // z ignored
    };
    for (auto c : cases)
        EXPECT_NEAR(DisPointToSeg(c.p, a, b), c.expected, 1e-6f) << c.p;
}

TEST(Geometry, DisPallSegTakesTheClosestEnd)
{
    Vector3f a(0, 0, 0), b(2, 0, 0), c(3, 1, 0), d(5, 1, 0);
    // The lines are 1 apart, but the segments don't overlap along x, so the nearest pair is b and
    // c, offset by (1, 1).
    EXPECT_NEAR(DisPallSeg(a, b, c, d), std::sqrt(2.0f), 1e-6f);
    Vector3f e(0.5f, 0.5f, 0), f(1.5f, 0.5f, 0);
    // Here e and f both project inside a-b, so the perpendicular distance counts.
    EXPECT_NEAR(DisPallSeg(a, b, e, f), 0.5f, 1e-6f);
}

TEST(Geometry, SegmentCross)
{
    const struct { Vector3f a, b, c, d; bool expected; } cases[] = {
        {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true},   // proper crossing
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, false},  // touching end points
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, true},   // collinear overlap
        {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 3, 0}, false},  // c-d entirely above
        {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, true},
        {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}, false}, // lines cross outside
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SegmentCross(c.a, c.b, c.c, c.d), c.expected) << c.a << " - " << c.b << " x " << c.c << " - " << c.d;
        // The answer must not depend on which segment comes first.
        EXPECT_EQ(SegmentCross(c.c, c.d, c.a, c.b), c.expected) << "swapped";
    }
}
