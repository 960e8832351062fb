#include "Action/TorsoTilt.h"
#include "Math/MathFunctions.h"

#include <gtest/gtest.h>

namespace
{
const float G = 9.81f;

// What the accelerometer reads standing still with the torso pitched
// forward and rolled to the right by these angles (degrees).
Vector3f gravityAt(float pitch, float roll)
{
    const float p = gDegToRad(pitch), r = gDegToRad(roll);
    Vector3f up(-gSin(r) * gCos(p), -gSin(p), gCos(p) * gCos(r));
    return up * G;
}
} // namespace

TEST(TorsoTilt, StandingStillTheAccelerometerGivesTheLean)
{
    const struct { float pitch, roll; } cases[] = {{0, 0}, {20, 0}, {-35, 0}, {0, 15}, {0, -50}, {10, 10}};
    for (const auto& c : cases)
    {
        TorsoTilt tilt;
        tilt.Update(Vector3f(), gravityAt(c.pitch, c.roll), 1.0f);
        EXPECT_NEAR(tilt.mPitch, c.pitch, 0.5f) << c.pitch << " " << c.roll;
        EXPECT_NEAR(tilt.mRoll, c.roll, 0.5f) << c.pitch << " " << c.roll;
    }
    // Lying on the back: gravity along the torso's forward axis.
    TorsoTilt lying;
    lying.Update(Vector3f(), Vector3f(0.0f, G, 0.0f), 1.0f);
    EXPECT_NEAR(lying.mPitch, -90.0f, 0.5f);
}

TEST(TorsoTilt, TheGyroTurnsTheEstimateWhileTheAccelerometerIsShaken)
{
    TorsoTilt tilt;
    float time = 10.0f;
    tilt.Update(Vector3f(), gravityAt(0, 0), time);
    // Pitching forward at 20 degrees per second and rolling right at 10 for
    // half a second, the accelerometer reading far from gravity (a jolt).
    for (int i = 0; i < 25; ++i)
        tilt.Update(Vector3f(-20.0f, 10.0f, 0.0f), Vector3f(0.0f, 0.0f, 30.0f), time += 0.02f);
    EXPECT_NEAR(tilt.mPitch, 10.0f, 0.3f);
    EXPECT_NEAR(tilt.mRoll, 5.0f, 0.3f);
    EXPECT_FLOAT_EQ(tilt.mPitchRate, 20.0f);
    EXPECT_FLOAT_EQ(tilt.mRollRate, 10.0f);
    // The slow average lags well behind the lean.
    EXPECT_LT(tilt.mMeanPitch, 5.0f);

    // After a gap (another motion ran) it starts afresh from the accelerometer.
    tilt.Update(Vector3f(), gravityAt(-30, 0), time += 1.0f);
    EXPECT_NEAR(tilt.mPitch, -30.0f, 0.5f);
    EXPECT_NEAR(tilt.mMeanPitch, -30.0f, 0.5f);
}
