/*
 * Checks svd() on small systems whose solutions are known by hand: an exact solve, a least-squares
 * fit, rank-deficient input, a larger system and non-finite input. Each test builds a System,
 * passes its row pointers with the right-hand side, and compares x with the expected values.
 */
#include "RobotModel/Svd.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
// Row pointers into a row-major table.
struct System
{
    System(int rows, int cols, std::vector<float> values) : m(rows), n(cols), data(std::move(values))
    {
        // Takes addresses from data, not from the moved-from parameter. They stay valid only while
        // data is not resized, and values must hold m * n numbers.
        for (int r = 0; r < m; ++r)
            rowPtrs.push_back(&data[r * n]);
    }
    const float** A() { return rowPtrs.data(); }
    int m, n;
    std::vector<float> data;
    std::vector<const float*> rowPtrs;
};
} // namespace

TEST(Svd, SolvesSquareSystem)
{
    System s(3, 3, {4, -2, 1,
                    -2, 4, -2,
                    1, -2, 4});
    const float b[3] = {10, -14, 13};
    float x[3];
    ASSERT_TRUE(svd(x, s.A(), b, 3, 3));
    EXPECT_NEAR(x[0], 1.0f, 1e-5f);
    EXPECT_NEAR(x[1], -2.0f, 1e-5f);
    EXPECT_NEAR(x[2], 2.0f, 1e-5f);
}

TEST(Svd, LeastSquaresForOverdeterminedSystem)
{
    // Line fit y = k t + d through (0, 1), (1, 2), (2, 2), (3, 4): k = 0.9, d = 0.9.
    System s(4, 2, {0, 1,
                    1, 1,
                    2, 1,
                    3, 1});
    // The line leaves residuals 0.1, 0.2, -0.7 and 0.4, which sum to zero as a fit with an offset
    // requires.
    const float b[4] = {1, 2, 2, 4};
    float x[2];
    ASSERT_TRUE(svd(x, s.A(), b, 4, 2));
    EXPECT_NEAR(x[0], 0.9f, 1e-5f);
    EXPECT_NEAR(x[1], 0.9f, 1e-5f);
}

TEST(Svd, DropsSingularDirectionsForMinimumNormSolution)
{
    // Two identical columns: only their sum is determined.
    System s(2, 2, {1, 1,
                    2, 2});
    // Every x with x0 + x1 = 2 fits both rows, (2, 0) included; (1, 1) is the shortest.
    const float b[2] = {2, 4};
    float x[2];
    ASSERT_TRUE(svd(x, s.A(), b, 2, 2));
    EXPECT_NEAR(x[0], 1.0f, 1e-5f);
    EXPECT_NEAR(x[1], 1.0f, 1e-5f);

    // A value below 1e-6 of the largest counts as zero, so the tiny equation
    // does not blow up the solution.
    System t(2, 2, {1, 0,
                    0, 1e-8f});
    const float c[2] = {3, 1};
    ASSERT_TRUE(svd(x, t.A(), c, 2, 2));
    EXPECT_NEAR(x[0], 3.0f, 1e-5f);
    // Compared exactly, because a dropped direction must add nothing; dividing by 1e-8 would give
    // 1e8.
    EXPECT_EQ(x[1], 0.0f);
}

TEST(Svd, LargeSystemsUseTheGeneralPath)
{
    const int n = 8;
    std::vector<float> values(n * n, 0.0f);
    float b[n];
    for (int i = 0; i < n; ++i)
    {
        values[i * n + i] = 2.0f;
        // The column wraps, so row 7 has its 1 in column 0. Each row then sums to 3, and all ones
        // is the solution.
        values[i * n + (i + 1) % n] = 1.0f;
        b[i] = 3.0f;
    }
    System s(n, n, values);
    float x[n];
    ASSERT_TRUE(svd(x, s.A(), b, n, n));
    for (float v : x)
        EXPECT_NEAR(v, 1.0f, 1e-5f);
}

TEST(Svd, FailsOnNonFiniteInputWithoutTouchingX)
{
    System s(2, 2, {1, std::numeric_limits<float>::quiet_NaN(),
                    0, 1});
    const float b[2] = {1, 1};
    // The sevens are markers that show whether a failed call wrote to x.
    float x[2] = {7, 7};
    EXPECT_FALSE(svd(x, s.A(), b, 2, 2));
    EXPECT_EQ(x[0], 7.0f);
    EXPECT_EQ(x[1], 7.0f);
}
