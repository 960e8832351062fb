/*
 * Steps NaoDynamicKickEngine through whole kicks on a test bench and checks its sequence, its
 * planned curves and how fast the legs follow them. A test places the ball in the shared world
 * model, fills the bench's request and alternates cycle() with follow(). The engine returns true
 * while the kick goes on and false on its last call. Checks on the velocities of a cycle have to
 * come before the next follow(), because they compare them with the angles the engine started
 * from.
 */
#include "Action/NaoDynamicKickEngine.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
typedef NaoDynamicKickEngine E;

class NaoDynamicKickEngineTest : public testing::Test
{
protected:
    NaoDynamicKickEngineTest()
    {
        // The ball 0.2 m ahead of the left foot.
        placeBall(Vector3f(0.2f, 0.055f, 0.0f));
        ownPlayer().GetHeadLocalPosition() = Vector3f();
        ownPlayer().GetRightFootLocalPosition() = Vector3f();
        // googletest allows one stdout capture at a time, so the destructor has to end this one
        // before the next test's fixture begins its own. Tests of this fixture cannot capture
        // stdout themselves.
        testing::internal::CaptureStdout();
    }
    ~NaoDynamicKickEngineTest() override { testing::internal::GetCapturedStdout(); }

    static void placeBall(const Vector3f& local)
    {
        StaticModule<WorldModel>::getInstance().getBall()->SetBallLocalPos(local);
    }

    // Calls until the first cycle of the swing has run; `phase` is the
    // sequence's phase member.
    void runToSwing(E& engine, const int32_t& phase)
    {
        // The phase is a reference, so each pass sees what the cycle just wrote. It has to be the
        // member of the sequence being run, since left, right and pass kicks each keep their own.
        do
        {
            ASSERT_TRUE(bench.cycle(engine));
            bench.follow();
        } while (phase != E::KICK_PHASE_SWING);
    }

    EngineBench bench;
};

// The time constant the leg of `ids` was driven with in the last cycle,
// taken from its fastest joint: (solved - current) / velocity.
float timeConstant(const EngineBench& bench, const int (&ids)[6])
{
    // The fastest joint is used because dividing by a velocity near zero would magnify rounding
    // errors.
    int fastest = ids[0];
    for (int id : ids)
    {
        if (gAbs(bench.velocities[id]) > gAbs(bench.velocities[fastest]))
            fastest = id;
    }
    const float solved = StaticModule<Nao>::getInstance().GetIKJointAngle()[fastest];
    // A joint 0.02 rad from its solved angle and driven at 0.2 rad/s gives 0.1 s. This holds only
    // between cycle() and follow(), while the bench still has the angles of that cycle.
    return (solved - bench.angles[fastest]) / bench.velocities[fastest];
}
} // namespace

TEST_F(NaoDynamicKickEngineTest, KickTypeChoosesTheSequenceWhichRunsItsCalls)
{
    // The calls include the last one, which returns false: with 88, the loop expects true from
    // calls 1 to 87. The kick type -5 is none of the named ones and ends up as a quick pass.
    const struct
    {
        int32_t kickType;
        int32_t mode;
        int calls;
    } cases[] = {
        {ActionRequest::KICK_LEFT_FOOT, E::KICK_MODE_LEFT, 88},
        {ActionRequest::KICK_RIGHT_FOOT, E::KICK_MODE_RIGHT, 88},
        {ActionRequest::KICK_PASS, E::KICK_MODE_PASS, 93},
        {ActionRequest::KICK_QUICK_PASS, E::KICK_MODE_QUICK_PASS, 83},
        {-5, E::KICK_MODE_QUICK_PASS, 83},
    };
    for (const auto& c : cases)
    {
        // Puts the joints back to zero, so that a case does not start from the pose in which the
        // one before it ended.
        for (int id = 0; id < EngineBench::JOINTS; ++id)
            bench.angles[id] = 0.0f;
        bench.request.kickType = c.kickType;
        E engine(bench.record());
        // The kick type is not looked at until the first cycle, so the mode is still unset after
        // construction.
        EXPECT_EQ(engine.mKickMode, E::KICK_MODE_NONE);
        for (int call = 1; call < c.calls; ++call)
        {
            ASSERT_TRUE(bench.cycle(engine)) << c.kickType << " call " << call;
            ASSERT_TRUE(bench.allVelocitiesFinite()) << call;
            bench.follow();
        }
        EXPECT_EQ(engine.mKickMode, c.mode);
        EXPECT_FALSE(bench.cycle(engine)) << c.kickType;
        EXPECT_TRUE(engine.mFinished);

        // The next call starts a new sequence from the stand pose.
        bench.request.kickType = ActionRequest::KICK_LEFT_FOOT;
        EXPECT_TRUE(bench.cycle(engine));
        EXPECT_EQ(engine.mKickMode, E::KICK_MODE_LEFT);
        EXPECT_EQ(engine.mKickLeftPhase, E::KICK_PHASE_STAND);
    }
}

