#include "Action/NaoWalkingEngine.h"
#include "Math/MathFunctions.h"
#include "MotionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace
{
// phase, cycles into the phase, steps begun
typedef std::tuple<int, int, int> PhaseState;

struct SingletonsFirst
{
    SingletonsFirst() { ensureMotionSingletons(); }
};
}

class NaoWalkingEngineTest : public testing::Test, private SingletonsFirst
{
protected:
    NaoWalkingEngineTest()
        : mEngine(WalkingEngineInterfaces(0, true, mExecuted, mInfo, mAngles, mVelocities))
    {
        mRequest.walkParams = Vector2f(0.04f, 0.0f);
        // The first gait, whatever set the configuration selects.
        mEngine.UseGait(GaitParameters());
    }

    // One engine cycle after a cycle that ran `previous`; afterwards the legs
    // stand where they were sent.
    PhaseState cycle(ActionRequest::ActionID previous)
    {
        ++ownPlayer().CurrentCycle;
        for (int id = 0; id < 24; ++id)
            mVelocities[id] = 0.0f;
        mExecuted = previous;
        mEngine.executeParameterized(mRequest, 0.0);
        const std::shared_ptr<float[]> solved = StaticModule<Nao>::getInstance().GetIKJointAngle();
        for (int id = 12; id <= 23; ++id)
            mAngles[id] = solved[id];
        return PhaseState(mEngine.mPhase, mEngine.mStepCycle, mEngine.mStepCount);
    }

    // A gait that braces beyond 30 degrees of tilt, to a 0.18 m hip.
    void useGuardingGait()
    {
        GaitParameters gait;
        gait.mGuardTilt = 30.0f;
        gait.mGuardHipHeight = 0.18f;
        mEngine.UseGait(gait);
    }

    // The accelerometer of a torso standing still, leaning 40 degrees forward.
    const Vector3f LEANING_40_DEGREES_FORWARD{0.0f, -9.81f * gSin(gDegToRad(40.0f)), 9.81f * gCos(gDegToRad(40.0f))};

    static std::vector<PhaseState> normalSteps(int firstCount, int steps)
    {
        std::vector<PhaseState> states;
        for (int count = firstCount; count < firstCount + steps; ++count)
            for (int stepCycle = 8; stepCycle <= 15; ++stepCycle)
                states.emplace_back(NaoWalkingEngine::PHASE_NORMAL_STEP, stepCycle, count);
        return states;
    }

    ActionRequest::ActionID mExecuted = ActionRequest::ACTION_STAND;
    ActionInfo mInfo;
    JointArray mAngles{new float[24]()};
    JointArray mVelocities{new float[24]()};
    WalkRequest mRequest;
    NaoWalkingEngine mEngine;
};

TEST(NaoWalkingEngineSmoothing, LimitsTheChangePerCycle)
{
    WalkRequest request;
    request.walkParams = Vector2f(0.004f, -0.0025f);
    request.rotation = 12.0;
    WalkRequest smoothed;
    const float expected[][3] = {{0.0015f, -0.001f, 5.0f}, {0.003f, -0.002f, 10.0f}, {0.004f, -0.0025f, 12.0f}};
    for (const auto& e : expected)
    {
        NaoWalkingEngine::smoothActionRequest(request, smoothed);
        EXPECT_NEAR(smoothed.walkParams.x(), e[0], 1e-7f);
        EXPECT_NEAR(smoothed.walkParams.y(), e[1], 1e-7f);
        EXPECT_EQ(smoothed.rotation, e[2]);
    }
}

TEST_F(NaoWalkingEngineTest, WalkingRunsPrepareFirstStepAndEightCycleSteps)
{
    // Arms held where the first swing of each foot starts.
    mAngles[4] = gDegToRad(-125.0f);
    mAngles[5] = gDegToRad(-45.0f);

    std::vector<PhaseState> seen{cycle(ActionRequest::ACTION_STAND)};
    std::vector<float> leftArm, rightArm;
    for (int i = 0; i < 9 + 3 * 8; ++i)
    {
        seen.push_back(cycle(ActionRequest::ACTION_WALK));
        leftArm.push_back(mVelocities[4]);
        rightArm.push_back(mVelocities[5]);
    }

    std::vector<PhaseState> expected{PhaseState(NaoWalkingEngine::PHASE_PREPARE, 0, 0)};
    for (int stepCycle = 0; stepCycle <= 8; ++stepCycle)
        expected.emplace_back(NaoWalkingEngine::PHASE_FIRST_STEP, stepCycle, 0);
    for (const PhaseState& s : normalSteps(1, 3))
        expected.push_back(s);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(mEngine.mIKFailed);

    // First normal step on the left foot, s = 0: arms toward -130 and -50 degrees.
    EXPECT_NEAR(leftArm[9], gDegToRad(-5.0f) * 10.0f, 1e-4f);
    EXPECT_NEAR(rightArm[9], gDegToRad(-5.0f) * 10.0f, 1e-4f);
    // Second on the right foot: toward -50 and -130, both errors clipped to 20 degrees.
    EXPECT_NEAR(leftArm[17], gDegToRad(20.0f) * 10.0f, 1e-4f);
    EXPECT_NEAR(rightArm[17], gDegToRad(-20.0f) * 10.0f, 1e-4f);
}

