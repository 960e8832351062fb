/*
 * Provides a planar float vector used as a plain value: the binary operators return new vectors,
 * while the compound ones and Normalize change the object and return it for chaining. Normalized
 * and NormalizedOr build on Normalize, and the angle getters on atan2.
 */
#ifndef MATH_VECTOR2F_H
#define MATH_VECTOR2F_H

#include "Math/MathFunctions.h"
#include <ostream>

// A planar vector (field x/y, metres).
class Vector2f
{
public:
    Vector2f() : mX(0.0f), mY(0.0f) {}
    Vector2f(float x, float y) : mX(x), mY(y) {}

    float& x() { return mX; }
    float& y() { return mY; }
    float x() const { return mX; }
    float y() const { return mY; }
    // Index 0 is x; every other index gives y, without a range check.
    float& operator[](int i) { return i == 0 ? mX : mY; }
    float operator[](int i) const { return i == 0 ? mX : mY; }

    Vector2f operator+(const Vector2f& v) const { return Vector2f(mX + v.mX, mY + v.mY); }
    Vector2f operator-(const Vector2f& v) const { return Vector2f(mX - v.mX, mY - v.mY); }
    Vector2f operator-() const { return Vector2f(-mX, -mY); }
    Vector2f operator*(float s) const { return Vector2f(mX * s, mY * s); }
    // Does not test s, so callers must rule out zero, as Normalize does.
    Vector2f operator/(float s) const { return Vector2f(mX / s, mY / s); }
    Vector2f& operator+=(const Vector2f& v) { mX += v.mX; mY += v.mY; return *this; }
    Vector2f& operator-=(const Vector2f& v) { mX -= v.mX; mY -= v.mY; return *this; }
    Vector2f& operator*=(float s) { mX *= s; mY *= s; return *this; }
    Vector2f& operator/=(float s) { mX /= s; mY /= s; return *this; }
    // Compares exactly, so results that differ by rounding are unequal.
    bool operator==(const Vector2f& v) const { return mX == v.mX && mY == v.mY; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }

    float Dot(const Vector2f& v) const { return mX * v.mX + mY * v.mY; }
    // Enough for comparing lengths without a root: (3, 4) gives 25 here and 5 from Length.
    float SquareLength() const { return mX * mX + mY * mY; }
    float Length() const { return gSqrt(SquareLength()); }
    // Leaves a zero vector unchanged.
    Vector2f& Normalize()
    {
        const float len = Length();
        if (len > 0.0f)
            *this /= len;
        return *this;
    }
    // Normalizes a temporary copy, so the object itself stays as it is.
    Vector2f Normalized() const { return Vector2f(*this).Normalize(); }
    // The direction, or `fallback` for a zero vector, which has none.
    Vector2f NormalizedOr(const Vector2f& fallback) const { return Length() > 0.0f ? Normalized() : fallback; }
    // Direction of the vector, atan2(y, x).
    float GetAngleRad() const { return gArcTan2(mY, mX); }
    // Lies between -180 and 180 degrees; (0, 1) gives 90.
    float GetAngleDeg() const { return gRadToDeg(GetAngleRad()); }

private:
    float mX;
    float mY;
};

// Lets the scalar stand on the left as well.
inline Vector2f operator*(float s, const Vector2f& v) { return v * s; }

inline std::ostream& operator<<(std::ostream& os, const Vector2f& v)
{
    return os << v.x() << " " << v.y();
}

#endif
