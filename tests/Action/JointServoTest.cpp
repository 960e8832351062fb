/*
 * Puts one joint through each velocity rule and compares what comes out with values worked out by
 * hand. Each table row names a rule and its inputs in degrees; run() sets joint 9 of fresh arrays
 * from it and returns the velocity the rule left there. One test allows a small tolerance around
 * velocities in radians per second, the other demands exactly 0 for negative limits or gains and
 * for values that are not finite.
 */
#include "Action/JointServo.h"
#include "Math/MathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
enum Rule
{
    PLAIN,
    AMPLIFIED,
    GAIN,
    SINE
};

struct Case
{
    const char* what;
    Rule rule;
    float current; // degrees
    float a;       // target, or the sine profile's start
    float b;       // limit or gain, or the sine profile's target
    float velocity;
};

float run(const Case& c)
{
    JointArray angles(new float[24]());
    JointArray velocities(new float[24]());
    angles[9] = gDegToRad(c.current);
    // A leftover velocity that no row expects, so a rule that returned without writing would show
    // up as 123 and not pass for a 0.
    velocities[9] = 123.0f;
    switch (c.rule)
    {
    case PLAIN: ServoJoint(angles, velocities, 9, c.a, c.b); break;
    case AMPLIFIED: ServoJointAmplified(angles, velocities, 9, c.a, c.b); break;
    case GAIN: ServoJointWithGain(angles, velocities, 9, c.a, c.b); break;
    case SINE: ServoJointSine(angles, velocities, 9, c.a, c.b); break;
    }
    return velocities[9];
}
}

TEST(JointServo, RulesGiveTheirVelocities)
{
    // The plain row from 170 to -170 expects +20 degrees, the short way round, not -340. At gain
    // 100 an error of 179 degrees is 3.12 rad, which would give 312 and is capped at 100. Half-way
    // along the sine, -90 lies 20 of 40 degrees in, hence the phase of pi / 2.
    const Case cases[] = {
        {"plain, clipped", PLAIN, 0, 50, 40, gDegToRad(40.0f) * 10},
        {"plain, wraps", PLAIN, 170, -170, 40, gDegToRad(20.0f) * 10},
        {"amplified inside the limit", AMPLIFIED, 0, 10, 30, gDegToRad(19.0f) * 10},     // ~3.32
        {"amplified at the limit", AMPLIFIED, 0, 40, 30, gDegToRad(30.0f) * 10},         // ~5.24
        {"amplified, negative error", AMPLIFIED, 20, 10, 30, gDegToRad(-19.0f) * 10},
        {"amplified, limit 0 holds", AMPLIFIED, 5, 90, 0, 0},
        {"gain, unclipped", GAIN, 0, 30, 3, gDegToRad(30.0f) * 3},                        // ~1.57
        {"gain, far error", GAIN, 0, -150, 8, gDegToRad(-150.0f) * 8},
        {"gain, capped at 100", GAIN, 0, 179, 100, 100},
        {"gain 0 holds", GAIN, 0, 30, 0, 0},
        {"sine at its start", SINE, -110, -110, -70, 40 * std::sin(0.018f) * 0.1f},        // ~0.072
        {"sine half-way", SINE, -90, -110, -70, 40 * std::sin(gPI / 2 + 0.018f) * 0.1f},
        {"sine downward", SINE, 0, 0, -90, -90 * std::sin(0.018f) * 0.1f},
        {"sine settles on the target", SINE, -70.23f, -110, -70, 0},
        {"sine without span holds", SINE, 12, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(run(c), c.velocity, 2e-3f) << c.what;
}

TEST(JointServo, FaultsStopTheJoint)
{
    const Case cases[] = {
        {"negative limit", PLAIN, 0, 30, -1, 0},
        {"negative limit, amplified", AMPLIFIED, 0, 30, -1, 0},
        {"negative gain", GAIN, 0, 30, -1, 0},
        {"target not finite", PLAIN, 0, NAN, 40, 0},
        {"angle not finite", AMPLIFIED, INFINITY, 30, 40, 0},
        {"angle not finite, gain", GAIN, NAN, 30, 3, 0},
        {"angle not finite, sine", SINE, NAN, 0, 40, 0},
        {"sine target not finite", SINE, 0, 0, INFINITY, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c), 0.0f) << c.what;
}