TEST_F(NaoWalkingEngineTest, StoppingEndsTheStepThenTakesALastStepOfElevenCycles)
{
    cycle(ActionRequest::ACTION_STAND);
    for (int i = 0; i < 9 + 4; ++i)
        cycle(ActionRequest::ACTION_WALK);
    ASSERT_EQ(cycle(ActionRequest::ACTION_WALK), PhaseState(NaoWalkingEngine::PHASE_NORMAL_STEP, 12, 1));

    mInfo.stopWalking = true;
    std::vector<PhaseState> seen;
    for (int i = 0; i < 3 + 11 + 1; ++i)
        seen.push_back(cycle(ActionRequest::ACTION_WALK));

    std::vector<PhaseState> expected;
    for (int stepCycle = 13; stepCycle <= 15; ++stepCycle)
        expected.emplace_back(NaoWalkingEngine::PHASE_NORMAL_STEP, stepCycle, 1);
    for (int stepCycle = 0; stepCycle <= 10; ++stepCycle)
        expected.emplace_back(NaoWalkingEngine::PHASE_LAST_STEP, stepCycle, 2);
    expected.emplace_back(NaoWalkingEngine::PHASE_STOPPED, 0, 2);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(mEngine.mStopped);
    for (int id = 12; id <= 23; ++id)
        EXPECT_EQ(mVelocities[id], 0.0f) << id;
}

TEST_F(NaoWalkingEngineTest, UnreachablePosesLeaveTheLegsStill)
{
    // Torso at the origin; feet given at the foot body, the ankle 0.03 above it.
    // Left foot supports, right foot swings.
    const Matrix reachable = Matrix::GetTranslation(Vector3f(-0.055f, 0.0f, -0.33f));
    const Matrix atLeftHip = Matrix::GetTranslation(Vector3f(-0.055f, 0.02f, -0.145f));
    const Matrix swingReachable = Matrix::GetTranslation(Vector3f(0.055f, 0.0f, -0.33f));
    const Matrix atRightHip = Matrix::GetTranslation(Vector3f(0.055f, 0.02f, -0.145f));
    const Matrix farAway = Matrix::GetTranslation(Vector3f(0.055f, 2.0f, -0.33f));
    const Matrix notANumber = Matrix::GetTranslation(Vector3f(NAN, 0.0f, -0.33f));
    const struct
    {
        const char* name;
        Matrix support, swing;
        bool supportMoves, swingMoves;
    } cases[] = {
        {"support at the hip", atLeftHip, swingReachable, false, false},
        {"swing at the hip", reachable, atRightHip, true, false},
        {"support not a number", notANumber, swingReachable, false, false},
        {"swing far away", reachable, farAway, true, true},
    };
    mEngine.mGain = 0.08f;
    mEngine.mHipMatrix = Matrix::GetIdentity();
    for (const auto& c : cases)
    {
        for (int id = 0; id < 24; ++id)
            mVelocities[id] = 0.0f;
        mEngine.mSupportMatrix = c.support;
        mEngine.mSwingMatrix = c.swing;
        mEngine.ApplyTrajectory(true);

        EXPECT_EQ(mEngine.mIKFailed, !(c.supportMoves && c.swingMoves)) << c.name;
        bool supportMoved = false, swingMoved = false;
        for (int i = 0; i < 6; ++i)
        {
            const float left = mVelocities[12 + 2 * i], right = mVelocities[13 + 2 * i];
            EXPECT_TRUE(std::isfinite(left) && std::isfinite(right)) << c.name;
            supportMoved = supportMoved || left != 0.0f;
            swingMoved = swingMoved || right != 0.0f;
        }
        EXPECT_EQ(supportMoved, c.supportMoves) << c.name;
        EXPECT_EQ(swingMoved, c.swingMoves) << c.name;
    }
}

