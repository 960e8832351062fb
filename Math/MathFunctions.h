/*
 * Offers stateless inline templates for scalar maths. The degree and radian helpers expect a
 * floating-point T, since an integer T would cut pi down to 3.
 */
#ifndef MATH_MATHFUNCTIONS_H
#define MATH_MATHFUNCTIONS_H

#include <cmath>

// Scalar helpers used throughout the player; angles in radians unless the
// name says degrees.

const float gPI = 3.14159265358979323846f;

template <typename T> inline T gAbs(T v) { return v < T(0) ? -v : v; }
// Zero counts as positive and gives 1.
template <typename T> inline T gSign(T v) { return v < T(0) ? T(-1) : T(1); }
// Both arguments must have the same type, or deduction of T fails.
template <typename T> inline T gMin(T a, T b) { return a < b ? a : b; }
template <typename T> inline T gMax(T a, T b) { return a > b ? a : b; }
template <typename T> inline T gSqrt(T v) { return std::sqrt(v); }
template <typename T> inline T gSin(T v) { return std::sin(v); }
template <typename T> inline T gCos(T v) { return std::cos(v); }
template <typename T> inline T gArcSin(T v) { return std::asin(v); }
template <typename T> inline T gArcCos(T v) { return std::acos(v); }
template <typename T> inline T gArcTan2(T y, T x) { return std::atan2(y, x); }
template <typename T> inline T gDegToRad(T deg) { return deg * T(3.14159265358979323846) / T(180); }
template <typename T> inline T gRadToDeg(T rad) { return rad * T(180) / T(3.14159265358979323846); }

// Maps an angle into [-180, 180] degrees.
template <typename T> inline T gNormalizeDeg(T deg)
{
    // Infinity and NaN pass through unchanged.
    if (!std::isfinite(deg))
        return deg;
    deg = std::fmod(deg, T(360));
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 190 becomes -170, and 540 becomes 180, which stays.
    if (deg > T(180))
        deg -= T(360);
    else if (deg < T(-180))
        deg += T(360);
    return deg;
}

// Maps an angle into [-pi, pi] radians.
template <typename T> inline T gNormalizeRad(T rad)
{
    const T pi = T(3.14159265358979323846);
    if (!std::isfinite(rad))
        return rad;
    rad = std::fmod(rad, T(2) * pi);
    // The same single correction in radians: 4 becomes about -2.283.
    if (rad > pi)
        rad -= T(2) * pi;
    else if (rad < -pi)
        rad += T(2) * pi;
    return rad;
}

#endif
