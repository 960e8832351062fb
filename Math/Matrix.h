#ifndef MATH_MATRIX_H
#define MATH_MATRIX_H

#include "Math/Vector3f.h"
#include <ostream>

// A 4x4 homogeneous pose: a rotation (upper-left 3x3) and a translation
// (last column). Elements are addressed by row and column. A default
// constructed matrix is the identity.
class Matrix
{
public:
    Matrix();
    Matrix(float m00, float m01, float m02, float m03,
           float m10, float m11, float m12, float m13,
           float m20, float m21, float m22, float m23,
           float m30, float m31, float m32, float m33);

    static Matrix GetIdentity() { return Matrix(); }
    static Matrix GetRotationX(float rad);
    static Matrix GetRotationY(float rad);
    static Matrix GetRotationZ(float rad);
    static Matrix GetTranslation(const Vector3f& v);

    float& operator()(int row, int col) { return mM[row][col]; }
    float operator()(int row, int col) const { return mM[row][col]; }

    void Identity();
    // Post-multiplications: rotate about / move along the pose's own axes.
    void RotateX(float rad) { *this = *this * GetRotationX(rad); }
    void RotateY(float rad) { *this = *this * GetRotationY(rad); }
    void RotateZ(float rad) { *this = *this * GetRotationZ(rad); }
    void Translate(const Vector3f& v) { *this = *this * GetTranslation(v); }

    Vector3f Pos() const { return Vector3f(mM[0][3], mM[1][3], mM[2][3]); }
    void SetPos(const Vector3f& p) { mM[0][3] = p.x(); mM[1][3] = p.y(); mM[2][3] = p.z(); }
    Vector3f Right() const { return Column(0); }
    Vector3f Up() const { return Column(1); }
    Vector3f Forward() const { return Column(2); }
    Vector3f Column(int col) const { return Vector3f(mM[0][col], mM[1][col], mM[2][col]); }
    Vector3f Row(int row) const { return Vector3f(mM[row][0], mM[row][1], mM[row][2]); }
    void SetRow(int row, const Vector3f& v) { mM[row][0] = v.x(); mM[row][1] = v.y(); mM[row][2] = v.z(); }

    // Rotation part only applied to v (a direction).
    Vector3f Rotate(const Vector3f& v) const;
    // Transposed rotation applied to v (the inverse rotation).
    Vector3f InverseRotate(const Vector3f& v) const;
    // Full pose applied to a point: rotation, then translation.
    Vector3f Transform(const Vector3f& v) const;
    Vector3f operator*(const Vector3f& v) const { return Transform(v); }
    Matrix operator*(const Matrix& o) const;
    Matrix& operator*=(const Matrix& o) { return *this = *this * o; }

    // Inverts the pose in place assuming the rotation part is orthonormal:
    // R becomes R^T and the translation -R^T p.
    void InvertRotationMatrix();
    Matrix InvertedRotationMatrix() const;

private:
    float mM[4][4];
};

std::ostream& operator<<(std::ostream& os, const Matrix& m);

#endif