TEST_F(NaoWalkingEngineTest, GaitSetScalesTheStepAndTimesIt)
{
    GaitParameters gait;
    gait.mTc = 0.1f;
    gait.mForwardScale = 2.0f;
    gait.mLateralScale = 0.5f;
    gait.mTurnScale = 3.0f;
    gait.mHipHeight = 0.21f;
    mEngine.UseGait(gait);
    mRequest.walkParams = Vector2f(0.003f, -0.002f);
    mRequest.rotation = 4.0;

    std::vector<PhaseState> seen{cycle(ActionRequest::ACTION_STAND)};
    // Standing holds the first gait's posture: hip height of the pattern plus the trajectory's hip raise.
    Matrix hip, support, swing;
    mEngine.mTrajectory.GetStartTrajectoryMatrix(0.0f, hip, support, swing, true);
    EXPECT_NEAR(hip.Pos().z(), 0.23f + 0.115f, 1e-6f);
    for (int i = 0; i < 1 + 6 + 2 * 5; ++i)
        seen.push_back(cycle(ActionRequest::ACTION_WALK));

    // A cycle to bend into the gait's lower posture, then steps of nint(0.1 / 0.02) = 5 cycles.
    std::vector<PhaseState> expected{PhaseState(NaoWalkingEngine::PHASE_PREPARE, 0, 0),
                                     PhaseState(NaoWalkingEngine::PHASE_PREPARE, 0, 0)};
    for (int stepCycle = 0; stepCycle <= 5; ++stepCycle)
        expected.emplace_back(NaoWalkingEngine::PHASE_FIRST_STEP, stepCycle, 0);
    for (int count = 1; count <= 2; ++count)
        for (int stepCycle = 5; stepCycle <= 9; ++stepCycle)
            expected.emplace_back(NaoWalkingEngine::PHASE_NORMAL_STEP, stepCycle, count);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(mEngine.mIKFailed);
    EXPECT_FLOAT_EQ(mEngine.mTrajectory.GetTc(), 0.1f);
    // The smoothed request (reached after two cycles) times the gait's scales.
    EXPECT_NEAR(mEngine.mWalkParams.x(), -0.001f, 1e-7f);
    EXPECT_NEAR(mEngine.mWalkParams.y(), 0.006f, 1e-7f);
    EXPECT_DOUBLE_EQ(mEngine.mRotation, 12.0);

    // Walking, the gait's own posture.
    mEngine.mTrajectory.GetStartTrajectoryMatrix(0.0f, hip, support, swing, true);
    EXPECT_NEAR(hip.Pos().z(), 0.21f + 0.115f, 1e-6f);
}

TEST_F(NaoWalkingEngineTest, WalkingStraightTurnsAgainstTheGyrosDrift)
{
    GaitParameters gait;
    gait.mHeadingGain = 0.5f;
    gait.mHeadingLimit = 3.0f;
    mEngine.UseGait(gait);
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    Self& self = ownPlayer();
    float simTime = 50.0f;
    world.setMySimTime(simTime);
    self.mGyroAngularVel = Vector3f(0.0f, 0.0f, -50.0f);
    // The heading is averaged over a gait cycle: two steps of 8 cycles.
    const int window = 16;

    cycle(ActionRequest::ACTION_STAND);
    std::vector<double> rotations;
    for (int i = 0; i < 20; ++i)
    {
        world.setMySimTime(simTime += 0.02f);
        cycle(ActionRequest::ACTION_WALK);
        rotations.push_back(mEngine.mRotation);
    }
    // One degree clockwise per cycle, held at the heading where the walk
    // began: turn left by half the error of the average, at most 3 degrees
    // per step. After n cycles the average of up to 16 headings is
    // -n/2, or -(n - 7.5) once the window is full.
    for (int n = 1; n <= 20; ++n)
    {
        const double behind = n < window ? n / 2.0 : n - (window - 1) / 2.0;
        EXPECT_NEAR(rotations[n - 1], std::min(3.0, 0.5 * behind), 1e-3) << n;
    }

    // A turn of its own is walked as asked.
    mRequest.rotation = -2.0;
    world.setMySimTime(simTime += 0.02f);
    cycle(ActionRequest::ACTION_WALK);
    EXPECT_DOUBLE_EQ(mEngine.mRotation, -2.0);
    self.mGyroAngularVel = Vector3f();
}

