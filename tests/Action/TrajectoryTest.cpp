/*
 * Checks the hip and foot poses that Trajectory computes for walking steps. Most tests build a
 * gait with makeGait, which sets the parameters and has General work out the curves, and then ask
 * posesAt for the hip, support foot and swing foot at a chosen time. Start and end steps are
 * sampled on a clock from 0 to TC, normal steps on one from TC to as late as 3 * TC. Where two
 * steps meet, the feet are compared relative to the hip, because they can swap roles there. The
 * last tests cover model parameters, rejected queries and a gait without duration.
 */
#include "Action/Trajectory.h"
#include "Math/MathFunctions.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
const float TC = 0.16f;

// The gait the walking engine hands over for a step of (lateral, forward).
Trajectory makeGait(float lateral, float forward, float rotation = 0.0f)
{
    // The sign is dropped so that the two lengths derived from it stay non-negative for a backward
    // step; the signed step still goes into the second slot.
    const float length = std::fabs(forward);
    // SetParams reads the values by position, so their order matters. Times scale with TC (0.2 *
    // TC is 0.032, 0.5 * TC is 0.08) and two lengths with the step: forward 0.05 gives 0.024 and
    // 0.017.
    const float params[] = {lateral, forward, TC, 0.2f * TC, 0.5f * TC, 0.48f * length, 0.34f * length,
                            0.23f, 0.08f, rotation};
    Trajectory trajectory;
    trajectory.SetParams(params);
    // General needs the parameters set first. EXPECT is required here because ASSERT returns
    // without a value, which does not compile in a function that returns one.
    EXPECT_TRUE(trajectory.General());
    return trajectory;
}

// One sampled instant. Support and swing are roles, not sides: the leftSupport flag passed along
// with the poses tells which foot is which.
struct Poses
{
    Matrix hip, support, swing;
};

enum Step { START, NORMAL, END };

Poses posesAt(const Trajectory& trajectory, Step step, float t, bool leftSupport)
{
    Poses p;
    bool ok = false;
    switch (step)
    {
    case START: ok = trajectory.GetStartTrajectoryMatrix(t, p.hip, p.support, p.swing, leftSupport); break;
    case NORMAL: ok = trajectory.GetTrajectoryMatrix(t, p.hip, p.support, p.swing, leftSupport); break;
    case END: ok = trajectory.GetEndTrajectoryMatrix(t, p.hip, p.support, p.swing, leftSupport); break;
    }
    // A refused query is recorded with the step's number (0 start, 1 normal, 2 end) and its time,
    // but the poses are returned all the same, so later checks may fail as a consequence.
    EXPECT_TRUE(ok) << step << " " << t;
    return p;
}

// Finds the left foot whichever role it has and gives its offset from the hip. Only positions are
// subtracted; the hip's rotation is not applied.
Vector3f leftFromHip(const Poses& p, bool leftSupport)
{
    return (leftSupport ? p.support : p.swing).Pos() - p.hip.Pos();
}

Vector3f rightFromHip(const Poses& p, bool leftSupport)
{
    return (leftSupport ? p.swing : p.support).Pos() - p.hip.Pos();
}

void expectNear(const Vector3f& a, const Vector3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}

// Compares the upper 3 by 3 part and ignores the translation, so a pose somewhere in space can be
// held against a pure rotation.
void expectRotation(const Matrix& m, const Matrix& expected)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m(r, c), expected(r, c), 1e-6f) << r << "," << c;
}

void expectFinite(const Poses& p)
{
    for (const Matrix* m : {&p.hip, &p.support, &p.swing})
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_TRUE(std::isfinite((*m)(r, c)));
}
} // namespace

TEST(Trajectory, DefaultHipStandsStillInDoubleSupport)
{
    Trajectory trajectory;
    // Without SetParams the constructor's own values must be enough for General.
    ASSERT_TRUE(trajectory.General());
    const float tc = trajectory.GetTc();
    // The second argument is the order of the derivative, 0 for the value itself. The hip holds
    // 0.15 from tc to tc + td and then covers 0.1 to reach 0.25 at 2 * tc.
    EXPECT_NEAR(trajectory.GetHipX(tc, 0), 0.15f, 1e-6f);
    EXPECT_NEAR(trajectory.GetHipX(tc + trajectory.GetTd(), 0), 0.15f, 1e-6f);
    EXPECT_NEAR(trajectory.GetHipX(2 * tc, 0), 0.25f, 1e-6f);
    // The hip angle is constant, so even a time before the step gives it, and its first derivative
    // is 0.
    EXPECT_FLOAT_EQ(trajectory.GetHipTheta(-3.0f, 0), gPI / 2);
    EXPECT_FLOAT_EQ(trajectory.GetHipTheta(0.2f, 1), 0.0f);
    EXPECT_NEAR(trajectory.GetHipZ(tc + 0.05f, 0), 0.23f, 1e-6f);
}

