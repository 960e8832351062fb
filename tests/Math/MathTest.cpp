/*
 * Pins down the conventions of the angle functions, vectors and pose matrices with small
 * hand-computed cases. Angles are normalised into a half turn to either side, rotations are
 * counter-clockwise, and a matrix combines a rotation with a position. Results go through float
 * arithmetic, so most comparisons allow a tolerance.
 */
#include "Math/Matrix.h"
#include <gtest/gtest.h>
#include <sstream>

namespace
{
void expectNear(const Vector3f& a, const Vector3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}
} // namespace

TEST(MathFunctions, NormalizeDegMapsIntoClosedHalfTurn)
{
    // Both ends of the range are kept as they are: 180 stays 180 and -180 stays -180. Larger
    // values lose whole turns, for example -725 + 720 = -5.
    const struct { float in, out; } cases[] = {
        {0, 0}, {180, 180}, {-180, -180}, {181, -179}, {-181, 179}, {360, 0}, {540, 180}, {-725, -5}, {719, -1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(gNormalizeDeg(c.in), c.out, 1e-4f) << c.in;
}

TEST(MathFunctions, NormalizeRadMapsIntoClosedHalfTurn)
{
    EXPECT_NEAR(gNormalizeRad(3.0f * gPI), gPI, 1e-5f);
    EXPECT_NEAR(gNormalizeRad(-1.5f * gPI), 0.5f * gPI, 1e-5f);
    EXPECT_NEAR(gNormalizeRad(0.25f), 0.25f, 1e-6f);
}

TEST(MathFunctions, AngleHelpers)
{
    EXPECT_NEAR(gDegToRad(90.0f), gPI / 2, 1e-6f);
    EXPECT_NEAR(gRadToDeg(gPI), 180.0f, 1e-4f);
    EXPECT_EQ(gSign(-0.5f), -1.0f);
    // Zero counts as positive, so callers never get 0 as a factor.
    EXPECT_EQ(gSign(0.0f), 1.0f);
    EXPECT_NEAR(Vector2f(0, -2).GetAngleDeg(), -90.0f, 1e-5f);
}

TEST(Vector, NormalizeAndCross)
{
    Vector3f v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    expectNear(v.Normalized(), Vector3f(0.6f, 0, 0.8f));
    // A vector of length zero stays zero instead of being divided by its length.
    expectNear(Vector3f().Normalized(), Vector3f());
    EXPECT_EQ(Vector2f(0, -3).NormalizedOr(Vector2f(1, 0)), Vector2f(0, -1));
    // The fallback direction is used for the zero vector; the case above ignores it.
    EXPECT_EQ(Vector2f().NormalizedOr(Vector2f(-1, 0)), Vector2f(-1, 0));
    expectNear(Vector3f(1, 0, 0).Cross(Vector3f(0, 1, 0)), Vector3f(0, 0, 1));
    std::ostringstream text;
    text << Vector3f(1, 2.5f, -3) << " | " << Vector2f(4, 5);
    EXPECT_EQ(text.str(), "1 2.5 -3 | 4 5");
}

TEST(Matrix, RotationsTurnAxesCounterClockwise)
{
    // The three cases follow the right-handed cycle: x turns to y, y to z, and z to x.
    expectNear(Matrix::GetRotationZ(gPI / 2).Rotate(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    expectNear(Matrix::GetRotationX(gPI / 2).Rotate(Vector3f(0, 1, 0)), Vector3f(0, 0, 1));
    expectNear(Matrix::GetRotationY(gPI / 2).Rotate(Vector3f(0, 0, 1)), Vector3f(1, 0, 0));
}

TEST(Matrix, CompositionAppliesOwnAxesInOrder)
{
    // Move 1 along x, then turn about the new z, then move 1 along the new x.
    Matrix m;
    m.Translate(Vector3f(1, 0, 0));
    m.RotateZ(gPI / 2);
    // After the quarter turn the matrix's own x axis points along world y, so this step leads from
    // (1, 0, 0) to (1, 1, 0).
    m.Translate(Vector3f(1, 0, 0));
    expectNear(m.Pos(), Vector3f(1, 1, 0));
    expectNear(m.Right(), Vector3f(0, 1, 0));
    expectNear(m.Up(), Vector3f(-1, 0, 0));
    expectNear(m.Forward(), Vector3f(0, 0, 1));
    // The right-hand factor acts first on a vector.
    expectNear((Matrix::GetRotationX(gPI / 2) * Matrix::GetRotationZ(gPI / 2)).Rotate(Vector3f(1, 0, 0)), Vector3f(0, 0, 1));
    // With the factors swapped, the turn about x leaves (1, 0, 0) alone and the turn about z takes
    // it to y.
    expectNear((Matrix::GetRotationZ(gPI / 2) * Matrix::GetRotationX(gPI / 2)).Rotate(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    // A product with a vector also adds the position: (1, 1, 0) + (0, 1, 0).
    expectNear(m * Vector3f(1, 0, 0), Vector3f(1, 2, 0));
}

TEST(Matrix, InvertRotationMatrixUndoesThePose)
{
    Matrix m = Matrix::GetTranslation(Vector3f(0.5f, -2, 3)) * Matrix::GetRotationY(0.4f) * Matrix::GetRotationX(-1.1f);
    const Matrix inv = m.InvertedRotationMatrix();
    const Matrix product = inv * m;
    // The whole 4 x 4 product is compared, so the translation has to be undone along with the
    // rotation.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    const Vector3f v(0.2f, 0.3f, -0.4f);
    // Rotate and InverseRotate leave the position out, so the vector returns despite the
    // translation in m.
    expectNear(m.InverseRotate(m.Rotate(v)), v);
}
