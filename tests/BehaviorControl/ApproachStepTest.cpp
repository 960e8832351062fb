#include "BehaviorControl/ApproachStep.h"

#include <gtest/gtest.h>

namespace
{
// Largest steps 0.1 forward, 0.05 sideways, 10 degrees; brake 0.1 to 0.02 m
// a step; sideways brake 0.09; 0.3 degrees of turn per degree off; a step
// turning 10 degrees is 0.7 shorter.
const ApproachGains GAINS{0.1f, 0.05f, 10.0f, 0.1f, 0.02f, 0.09f, 0.3f, 0.7f};

TEST(ApproachStepTest, FastWhileFarSlowingDownToArriveAndShorterWhileTurning)
{
    const struct
    {
        const char* what;
        Vector2f toPlace;
        float pathLeft, headingError;
        Vector2f walkParams;
        double rotation;
    } cases[] = {
        // sqrt(0.02^2 + 0.1^2 * 1) = 0.102: the largest forward step.
        {"1 m ahead", Vector2f(1, 0), 1, 0, Vector2f(0.1f, 0), 0},
        // sqrt(0.0004 + 0.01 * 0.09) = 0.036056.
        {"9 cm ahead", Vector2f(0.09f, 0), 0.09f, 0, Vector2f(0.036056f, 0), 0},
        // The same place, 0.5 m more of the way to go after it: sqrt(0.0063) = 0.079373.
        {"9 cm ahead on a longer way", Vector2f(0.09f, 0), 0.59f, 0, Vector2f(0.079373f, 0), 0},
        // 0.028284 along the way, but sideways at most 0.09 * sqrt(0.04) = 0.018.
        {"4 cm to the left", Vector2f(0, 0.04f), 0.04f, 0, Vector2f(0, -0.018f), 0},
        // 0.3 * 20 = 6 degrees: the step 1 - 0.7 * 0.6 = 0.58 of the largest.
        {"1 m ahead, 20 degrees off", Vector2f(1, 0), 1, 20, Vector2f(0.058f, 0), 6},
        {"1 m ahead, 50 degrees off the other way: turning at most 10", Vector2f(1, 0), 1, -50, Vector2f(0.03f, 0), -10},
        {"there: only the turn", Vector2f(0, 0), 0, 5, Vector2f(0, 0), 1.5},
    };
    for (const auto& c : cases)
    {
        const WalkRequest walk = ApproachStep(c.toPlace, c.pathLeft, c.headingError, GAINS);
        EXPECT_NEAR(walk.walkParams.x(), c.walkParams.x(), 1e-5) << c.what;
        EXPECT_NEAR(walk.walkParams.y(), c.walkParams.y(), 1e-5) << c.what;
        EXPECT_NEAR(walk.rotation, c.rotation, 1e-5) << c.what;
    }
}
} // namespace