TEST(Trajectory, StepsJoinWhereTheWalkingEngineSwitchesThem)
{
    const Trajectory trajectory = makeGait(0.02f, 0.05f);
    const float ds = trajectory.GetDs();
    const float td = trajectory.GetTd();
    // The normal step begins with the hip ahead of ds by the sixth parameter, here 0.48 * 0.05 =
    // 0.024.
    EXPECT_NEAR(trajectory.GetHipX(TC, 0), ds + 0.48f * 0.05f, 1e-6f);

    // End of the first step (left swings) into the first normal step (left supports).
    const Poses startEnd = posesAt(trajectory, START, trajectory.GetTs(), false);
    // The normal clock starts at TC. The flag flips from false to true because the left foot,
    // which swung in the start step, now carries the robot.
    const Poses firstNormal = posesAt(trajectory, NORMAL, TC, true);
    expectNear(leftFromHip(startEnd, false), leftFromHip(firstNormal, true));
    expectNear(rightFromHip(startEnd, false), rightFromHip(firstNormal, true));

    // End of a normal step into the next one with the other support foot.
    const Poses normalEnd = posesAt(trajectory, NORMAL, 2 * TC, true);
    const Poses nextNormal = posesAt(trajectory, NORMAL, TC, false);
    expectNear(leftFromHip(normalEnd, true), leftFromHip(nextNormal, false));
    expectNear(rightFromHip(normalEnd, true), rightFromHip(nextNormal, false));

    // Double support of the last step into the end step.
    const Poses lastDouble = posesAt(trajectory, NORMAL, TC + td, true);
    // The end step restarts its clock at 0 but keeps the support foot, so the flag stays the same.
    const Poses endStart = posesAt(trajectory, END, 0.0f, true);
    expectNear(leftFromHip(lastDouble, true), leftFromHip(endStart, true));
    expectNear(rightFromHip(lastDouble, true), rightFromHip(endStart, true));

    // No jumps inside any step, including its internal switch points.
    for (Step step : {START, NORMAL, END})
    {
        const float from = step == NORMAL ? TC : 0.0f;
        // A normal step is sampled through to 3 * TC, past the point at 2 * TC where the next one
        // would take over.
        const float to = step == NORMAL ? 3 * TC : TC;
        Poses previous = posesAt(trajectory, step, from, true);
        for (float t = from + 0.001f; t <= to; t += 0.001f)
        {
            const Poses now = posesAt(trajectory, step, t, true);
            // Neighbouring samples are 1 ms apart, so 5 mm allows a speed of up to 5 m/s. ASSERT
            // stops at the first jump instead of reporting hundreds of them.
            for (const auto& pair : {std::make_pair(&previous.hip, &now.hip),
                                     std::make_pair(&previous.support, &now.support),
                                     std::make_pair(&previous.swing, &now.swing)})
                ASSERT_LT((pair.first->Pos() - pair.second->Pos()).Length(), 0.005f) << step << " t=" << t;
            previous = now;
        }
    }
}

TEST(Trajectory, ZeroStepLengthStepsInPlace)
{
    const Trajectory still = makeGait(0.0f, 0.0f);
    // A vanishing forward step must give nearly the same poses: no jump when walking starts.
    const Trajectory creeping = makeGait(0.0f, 1e-5f);
    for (Step step : {START, NORMAL, END})
    {
        const float from = step == NORMAL ? TC : 0.0f;
        for (float t = from; t <= from + (step == NORMAL ? 2 * TC : TC); t += 0.02f)
        {
            const Poses p = posesAt(still, step, t, true);
            // A step length of zero must not reach the poses as a division by zero, which would
            // show up as NaN or infinity.
            expectFinite(p);
            EXPECT_NEAR(p.hip.Pos().x(), 0.0f, 1e-6f);
            EXPECT_NEAR(p.hip.Pos().y(), 0.0f, 1e-6f);
            // The feet stand 0.055 to either side of the hip, left at negative x. This is the last
            // model parameter the constructor sets.
            EXPECT_NEAR(p.support.Pos().x(), -0.055f, 1e-6f);
            EXPECT_NEAR(p.swing.Pos().x(), 0.055f, 1e-6f);
            const Poses q = posesAt(creeping, step, t, true);
            // The tolerance is ten times the creeping step of 1e-5, so a small shift passes but a
            // different branch of poses does not.
            expectNear(p.hip.Pos(), q.hip.Pos(), 1e-4f);
            expectNear(p.support.Pos(), q.support.Pos(), 1e-4f);
            expectNear(p.swing.Pos(), q.swing.Pos(), 1e-4f);
        }
    }
    // The swing foot is lifted in the middle of the step.
    EXPECT_GT(posesAt(still, NORMAL, TC + 0.5f * TC, true).swing.Pos().z(), 0.03f);
}

