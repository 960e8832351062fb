/*
 * Checks a cubic spline against hand-worked values, and its continuity, end conditions and failure
 * results. Break points come from the constructor or SetBreakPoints, General() solves the curve,
 * and GetYGivenX then gives the value (order 0) or a derivative.
 */
#include "Action/Spline.h"
#include <gtest/gtest.h>

TEST(Spline, TwoPointsWithZeroSlopesAreTheCubicBlend)
{
    const float x[] = {1.0f, 3.0f};
    const float y[] = {2.0f, -4.0f};
    Spline spline(x, y, 2);
    ASSERT_TRUE(spline.General());
    for (float s : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(spline.GetYGivenX(1.0f + 2.0f * s, 0), 2.0f - 6.0f * (3 * s * s - 2 * s * s * s), 1e-5f) << s;
    EXPECT_NEAR(spline.GetYGivenX(1.0f, 1), 0.0f, 1e-5f);
    EXPECT_NEAR(spline.GetYGivenX(3.0f, 1), 0.0f, 1e-5f);
    // The blend's slope in s is 6s - 6s^2 = 1.5 at s = 0.5; dividing by the interval length 2
    // makes it a slope in x, -4.5.
    EXPECT_NEAR(spline.GetYGivenX(2.0f, 1), -6.0f * 1.5f / 2.0f, 1e-5f);
    EXPECT_NEAR(spline.GetYGivenX(1.0f, 2), -6.0f * 6.0f / 4.0f, 1e-4f);
    EXPECT_EQ(spline.GetYGivenX(2.0f, 3), 0.0f);
}

TEST(Spline, PassesThroughEveryBreakPointWithContinuousSlope)
{
    const float x[] = {0.0f, 0.1f, 0.25f, 0.3f, 0.5f};
    const float y[] = {0.0f, 0.4f, -0.2f, 0.1f, 1.0f};
    Spline spline;
    spline.SetBreakPoints(x, y, 5, 0.0f, 0.0f);
    ASSERT_TRUE(spline.General());
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(spline.GetYGivenX(x[i], 0), y[i], 1e-5f) << i;
    for (int i = 1; i < 4; ++i)
    {
        // The samples lie 2e-4 apart, so the tolerances leave room for the change over that
        // distance.
        EXPECT_NEAR(spline.GetYGivenX(x[i] - 1e-4f, 1), spline.GetYGivenX(x[i] + 1e-4f, 1), 0.05f) << i;
        EXPECT_NEAR(spline.GetYGivenX(x[i] - 1e-4f, 2), spline.GetYGivenX(x[i] + 1e-4f, 2), 2.0f) << i;
    }
}

TEST(Spline, NaturalEndsHaveNoCurvature)
{
    const float x[] = {0.0f, 1.0f, 2.0f};
    const float y[] = {0.0f, 1.0f, 0.0f};
    Spline spline;
    // An end slope this large is not used as a slope: it selects an end with zero second
    // derivative.
    spline.SetBreakPoints(x, y, 3, 1e31f, 1e31f);
    ASSERT_TRUE(spline.General());
    EXPECT_NEAR(spline.GetYGivenX(0.0f, 2), 0.0f, 1e-6f);
    EXPECT_NEAR(spline.GetYGivenX(2.0f, 2), 0.0f, 1e-6f);
}

TEST(Spline, BadCurvesFailAndReportWithoutCrashing)
{
    const float x[] = {0.0f, 0.0f, 1.0f};
    const float y[] = {0.0f, 1.0f, 2.0f};
    Spline repeated(x, y, 3);
    EXPECT_FALSE(repeated.General());

    Spline unsolved(x, y, 2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(unsolved.GetYGivenX(0.0f, 0), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad x input to routine splint");

    testing::internal::CaptureStderr();
    // The interval has zero width here too, yet only the order is reported, so that check comes
    // first.
    EXPECT_EQ(unsolved.GetYGivenX(0.0f, -1), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "(Spline) GetYGivenX der error");

    Spline empty;
    EXPECT_FALSE(empty.General());
    EXPECT_EQ(empty.GetYGivenX(0.5f, 0), 0.0f);
    Spline single(y, y, 1);
    EXPECT_FALSE(single.General());
}