TEST_F(NaoWalkingEngineTest, StandingFromLongStepsSlowsDownFirst)
{
    GaitParameters gait;
    gait.mStopStep = 0.02f;
    mEngine.UseGait(gait);
    mRequest.walkParams = Vector2f(0.04f, 0.0f);
    cycle(ActionRequest::ACTION_STAND);
    for (int i = 0; i < 40; ++i)
        cycle(ActionRequest::ACTION_WALK);
    ASSERT_FLOAT_EQ(mEngine.mSmoothedRequest.walkParams.x(), 0.04f);

    // Standing: the standing request of the action control, the previous
    // action stand. The steps shrink by 0.0015 a cycle, walking on, until
    // they are no longer than 0.02; then the engine starts afresh.
    mRequest.walkParams = Vector2f(0.01f, 0.0f);
    std::vector<float> forward;
    std::vector<int> phases;
    for (int i = 0; i < 16; ++i)
    {
        cycle(ActionRequest::ACTION_STAND);
        forward.push_back(mEngine.mSmoothedRequest.walkParams.x());
        phases.push_back(mEngine.mPhase);
    }
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_NEAR(forward[i], 0.04f - 0.0015f * (i + 1), 1e-6f) << i;
        EXPECT_EQ(phases[i], NaoWalkingEngine::PHASE_NORMAL_STEP) << i;
    }
    // 0.019 < 0.02: the next cycle stands with the smoothed standing request.
    EXPECT_NEAR(forward[14], 0.0015f, 1e-6f);
    EXPECT_NE(phases[14], NaoWalkingEngine::PHASE_NORMAL_STEP);
    EXPECT_FALSE(mEngine.mWindingDown);

    // Back after another motion (cycles without the engine): the steps before
    // it are over, standing starts at once.
    gait.mStopStep = 0.02f;
    mEngine.UseGait(gait);
    mRequest.walkParams = Vector2f(0.04f, 0.0f);
    for (int i = 0; i < 40; ++i)
        cycle(ActionRequest::ACTION_WALK);
    ownPlayer().CurrentCycle += 50;
    cycle(ActionRequest::ACTION_STAND);
    EXPECT_FALSE(mEngine.mWindingDown);
    EXPECT_EQ(mEngine.mPhase, NaoWalkingEngine::PHASE_PREPARE);

    // The first gait stops at once from any step.
    mEngine.UseGait(GaitParameters());
    mRequest.walkParams = Vector2f(0.04f, 0.0f);
    for (int i = 0; i < 40; ++i)
        cycle(ActionRequest::ACTION_WALK);
    cycle(ActionRequest::ACTION_STAND);
    EXPECT_NEAR(mEngine.mSmoothedRequest.walkParams.x(), 0.0015f, 1e-6f);
}

TEST_F(NaoWalkingEngineTest, ANearFallStopsTheStepsAndCrouchesUntilTheTorsoIsBack)
{
    useGuardingGait();
    Self& self = ownPlayer();
    cycle(ActionRequest::ACTION_STAND);
    for (int i = 0; i < 30; ++i)
        cycle(ActionRequest::ACTION_WALK);
    ASSERT_EQ(mEngine.mPhase, NaoWalkingEngine::PHASE_NORMAL_STEP);

    self.mAcceleration = LEANING_40_DEGREES_FORWARD;
    for (int i = 0; i < 3; ++i)
        cycle(ActionRequest::ACTION_WALK);
    EXPECT_TRUE(mEngine.mGuarding);
    EXPECT_EQ(mEngine.mPhase, NaoWalkingEngine::PHASE_PREPARE);
    Matrix hip, support, swing;
    mEngine.mTrajectory.GetStartTrajectoryMatrix(0.0f, hip, support, swing, true);
    EXPECT_NEAR(hip.Pos().z(), 0.18f + 0.115f, 1e-6f);

    // Upright again: after ten steady cycles the walk starts afresh.
    self.mAcceleration = Vector3f(0.0f, 0.0f, 9.81f);
    for (int i = 0; i < 9; ++i)
        cycle(ActionRequest::ACTION_WALK);
    EXPECT_TRUE(mEngine.mGuarding);
    cycle(ActionRequest::ACTION_WALK);
    EXPECT_FALSE(mEngine.mGuarding);
    for (int i = 0; i < 30; ++i)
        cycle(ActionRequest::ACTION_WALK);
    EXPECT_EQ(mEngine.mPhase, NaoWalkingEngine::PHASE_NORMAL_STEP);
}