TEST(Trajectory, OnlyTheNormalSupportFootTurns)
{
    const Trajectory straight = makeGait(0.0f, 0.04f);
    const Trajectory turning = makeGait(0.0f, 0.04f, 30.0f);
    const Matrix torso = Matrix::GetRotationX(gDegToRad(-10.0f));
    const Matrix turn = Matrix::GetRotationZ(gDegToRad(30.0f));

    const Poses a = posesAt(straight, NORMAL, 1.3f * TC, false);
    const Poses b = posesAt(turning, NORMAL, 1.3f * TC, false);
    // The torso leans by the -10 degrees of the model parameters whatever the gait's rotation is.
    expectRotation(b.hip, torso);
    expectRotation(b.support, turn);
    expectRotation(b.swing, Matrix());
    // Turning changes the support foot's orientation but not its position.
    expectNear(a.support.Pos(), b.support.Pos());
    // Hip height is the gait's 0.23 plus the model's 0.115, together 0.345.
    EXPECT_NEAR(b.hip.Pos().z(), 0.23f + 0.115f, 1e-5f);

    for (Step step : {START, END})
    {
        const Poses p = posesAt(turning, step, 0.05f, true);
        expectRotation(p.hip, torso);
        expectRotation(p.support, Matrix());
    }
}

