/*
 * Builds rotation and translation poses, applies them to vectors, and multiplies and inverts them.
 * Vectors are treated as columns, so in a product the right factor acts first. InverseRotate and
 * InvertRotationMatrix use the transpose as the inverse, which holds only while the upper-left 3x3
 * part is orthonormal.
 */
#include "Math/Matrix.h"

Matrix::Matrix()
{
    Identity();
}

Matrix::Matrix(float m00, float m01, float m02, float m03,
               float m10, float m11, float m12, float m13,
               float m20, float m21, float m22, float m23,
               float m30, float m31, float m32, float m33)
    : mM{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
{
}

void Matrix::Identity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mM[r][c] = (r == c) ? 1.0f : 0.0f;
}

// A positive angle turns y towards z.
Matrix Matrix::GetRotationX(float rad)
{
    const float c = gCos(rad), s = gSin(rad);
    return Matrix(1, 0, 0, 0,
                  0, c, -s, 0,
                  0, s, c, 0,
                  0, 0, 0, 1);
}

// A positive angle turns z towards x, which is why the minus sign sits in the lower row here.
Matrix Matrix::GetRotationY(float rad)
{
    const float c = gCos(rad), s = gSin(rad);
    return Matrix(c, 0, s, 0,
                  0, 1, 0, 0,
                  -s, 0, c, 0,
                  0, 0, 0, 1);
}

// A positive angle turns x towards y: 90 degrees take (1, 0, 0) to (0, 1, 0).
Matrix Matrix::GetRotationZ(float rad)
{
    const float c = gCos(rad), s = gSin(rad);
    return Matrix(c, -s, 0, 0,
                  s, c, 0, 0,
                  0, 0, 1, 0,
                  0, 0, 0, 1);
}

Matrix Matrix::GetTranslation(const Vector3f& v)
{
    Matrix m;
    m.SetPos(v);
    return m;
}

Vector3f Matrix::Rotate(const Vector3f& v) const
{
    return Vector3f(mM[0][0] * v.x() + mM[0][1] * v.y() + mM[0][2] * v.z(),
                    mM[1][0] * v.x() + mM[1][1] * v.y() + mM[1][2] * v.z(),
                    mM[2][0] * v.x() + mM[2][1] * v.y() + mM[2][2] * v.z());
}

Vector3f Matrix::InverseRotate(const Vector3f& v) const
{
    // Reads columns where Rotate reads rows, so no transposed copy is needed.
    return Vector3f(mM[0][0] * v.x() + mM[1][0] * v.y() + mM[2][0] * v.z(),
                    mM[0][1] * v.x() + mM[1][1] * v.y() + mM[2][1] * v.z(),
                    mM[0][2] * v.x() + mM[1][2] * v.y() + mM[2][2] * v.z());
}

Vector3f Matrix::Transform(const Vector3f& v) const
{
    return Rotate(v) + Pos();
}

Matrix Matrix::operator*(const Matrix& o) const
{
    // Both operands are read until the last element, so the product is collected in a separate
    // matrix.
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += mM[i][k] * o.mM[k][j];
            r.mM[i][j] = sum;
        }
    return r;
}

void Matrix::InvertRotationMatrix()
{
    const Vector3f pos = Pos();
    // Starting at r + 1 swaps each off-diagonal pair once; visiting it twice would undo the
    // transposition.
    for (int r = 0; r < 3; ++r)
        for (int c = r + 1; c < 3; ++c)
        {
            const float t = mM[r][c];
            mM[r][c] = mM[c][r];
            mM[c][r] = t;
        }
    // Must follow the swap, so that Rotate applies the transposed part. For 90 degrees about z and
    // position (1, 0, 0) the new position is (0, 1, 0).
    SetPos(-Rotate(pos));
}

Matrix Matrix::InvertedRotationMatrix() const
{
    Matrix m(*this);
    m.InvertRotationMatrix();
    return m;
}

std::ostream& operator<<(std::ostream& os, const Matrix& m)
{
    // Prints on a single line, so the identity begins "[1 0 0 0; 0 1 0 0;".
    for (int r = 0; r < 4; ++r)
    {
        os << (r == 0 ? "[" : " ");
        for (int c = 0; c < 4; ++c)
            os << m(r, c) << (c < 3 ? " " : "");
        os << (r == 3 ? "]" : ";");
    }
    return os;
}