TEST_F(NaoDynamicKickEngineTest, ViaPointsFollowTheBallAndTheDirection)
{
    bench.request.kickType = ActionRequest::KICK_LEFT_FOOT;
    bench.request.kickDirection = 30.0f; // k = 0: no sideways sweep
    E engine(bench.record());
    runToSwing(engine, engine.mKickLeftPhase);

    const Spline& footX = engine.mCurves[E::CURVE_FOOT_X];
    const Spline& footTurn = engine.mCurves[E::CURVE_FOOT_ROTATION_Z];
    const Spline& torsoY = engine.mCurves[E::CURVE_TORSO_Y];
    EXPECT_NEAR(footX.GetYGivenX(0.0f, 0), -0.11f, 1e-6f);
    // The foot's x is the ball's local y with its sign changed, so 0.055 gives -0.055. Staying
    // there at all these times shows that nothing is swept sideways.
    for (float t : {0.3f, 0.6f, 0.8f, 0.88f, 1.0f})
        EXPECT_NEAR(footX.GetYGivenX(t, 0), -0.055f, 1e-6f) << t;
    EXPECT_NEAR(footTurn.GetYGivenX(0.88f, 0), 10.0f, 1e-4f);
    EXPECT_NEAR(footTurn.GetYGivenX(1.0f, 0), 30.0f, 1e-4f);
    // The torso's y follows the ball's distance ahead: 0.2 less 0.16 leaves 0.04.
    EXPECT_NEAR(torsoY.GetYGivenX(0.3f, 0), 0.2f - 0.16f, 1e-6f);

    // A right kick mirrors the sweep and the turn.
    placeBall(Vector3f(0.2f, -0.055f, 0.0f));
    bench.request.kickType = ActionRequest::KICK_RIGHT_FOOT;
    bench.request.kickDirection = 0.0f;
    E right(bench.record());
    runToSwing(right, right.mKickRightPhase);
    // With direction 0 the sweep is present and adds 0.035 to the ball's 0.055.
    EXPECT_NEAR(right.mCurves[E::CURVE_FOOT_X].GetYGivenX(0.3f, 0), 0.055f + 0.035f, 1e-6f);
    EXPECT_NEAR(right.mCurves[E::CURVE_TORSO_ROTATION_Y].GetYGivenX(0.88f, 0), -4.0f, 1e-5f);
}

TEST_F(NaoDynamicKickEngineTest, LegsFollowFasterFromTheSwingsEightTenthSecond)
{
    bench.request.kickType = ActionRequest::KICK_LEFT_FOOT;
    E engine(bench.record());
    runToSwing(engine, engine.mKickLeftPhase);
    // runToSwing() ended with the cycle for t = 0, and each cycle adds 0.02 s. These 38 cycles
    // reach 0.76 s.
    for (int elapsed = 1; elapsed < 39; ++elapsed)
    {
        bench.cycle(engine);
        bench.follow();
    }
    bench.cycle(engine); // t = 0.78 s
    EXPECT_NEAR(timeConstant(bench, Nao::LEFT_LEG_IDS), 0.1f, 1e-4f);
    EXPECT_NEAR(timeConstant(bench, Nao::RIGHT_LEG_IDS), 0.1f, 1e-4f);
    bench.follow();
    bench.cycle(engine); // t = 0.8 s
    // A smaller constant means a faster leg: for the same error, 0.02 drives the joints five times
    // as fast as 0.1.
    EXPECT_NEAR(timeConstant(bench, Nao::LEFT_LEG_IDS), 0.04f, 1e-5f) << "kicking leg";
    EXPECT_NEAR(timeConstant(bench, Nao::RIGHT_LEG_IDS), 0.02f, 1e-5f) << "support leg";
}

TEST_F(NaoDynamicKickEngineTest, APlanThatCannotBeMadeStopsTheKickInTheStandPose)
{
    const struct
    {
        const char* what;
        Vector3f ball;
        float direction;
    } cases[] = {
        {"ball not a number", Vector3f(NAN, NAN, 0.0f), 0.0f},
        {"direction infinite", Vector3f(0.2f, 0.055f, 0.0f), INFINITY},
    };
    for (const auto& c : cases)
    {
        placeBall(c.ball);
        bench.request.kickType = ActionRequest::KICK_LEFT_FOOT;
        bench.request.kickDirection = c.direction;
        E engine(bench.record());
        // Holds the number of the call being made, so when the 36th call returns false it is 36.
        // The limit of 100 keeps a kick that never ends from hanging the test.
        int calls = 1;
        while (bench.cycle(engine))
        {
            ASSERT_LT(++calls, 100) << c.what;
            bench.follow();
        }
        EXPECT_EQ(calls, 36) << c.what << ": ends in the planning cycle";
        EXPECT_TRUE(bench.allVelocitiesFinite());
        EXPECT_EQ(engine.mKickLeftPhase, E::KICK_PHASE_END);
        // The legs head for the stand pose with the stand time constant.
        EXPECT_NEAR(timeConstant(bench, Nao::LEFT_LEG_IDS), 0.15f, 1e-4f);
        EXPECT_NEAR(timeConstant(bench, Nao::RIGHT_LEG_IDS), 0.15f, 1e-4f);
    }
}

TEST_F(NaoDynamicKickEngineTest, PassEndsInItsFixedPose)
{
    bench.request.kickType = ActionRequest::KICK_PASS;
    E engine(bench.record());
    for (int call = 1; call < 93; ++call)
    {
        ASSERT_TRUE(bench.cycle(engine)) << call;
        bench.follow();
    }
    EXPECT_FALSE(bench.cycle(engine));
    EXPECT_EQ(engine.mPassPhase, E::KICK_PHASE_END);
    // The call that returns false still drives the legs, so its velocities can be measured like
    // those of other cycles.
    EXPECT_NEAR(timeConstant(bench, Nao::LEFT_LEG_IDS), 0.05f, 1e-4f);
    EXPECT_NEAR(timeConstant(bench, Nao::RIGHT_LEG_IDS), 0.05f, 1e-4f);
}