TEST_F(NaoWalkingEngineTest, AGuardRaisedBeforeAGetupIsOverWhenTheRobotStandsAgain)
{
    useGuardingGait();
    Self& self = ownPlayer();
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    world.setMySimTime(10.0f);
    for (int i = 0; i < 30; ++i)
        cycle(ActionRequest::ACTION_WALK);
    self.mAcceleration = LEANING_40_DEGREES_FORWARD;
    cycle(ActionRequest::ACTION_WALK);
    ASSERT_TRUE(mEngine.mGuarding);

    // Two seconds of a getup later the robot stands upright: no bracing.
    world.setMySimTime(12.0f);
    self.mAcceleration = Vector3f(0.0f, 0.0f, 9.81f);
    cycle(ActionRequest::ACTION_STAND);
    EXPECT_FALSE(mEngine.mGuarding);
    world.setMySimTime(0.0f);
}

TEST_F(NaoWalkingEngineTest, LeaningOverThePressedEdgeAgainstTheStepsIsANearFall)
{
    GaitParameters gait;
    gait.mGuardTilt = 45.0f;
    gait.mGuardLean = 10.0f;
    gait.mSoleEdge = 0.9f;
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    Self& self = ownPlayer();
    // Walking forward at 0.04 m per step, then for five cycles the torso
    // turns at 200 degrees per second (15 to 16 degrees beyond its average)
    // while both soles press where the case says (a heel edge from 0.072 m
    // behind the middle, type 4's shorter sole from 0.056 m).
    const struct
    {
        const char* what;
        int robotType;
        float pitchRate; // forward positive
        float soleY;     // centre of pressure, metres forward of the middle
        float soleX;     // and to the right
        float rollRate;  // to the right positive
        bool guards;
    } cases[] = {
        {"thrown back onto the heels while stepping forward", 0, -200.0f, -0.08f, 0.0f, 0.0f, true},
        {"tipping forward onto the toes: the steps go that way", 0, 200.0f, 0.08f, 0.0f, 0.0f, false},
        {"thrown back with the toes pressed", 0, -200.0f, 0.08f, 0.0f, 0.0f, false},
        {"thrown back on the whole soles", 0, -200.0f, 0.0f, 0.0f, 0.0f, false},
        {"pushed over the right edges", 0, 0.0f, 0.0f, 0.04f, 200.0f, true},
        {"type 4 thrown back onto its shorter heels", 4, -200.0f, -0.06f, 0.0f, 0.0f, true},
        {"type 0 pressing there is short of its heels", 0, -200.0f, -0.06f, 0.0f, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        NaoWalkingEngine engine(WalkingEngineInterfaces(0, true, mExecuted, mInfo, mAngles, mVelocities));
        engine.UseGait(gait);
        self.mNaoType = c.robotType;
        float simTime = 30.0f;
        for (int i = 0; i < 45; ++i)
        {
            const bool thrown = i >= 40;
            // The gyro's x axis points right: a forward pitch turns about -x.
            self.mGyroAngularVel = thrown ? Vector3f(-c.pitchRate, c.rollRate, 0.0f) : Vector3f();
            self.mLFCenter = self.mRFCenter = thrown ? Vector3f(c.soleX, c.soleY, 0.0f) : Vector3f();
            self.mLFForce = self.mRFForce = Vector3f(0.0f, 0.0f, 22.0f);
            world.setMySimTime(simTime += 0.02f);
            ++self.CurrentCycle;
            mExecuted = ActionRequest::ACTION_WALK;
            engine.executeParameterized(mRequest, 0.0);
            const std::shared_ptr<float[]> solved = StaticModule<Nao>::getInstance().GetIKJointAngle();
            for (int id = 12; id <= 23; ++id)
                mAngles[id] = solved[id];
            if (i == 39)
            {
                ASSERT_GT(engine.mWalkParams.y(), 0.03f) << c.what;
            }
        }
        EXPECT_EQ(engine.mGuarding, c.guards) << c.what;
    }
    self.mNaoType = 0;
    self.mGyroAngularVel = Vector3f();
    self.mLFCenter = self.mRFCenter = self.mLFForce = self.mRFForce = Vector3f();
    world.setMySimTime(0.0f);
}
