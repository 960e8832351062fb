/*
 * Interpolates a smooth curve through breakpoints with a cubic spline. SetBreakPoints copies the
 * points, General then solves for the second derivative at each one, and GetYGivenX evaluates the
 * curve or a derivative from them. New points zero the second derivatives, so until General has
 * run the curve is straight lines.
 */
#include "Action/Spline.h"

#include <cmath>
#include <iostream>

namespace
{
// End slopes above this select a natural end (zero second derivative).
const float NATURAL_END_SLOPE = 0.99e30f;
}

Spline::Spline() : mN(0), mStartSlope(0.0f), mEndSlope(0.0f)
{
}

Spline::Spline(const float* x, const float* y, int n) : Spline()
{
    // Zero slopes make both ends flat, not natural.
    SetBreakPoints(x, y, n, 0.0f, 0.0f);
}

void Spline::SetBreakPoints(const float* x, const float* y, int n, float startSlope, float endSlope)
{
    mN = n > 0 ? n : 0;
    // Points occupy 1 to mN, so x[0] lands in mX[1]; index 0 is padding.
    mX.assign(mN + 1, 0.0f);
    mY.assign(mN + 1, 0.0f);
    mY2.assign(mN + 1, 0.0f);
    for (int i = 0; i < mN; ++i)
    {
        mX[i + 1] = x[i];
        mY[i + 1] = y[i];
    }
    mStartSlope = startSlope;
    mEndSlope = endSlope;
}

bool Spline::General()
{
    if (mN < 2)
        return false;

    const int n = mN;
    std::vector<float> u(n, 0.0f);
    if (mStartSlope > NATURAL_END_SLOPE)
    {
        mY2[1] = u[1] = 0.0f;
    }
    else
    {
        mY2[1] = -0.5f;
        u[1] = (3.0f / (mX[2] - mX[1])) * ((mY[2] - mY[1]) / (mX[2] - mX[1]) - mStartSlope);
    }
    // Forward elimination of a tridiagonal system: mY2 temporarily holds the factors that the back
    // substitution below turns into second derivatives.
    for (int i = 2; i <= n - 1; ++i)
    {
        const float sig = (mX[i] - mX[i - 1]) / (mX[i + 1] - mX[i - 1]);
        const float p = sig * mY2[i - 1] + 2.0f;
        mY2[i] = (sig - 1.0f) / p;
        u[i] = (mY[i + 1] - mY[i]) / (mX[i + 1] - mX[i]) - (mY[i] - mY[i - 1]) / (mX[i] - mX[i - 1]);
        u[i] = (6.0f * u[i] / (mX[i + 1] - mX[i - 1]) - sig * u[i - 1]) / p;
    }
    float qn = 0.0f;
    float un = 0.0f;
    if (mEndSlope <= NATURAL_END_SLOPE)
    {
        qn = 0.5f;
        un = (3.0f / (mX[n] - mX[n - 1])) * (mEndSlope - (mY[n] - mY[n - 1]) / (mX[n] - mX[n - 1]));
    }
    mY2[n] = (un - qn * u[n - 1]) / (qn * mY2[n - 1] + 1.0f);
    for (int k = n - 1; k >= 1; --k)
        mY2[k] = mY2[k] * mY2[k + 1] + u[k];

    // Equal neighbouring x values divide by zero above and surface here; the bad values stay in
    // mY2.
    for (int i = 1; i <= n; ++i)
    {
        if (!std::isfinite(mY2[i]))
            return false;
    }
    return true;
}

float Spline::GetYGivenX(float x, int order) const
{
    if (order < 0)
    {
        std::cerr << "(Spline) GetYGivenX der error";
        return 0.0f;
    }
    if (mN == 0 || order > 2)
        return 0.0f;
    if (mN == 1)
        return order == 0 ? mY[1] : 0.0f;

    // Bisection needs ascending x. With points at 1, 2, 3, 4 and x = 2.5, lo becomes 2, then hi
    // becomes 3. An x outside the range extends the first or last cubic.
    int lo = 1;
    int hi = mN;
    while (hi - lo > 1)
    {
        const int mid = (hi + lo) >> 1;
        if (mX[mid] > x)
            hi = mid;
        else
            lo = mid;
    }
    const float h = mX[hi] - mX[lo];
    if (h == 0.0f)
    {
        std::cerr << "Bad x input to routine splint";
        return 0.0f;
    }
    const float a = (mX[hi] - x) / h;
    const float b = (x - mX[lo]) / h;
    switch (order)
    {
    case 0:
        return a * mY[lo] + b * mY[hi] + ((a * a * a - a) * mY2[lo] + (b * b * b - b) * mY2[hi]) * (h * h) / 6.0f;
    case 1:
        return static_cast<float>((mY[hi] - mY[lo]) / double(h)
                                  - (3.0 * a * a - 1.0) * h * mY2[lo] / 6.0
                                  + (3.0 * b * b - 1.0) * h * mY2[hi] / 6.0);
    default:
        return a * mY2[lo] + b * mY2[hi];
    }
}
