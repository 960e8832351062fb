#include "Action/NaoKickEngine.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

TEST(NaoKickEngine, PlaysFiveTimedKeyFramesAndEndsAfter58Cycles)
{
    EngineBench bench;
    bench.request.kickType = ActionRequest::KICK_RIGHT_FOOT; // not read: always the left-foot kick
    NaoKickEngine engine(bench.record());
    EXPECT_EQ(engine.mKickType, 2);

    testing::internal::CaptureStdout();
    // Phases last 15, 15, 15, 10 and 3 cycles.
    const int firstCallOfPhase[] = {1, 16, 31, 46, 56};
    for (int call = 1; call <= 58; ++call)
    {
        ASSERT_TRUE(bench.cycle(engine)) << call;
        int expected = 0;
        while (expected < 4 && call >= firstCallOfPhase[expected + 1])
            ++expected;
        ASSERT_EQ(engine.mKickPhase, expected) << call;
        bench.follow();
    }
    EXPECT_FALSE(bench.cycle(engine));
    EXPECT_EQ(engine.mKickPhase, NaoKickEngine::KICK_LEFT5);
    // The ending call still drives the last key frame: left hip pitch toward 80 with gain 8.
    EXPECT_GT(bench.velocities[16], 0.0f);
    EXPECT_EQ(bench.velocities[14], 0.0f) << "gain 0 holds the joint";

    // The next call starts a new kick.
    EXPECT_TRUE(bench.cycle(engine));
    EXPECT_EQ(engine.mKickPhase, NaoKickEngine::KICK_LEFT1);
    EXPECT_FALSE(engine.mFinished);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Kick2\n"), 0u);
    EXPECT_NE(out.find("Kick6\n"), std::string::npos);
}

TEST(NaoKickEngine, ServoMultipliesTheUnclippedErrorByTheGain)
{
    EngineBench bench;
    NaoKickEngine engine(bench.record());
    bench.setAngleDeg(12, 30.0f);  // target 0, gain 3
    bench.setAngleDeg(16, -60.0f); // target 32, gain 3: not clipped
    bench.setAngleDeg(22, NAN);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(bench.cycle(engine));
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(bench.velocities[12], -1.5708f, 1e-4f);
    EXPECT_NEAR(bench.velocities[16], gDegToRad(92.0f) * 3, 1e-4f);
    EXPECT_EQ(bench.velocities[22], 0.0f);
}
