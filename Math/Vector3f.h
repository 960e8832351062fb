/*
 * Stores three floats in one array and offers component-wise arithmetic, dot and cross products,
 * and length operations on them. The binary operators return new vectors, while the compound forms
 * and Normalize() change the object and return a reference to it, so calls can be chained.
 * Length(), SquareLength() and Normalize() all rest on Dot().
 */
#ifndef MATH_VECTOR3F_H
#define MATH_VECTOR3F_H

#include "Math/MathFunctions.h"
#include "Math/Vector2f.h"
#include <ostream>

// A spatial vector: positions in metres, or angular rates.
class Vector3f
{
public:
    Vector3f() : mV{0.0f, 0.0f, 0.0f} {}
    Vector3f(float x, float y, float z) : mV{x, y, z} {}

    float& x() { return mV[0]; }
    float& y() { return mV[1]; }
    float& z() { return mV[2]; }
    float x() const { return mV[0]; }
    float y() const { return mV[1]; }
    float z() const { return mV[2]; }
    // The index is not checked; it must be 0, 1 or 2.
    float& operator[](int i) { return mV[i]; }
    float operator[](int i) const { return mV[i]; }

    Vector3f operator+(const Vector3f& v) const { return Vector3f(mV[0] + v.mV[0], mV[1] + v.mV[1], mV[2] + v.mV[2]); }
    Vector3f operator-(const Vector3f& v) const { return Vector3f(mV[0] - v.mV[0], mV[1] - v.mV[1], mV[2] - v.mV[2]); }
    Vector3f operator-() const { return Vector3f(-mV[0], -mV[1], -mV[2]); }
    Vector3f operator*(float s) const { return Vector3f(mV[0] * s, mV[1] * s, mV[2] * s); }
    Vector3f operator/(float s) const { return Vector3f(mV[0] / s, mV[1] / s, mV[2] / s); }
    Vector3f& operator+=(const Vector3f& v) { for (int i = 0; i < 3; ++i) mV[i] += v.mV[i]; return *this; }
    Vector3f& operator-=(const Vector3f& v) { for (int i = 0; i < 3; ++i) mV[i] -= v.mV[i]; return *this; }
    Vector3f& operator*=(float s) { for (float& c : mV) c *= s; return *this; }
    Vector3f& operator/=(float s) { for (float& c : mV) c /= s; return *this; }
    // Exact comparison without a tolerance: values that differ only by rounding are unequal, and a
    // vector with a NaN component is unequal even to itself.
    bool operator==(const Vector3f& v) const { return mV[0] == v.mV[0] && mV[1] == v.mV[1] && mV[2] == v.mV[2]; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    float Dot(const Vector3f& v) const { return mV[0] * v.mV[0] + mV[1] * v.mV[1] + mV[2] * v.mV[2]; }
    // Perpendicular to both operands, and the order matters: (1,0,0) with (0,1,0) gives (0,0,1),
    // the reverse gives (0,0,-1).
    Vector3f Cross(const Vector3f& v) const
    {
        return Vector3f(mV[1] * v.mV[2] - mV[2] * v.mV[1],
                        mV[2] * v.mV[0] - mV[0] * v.mV[2],
                        mV[0] * v.mV[1] - mV[1] * v.mV[0]);
    }
    float SquareLength() const { return Dot(*this); }
    float Length() const { return gSqrt(SquareLength()); }
    // Leaves a zero vector unchanged.
    Vector3f& Normalize()
    {
        // Taken once before the division, which changes the components the length is computed
        // from.
        const float len = Length();
        if (len > 0.0f)
            *this /= len;
        return *this;
    }
    // Normalizes a temporary copy, so this vector keeps its length.
    Vector3f Normalized() const { return Vector3f(*this).Normalize(); }
    Vector2f xy() const { return Vector2f(mV[0], mV[1]); }

private:
    float mV[3];
};

inline Vector3f operator*(float s, const Vector3f& v) { return v * s; }

inline std::ostream& operator<<(std::ostream& os, const Vector3f& v)
{
    return os << v.x() << " " << v.y() << " " << v.z();
}

#endif
