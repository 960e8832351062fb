/*
 * Checks how WalkRequestShaper limits a walk request in two ways. Bounded shrinks a request that
 * lies outside an ellipsoid spanned by the forward, lateral and turn limits. Update lets the
 * limited components approach the request by one change per step and adds a correction that is
 * taken up as a step begins. The shaper keeps state between Update calls, so the order of the
 * cycles in the second test matters.
 */
#include "Action/WalkRequestShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The vector holds forward first and lateral second.
WalkRequest walk(float forward, float lateral, double rotation)
{
    WalkRequest request;
    request.walkParams = Vector2f(forward, lateral);
    request.rotation = rotation;
    return request;
}

GaitParameters shaping()
{
    GaitParameters gait;
    gait.mMaxForward = 0.1f;
    gait.mMaxBackward = 0.05f;
    gait.mMaxLateral = 0.05f;
    gait.mMaxTurn = 10.0f;
    gait.mForwardChange = 0.02f;
    gait.mLateralChange = 0.01f;
    // A change limit of 0 means no limit, so the turn follows the request at once.
    gait.mTurnChange = 0.0f;
    return gait;
}
} // namespace

TEST(WalkRequestShaper, RequestsBeyondTheEllipsoidAreScaledOntoItKeepingTheirDirection)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct { WalkRequest request; float scale; } cases[] = {
        {walk(0.1f, 0.0f, 0.0), 1.0f},          // on it
        {walk(0.05f, 0.025f, 5.0), 1.0f},       // inside
        {walk(0.1f, 0.05f, 0.0), 1.0f / std::sqrt(2.0f)},
        {walk(0.1f, 0.05f, 10.0), 1.0f / std::sqrt(3.0f)},
        {walk(-0.1f, 0.0f, 0.0), 0.5f},         // backwards has its own limit
        {walk(0.0f, 0.0f, -40.0), 0.25f},
    };
    const GaitParameters gait = shaping();
    for (const auto& c : cases)
    {
        const WalkRequest bounded = WalkRequestShaper::Bounded(c.request, gait);
        EXPECT_NEAR(bounded.walkParams.x(), c.request.walkParams.x() * c.scale, 1e-6f) << c.request.walkParams;
        EXPECT_NEAR(bounded.walkParams.y(), c.request.walkParams.y() * c.scale, 1e-6f) << c.request.walkParams;
        EXPECT_NEAR(bounded.rotation, c.request.rotation * c.scale, 1e-5) << c.request.walkParams;
    }

    // Without limits (the first gait), and for a request that is not a number, nothing changes.
    const WalkRequest large = walk(0.3f, 0.2f, 40.0);
    EXPECT_EQ(WalkRequestShaper::Bounded(large, GaitParameters()).walkParams.x(), 0.3f);
    // A NaN must come out as NaN and not turn into some number that looks like a request.
    const WalkRequest broken = WalkRequestShaper::Bounded(walk(nan, 0.0f, 0.0), gait);
    EXPECT_TRUE(std::isnan(broken.walkParams.x()));
}

TEST(WalkRequestShaper, LimitedComponentsMoveOnlyAsAStepBeginsAndTheRestFollowAtOnce)
{
    const GaitParameters gait = shaping();
    WalkRequestShaper shaper;
    // Inside the ellipsoid.
    const WalkRequest request = walk(0.06f, -0.03f, 4.0);
    // cycles: new step?, expected forward, lateral, rotation (not limited)
    const struct { bool newStep; float forward, lateral; double rotation; } cycles[] = {
        {false, 0.0f, 0.0f, 4.0}, {true, 0.02f, -0.01f, 4.0}, {false, 0.02f, -0.01f, 4.0},
        {true, 0.04f, -0.02f, 4.0}, {true, 0.06f, -0.03f, 4.0}, {true, 0.06f, -0.03f, 4.0},
    };
    for (const auto& c : cycles)
    {
        const WalkRequest& shaped = shaper.Update(request, c.newStep, Vector2f(), gait);
        EXPECT_NEAR(shaped.walkParams.x(), c.forward, 1e-6f);
        EXPECT_NEAR(shaped.walkParams.y(), c.lateral, 1e-6f);
        EXPECT_DOUBLE_EQ(shaped.rotation, c.rotation);
    }

    // The step correction is taken as a step begins and kept through it.
    EXPECT_NEAR(shaper.Update(request, true, Vector2f(0.01f, 0.005f), gait).walkParams.x(), 0.07f, 1e-6f);
    EXPECT_NEAR(shaper.Update(request, false, Vector2f(-0.5f, 0.0f), gait).walkParams.x(), 0.07f, 1e-6f);
    EXPECT_NEAR(shaper.Update(request, true, Vector2f(), gait).walkParams.x(), 0.06f, 1e-6f);

    // Without change limits the request is followed every cycle.
    WalkRequestShaper free;
    // The full value is there in the first cycle, even though no step begins.
    EXPECT_NEAR(free.Update(request, false, Vector2f(), GaitParameters()).walkParams.y(), -0.03f, 1e-7f);
}
