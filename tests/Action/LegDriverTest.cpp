#include "Action/LegDriver.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

TEST(LegDriver, ALegWithoutSolutionStaysStillWhileTheOtherMoves)
{
    EngineBench bench;
    LegDriver legs(bench.angles, bench.velocities);
    for (int id = 12; id <= 23; ++id)
        bench.velocities[id] = 5.0f;

    // The left foot right under the hip is too close to reach; the right foot stands.
    Matrix leftFoot = Matrix::GetTranslation(Vector3f(-0.055f, 0.02f, -0.13f));
    Matrix rightFoot = Matrix::GetTranslation(Vector3f(0.055f, 0.0f, -0.36f));
    testing::internal::CaptureStderr();
    legs.Solve(Matrix(), leftFoot, rightFoot);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(legs.ApplyJVel(true, 0.1f));
    EXPECT_TRUE(legs.ApplyJVel(false, 0.1f));
    for (int id : Nao::LEFT_LEG_IDS)
        EXPECT_EQ(bench.velocities[id], 0.0f) << id;
    EXPECT_LT(bench.velocities[19], -1.0f) << "the right knee bends";

    // A pose that is not finite leaves both legs still.
    leftFoot(0, 3) = NAN;
    rightFoot(2, 3) = INFINITY;
    legs.Solve(Matrix(), leftFoot, rightFoot);
    EXPECT_FALSE(legs.ApplyJVel(true, 0.1f));
    EXPECT_FALSE(legs.ApplyJVel(false, 0.1f));
    EXPECT_TRUE(bench.allVelocitiesFinite());
    EXPECT_EQ(bench.velocities[19], 0.0f);
}
