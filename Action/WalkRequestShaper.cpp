/*
 * Keeps a walk request within the gait's maxima and limits how much it changes per step. Update()
 * bounds the request, moves mBase toward it and adds the correction to mShaped alone, so
 * corrections never pile up in mBase.
 */
#include "Action/WalkRequestShaper.h"

#include "Math/MathFunctions.h"

#include <cmath>

namespace
{
// `current` moved toward `target` by at most `limit`; at once without a limit.
float follow(float current, float target, float limit, bool newStep)
{
    // Without a limit the target is taken even between steps.
    if (limit <= 0.0f)
        return target;
    if (!newStep)
        return current;
    const float difference = target - current;
    // From 0 toward 50 with a limit of 20, three new steps give 20, 40 and 50.
    return gAbs(difference) <= limit ? target : current + gSign(difference) * limit;
}

float squared(float value, float largest)
{
    return (value / largest) * (value / largest);
}
} // namespace

WalkRequestShaper::WalkRequestShaper()
{
    Reset();
}

void WalkRequestShaper::Reset()
{
    mBase = WalkRequest();
    mShaped = WalkRequest();
    mCorrection = Vector2f();
}

WalkRequest WalkRequestShaper::Bounded(const WalkRequest& request, const GaitParameters& gait)
{
    // The maxima are divisors in squared(), so a single one at 0 or below turns bounding off.
    if (gait.mMaxForward <= 0.0f || gait.mMaxBackward <= 0.0f || gait.mMaxLateral <= 0.0f || gait.mMaxTurn <= 0.0f)
        return request;
    const float forward = request.walkParams.x();
    // Forward and lateral both at their maximum give 1.41, and dividing by it cuts each to about
    // 71 percent, keeping their ratio.
    const float size = std::sqrt(squared(forward, forward >= 0.0f ? gait.mMaxForward : gait.mMaxBackward)
                                 + squared(request.walkParams.y(), gait.mMaxLateral)
                                 + squared(static_cast<float>(request.rotation), gait.mMaxTurn));
    // A request that is not a number is left to the engine's own checks.
    if (!(size > 1.0f))
        return request;
    WalkRequest bounded = request;
    bounded.walkParams = request.walkParams / size;
    bounded.rotation = request.rotation / size;
    return bounded;
}

const WalkRequest& WalkRequestShaper::Update(const WalkRequest& request, bool newStep, const Vector2f& correction,
                                             const GaitParameters& gait)
{
    const WalkRequest target = Bounded(request, gait);
    mBase.walkParams = Vector2f(follow(mBase.walkParams.x(), target.walkParams.x(), gait.mForwardChange, newStep),
                                follow(mBase.walkParams.y(), target.walkParams.y(), gait.mLateralChange, newStep));
    mBase.rotation = follow(static_cast<float>(mBase.rotation), static_cast<float>(target.rotation),
                            gait.mTurnChange, newStep);
    // Held until the next step. It is added after bounding, so the result may exceed the maxima.
    if (newStep)
        mCorrection = correction;
    mShaped = mBase;
    mShaped.walkParams += mCorrection;
    return mShaped;
}
