#ifndef ACTION_SPLINE_H
#define ACTION_SPLINE_H

#include <vector>

// Cubic spline through break points (x[i], y[i]), i = 1..n, with prescribed
// first derivatives at both ends (or a natural end for a slope above 0.99e30).
// The arrays are stored 1-based; index 0 is unused.
class Spline
{
public:
    Spline();
    // Stores the points with zero end slopes; General() must run before the
    // curve is evaluated.
    Spline(const float* x, const float* y, int n);

    // Replaces the break points (x, y given 0-based, n of them) and the end slopes.
    void SetBreakPoints(const float* x, const float* y, int n, float startSlope, float endSlope);

    // Computes the second derivatives at the break points. False when the
    // curve is undefined (fewer than two points, or abscissae that are not
    // strictly increasing, which yields non-finite coefficients).
    bool General();

    // Value (order 0), first (1) or second (2) derivative at x; 0 for higher
    // orders. Outside the break points the end polynomials are extended.
    float GetYGivenX(float x, int order) const;

    int GetCount() const { return mN; }

private:
    std::vector<float> mX;
    std::vector<float> mY;
    std::vector<float> mY2;
    int mN;
    float mStartSlope;
    float mEndSlope;
};

#endif
