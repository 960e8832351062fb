#include "BehaviorControl/KickingSpot.h"

#include "Math/MathFunctions.h"

#include <gtest/gtest.h>

namespace
{
// A foot's body pose in the robot model's chain frame (x right, y forward):
// turned by yawDeg about the vertical, its middle at `middle`.
Matrix footAt(const Vector3f& middle, float yawDeg)
{
    Matrix foot = Matrix::GetRotationZ(gDegToRad(yawDeg));
    foot.SetPos(middle);
    return foot;
}

TEST(KickingSpotTest, BallInFrontOfAFootIsMeasuredFromItsFrontEdgeAndMiddleLine)
{
    // The front edge lies 0.08 m ahead of the middle, the ball's radius is
    // 0.042 m: a ball centre 0.2 m ahead has its nearest point 0.078 m ahead.
    const struct
    {
        const char* what;
        Matrix foot;
        bool left;
        Vector3f ball;
        float ahead, inward;
    } cases[] = {
        {"left foot, ball 1 cm to its right", footAt(Vector3f(0, 0, 0), 0), true, Vector3f(0.01f, 0.2f, 0), 0.078f, 0.01f},
        {"right foot, ball 1 cm to its right: outward", footAt(Vector3f(0, 0, 0), 0), false, Vector3f(0.01f, 0.2f, 0),
         0.078f, -0.01f},
        {"left foot off the origin, below the torso", footAt(Vector3f(-0.055f, 0.025f, -0.365f), 0), true,
         Vector3f(-0.05f, 0.167f, -0.34f), 0.02f, 0.005f},
        // Turned 90 degrees to the left its forward points to -x, its right to +y.
        {"left foot turned to the left", footAt(Vector3f(0, 0, 0), 90), true, Vector3f(-0.15f, 0.02f, 0), 0.028f,
         0.02f},
    };
    for (const auto& c : cases)
    {
        const BallAtFoot at = BallInFrontOf(c.foot, c.left, c.ball);
        EXPECT_NEAR(at.ahead, c.ahead, 1e-5) << c.what;
        EXPECT_NEAR(at.inward, c.inward, 1e-5) << c.what;
    }
}

TEST(KickingSpotTest, ATiltedFootMeasuresInThePlaneOfItsSole)
{
    // Pitched 10 degrees nose down (about the foot's x axis), a ball 0.2 m
    // ahead along the sole and 0.03 m above it.
    Matrix foot = Matrix::GetRotationX(gDegToRad(-10.0f));
    const Vector3f ball = foot.Rotate(Vector3f(0, 0.2f, 0.03f));
    const BallAtFoot at = BallInFrontOf(foot, true, ball);
    EXPECT_NEAR(at.ahead, 0.078f, 1e-5);
    EXPECT_NEAR(at.inward, 0.0f, 1e-5);
}

TEST(KickingSpotTest, TheFeetStandBehindTheBallBesideTheKickingFootsLine)
{
    // The kicking foot's middle 0.08 + 0.042 + ahead behind the ball, the
    // point between the feet 0.055 m (less the inward offset) further out.
    const struct
    {
        const char* what;
        Vector2f ball;
        float heading;
        bool left;
        BallAtFoot wanted;
        Vector2f spot;
    } cases[] = {
        {"left foot, along +x", Vector2f(1, 0), 0, true, {0.0155f, 0}, Vector2f(0.8625f, -0.055f)},
        {"right foot, along +x", Vector2f(1, 0), 0, false, {0.0155f, 0}, Vector2f(0.8625f, 0.055f)},
        {"left foot, along +y, ball 5 mm inward", Vector2f(0, 1), 90, true, {0.01f, 0.005f}, Vector2f(0.05f, 0.868f)},
    };
    for (const auto& c : cases)
    {
        const Vector2f spot = FeetSpotFor(c.ball, c.heading, c.left, c.wanted);
        EXPECT_NEAR(spot.x(), c.spot.x(), 1e-5) << c.what;
        EXPECT_NEAR(spot.y(), c.spot.y(), 1e-5) << c.what;
    }
}
} // namespace