TEST(Trajectory, SpreadTurnRunsOnThroughTheStepsWithoutAJump)
{
    Trajectory turning = makeGait(0.0f, 0.04f, 30.0f);
    // Yaw read back from the first column of the rotation, in degrees.
    const auto yaw = [](const Matrix& m) { return gRadToDeg(std::atan2(m(1, 0), m(0, 0))); };
    const struct
    {
        float spread, t, support, swing;
    } cases[] = {
        // Support foot from +15 to -15 through the step; the swing foot stays
        // at -15 in double support, then swings round to +15 before landing.
        {1.0f, TC, 15.0f, -15.0f},
        {1.0f, 1.1f * TC, 12.0f, -15.0f},
        {1.0f, 1.6f * TC, -3.0f, 0.0f},
        {1.0f, 2.0f * TC, -15.0f, 15.0f},
        // Half spread: halfway between the two ways.
        {0.5f, TC, 22.5f, -7.5f},
        {0.5f, 2.0f * TC, 7.5f, 7.5f},
        {0.0f, 1.5f * TC, 30.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        // The spread can be changed on a finished trajectory; General is not called again.
        turning.SetTurnSpread(c.spread);
        const Poses p = posesAt(turning, NORMAL, c.t, true);
        EXPECT_NEAR(yaw(p.support), c.support, 1e-3f) << c.spread << " " << c.t;
        EXPECT_NEAR(yaw(p.swing), c.swing, 1e-3f) << c.spread << " " << c.t;
    }
    // The start and end steps do not turn.
    const Poses start = posesAt(turning, START, 0.05f, true);
    expectRotation(start.swing, Matrix());
}

TEST(Trajectory, ModelParametersAreTakenOnce)
{
    Trajectory trajectory;
    EXPECT_FALSE(trajectory.ModelInited());
    float inUse[Trajectory::MODEL_SLOTS];
    trajectory.GetModelParams(inUse);
    // The loops read MODEL_SLOTS entries from these arrays, so a new slot needs a value in each of
    // the three.
    const float constructed[] = {0.035f, 0.08f, 0.08f, 0.1201f, 0.1f, 0.015f, 0.015f, -10.0f, 0.115f, 0.055f};
    for (int i = 0; i < Trajectory::MODEL_SLOTS; ++i)
        EXPECT_EQ(inUse[i], constructed[i]) << i;

    const float first[] = {0.035f, 0.08f, 0.08f, 0.12f, 0.1f, 0.015f, 0.015f, 0.0f, 0.1f, 0.07f};
    // Differs from the first set in the last slot alone, so a second set that was taken would show
    // as 0.02 there.
    const float second[] = {0.035f, 0.08f, 0.08f, 0.12f, 0.1f, 0.015f, 0.015f, 0.0f, 0.1f, 0.02f};
    trajectory.InitModelParams(first);
    trajectory.InitModelParams(second);
    EXPECT_TRUE(trajectory.ModelInited());
    trajectory.GetModelParams(inUse);
    for (int i = 0; i < Trajectory::MODEL_SLOTS; ++i)
        EXPECT_EQ(inUse[i], first[i]) << i;
    ASSERT_TRUE(trajectory.General());
    Poses p = posesAt(trajectory, START, 0.0f, false);
    // The right foot is in support, hence positive x, at the 0.07 of the first set. Its lean of 0
    // leaves the hip unrotated.
    EXPECT_NEAR(p.support.Pos().x(), 0.07f, 1e-6f);
    expectRotation(p.hip, Matrix());
}

TEST(Trajectory, OutOfRangeQueriesReportAndYieldNothing)
{
    const Trajectory trajectory = makeGait(0.0f, 0.05f);
    Matrix hip, support, swing;
    const float late = 3 * TC + 0.001f;
    const struct
    {
        std::function<bool()> query;
        std::string message;
    } cases[] = {
        {[&] { return trajectory.GetHipX(TC - 0.001f, 0) == 0.0f; }, "(Trajectory getHipX error)\n"},
        {[&] { return trajectory.GetHipZ(TC, 0) == 0.0f; }, "(Trajectory getHipZ error)\n"},
        {[&] { return trajectory.GetHipZ(1.5f * TC, -1) == 0.0f; }, "(Trajectory getHipZ der error)\n"},
        {[&] { return trajectory.GetHipTheta(0.0f, -1) == 0.0f; }, "(Trajectory getHipTheta der error)\n"},
        {[&] { return trajectory.GetFootX(late, 0) == 0.0f; }, "(Trajectory) getFootX error\n"},
        {[&] { return trajectory.GetFootZ(late, 0) == 0.0f; }, "(Trajectory) getFootZ error\n"},
        {[&] { return trajectory.GetFootTheta(late, 0) == 0.0f; }, ""},
        {[&] { return trajectory.GetFootX(1.5f * TC, -1) == 0.0f; }, "(Trajectory getFootX der error)\n"},
        {[&] { return trajectory.GetFootZ(2.5f * TC, -1) == 0.0f; }, "(Trajectory getFootZ der error)\n"},
        {[&] { return trajectory.GetFootTheta(1.5f * TC, -2) == 0.0f; }, "(Trajectory getFootTheta der error)\n"},
        {[&] { return !trajectory.GetTrajectoryMatrix(late, hip, support, swing, true); },
         "Trajectory getTrajectoryMatrix error\n"},
        {[&] { return !trajectory.GetStartTrajectoryMatrix(-0.001f, hip, support, swing, true); },
         "Trajectory getStartTrajectoryMatrix error\n"},
        {[&] { return !trajectory.GetEndTrajectoryMatrix(TC + 0.001f, hip, support, swing, true); },
         "Trajectory getEndTrajectoryMatrix error\n"},
    };
    for (const auto& c : cases)
    {
        // Each case has a capture of its own, so a message is matched to the query that wrote it.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(c.query()) << c.message;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    // A landed foot rests: value at its target, no motion.
    EXPECT_NEAR(trajectory.GetFootX(2 * TC + 0.04f, 0), 3 * 0.05f, 1e-6f);
    EXPECT_EQ(trajectory.GetFootZ(2 * TC + 0.04f, 1), 0.0f);
}

TEST(Trajectory, CurvesFailWhenTheirTimesCollapse)
{
    // The three times are 0. makeGait cannot be used here because it expects General to succeed.
    const float params[] = {0.0f, 0.05f, 0.0f, 0.0f, 0.0f, 0.02f, 0.02f, 0.23f, 0.08f, 0.0f};
    Trajectory trajectory;
    trajectory.SetParams(params);
    EXPECT_FALSE(trajectory.General());
}
