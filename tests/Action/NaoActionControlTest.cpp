/*
 * Runs NaoActionControl against hand-set requests and checks both the command text it produces and
 * the state it is left in. The fixture owns the request, info and module handler objects the
 * control is built on, so a test changes a request, calls cycle() and then reads the command, the
 * action state and the joint velocities. Text checks go through elements(), which splits a command
 * into name and value pairs. Engines are swapped or disabled through their selectors and the
 * handler to reach cases such as a busy kick or an engine without a solution.
 */
#include "Action/NaoActionControl.h"
#include "Action/NaoWalkingEngine.h"
#include "Math/MathFunctions.h"
#include "MotionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
// The position in this list plus 2 is the joint id that indexes the control's angles and
// velocities: "he2" at position 0 is id 2, and "lle3" at position 14 is id 16.
const char* const EFFECTORS[] = {"he2",  "he1",  "lae1", "rae1", "lae2", "rae2", "lae3", "rae3",
                                 "lae4", "rae4", "lle1", "rle1", "lle2", "rle2", "lle3", "rle3",
                                 "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

struct Element
{
    std::string effector;
    std::string value;
};

std::vector<Element> elements(const std::string& command)
{
    std::vector<Element> result;
    // Takes only a bracketed name, one space and a value without spaces or brackets. Text of
    // another shape is skipped rather than reported, so callers have to check the number of
    // elements.
    const std::regex element("\\((\\w+) ([^ ()]+)\\)");
    for (std::sregex_iterator it(command.begin(), command.end(), element), end; it != end; ++it)
        result.push_back({(*it)[1], (*it)[2]});
    return result;
}

// Every joint from id 2 to 23 in order, each with a finite number.
void expectAllJointsCommanded(const std::string& command)
{
    const std::vector<Element> found = elements(command);
    // Stops this helper before a longer command could index past the end of EFFECTORS. The
    // assertion leaves only the helper, and the calling test goes on.
    ASSERT_EQ(found.size(), 22u) << command;
    for (size_t i = 0; i < found.size(); ++i)
    {
        EXPECT_EQ(found[i].effector, EFFECTORS[i]);
        // std::stof reads "nan" and "inf" as numbers, so the finite check is what rejects them.
        // Text that is no number at all makes it throw.
        EXPECT_TRUE(std::isfinite(std::stof(found[i].value))) << found[i].effector << " " << found[i].value;
    }
}

// A kick that reports itself busy while `busy` is set.
class ScriptedKick : public KickEngine
{
public:
    explicit ScriptedKick(const KickEngineInterfaces& interfaces) : KickEngine(interfaces) {}
    // True means that the kick needs more cycles, false that this call was its last.
    bool executeParameterized() override { return busy; }
    bool busy = true;
};
}

class NaoActionControlTest : public testing::Test
{
protected:
    NaoActionControlTest()
    {
        ensureMotionSingletons();
        mControl = std::make_unique<NaoActionControl>(
            mHandler, ActionControlInterfaces(0, mRequest, mHeadRequest, mActionInfo, 0, true));
    }

    // One cycle as the agent runs it: the cycle counter moves on, then the control runs.
    std::string cycle()
    {
        ++ownPlayer().CurrentCycle;
        mControl->execute();
        return mControl->GetActionCommand();
    }

    // The control works on these objects, so a test steers it by changing them between cycles,
    // without building it again.
    ActionRequest mRequest;
    HeadMotionRequest mHeadRequest;
    ActionInfo mActionInfo;
    ModuleHandler mHandler;
    // Declared last so that it is destroyed first, while the requests and the handler it was given
    // still exist.
    std::unique_ptr<NaoActionControl> mControl;
};

TEST_F(NaoActionControlTest, CommandTruncatesVelocitiesToThousandthsAndNeverSendsNonFiniteValues)
{
    // Entry i belongs to joint id i + 2. The digits beyond thousandths are cut, not rounded:
    // 1.23456 gives 1.234 and -0.0015 gives -0.001. What is cut down to nothing is written as "0"
    // without a minus sign, as for -0.0009.
    const float values[22] = {0.0005f, -0.0015f, 0.5f,     -1.25f,   1.23456f, -0.0009f, 100.0f, -6.98132f,
                              NAN,     INFINITY, -INFINITY, 0.002f, 0.0f,     -0.0f,    1e-7f,  -12.3456f,
                              0.001f,  -0.001f,  3.0f,     0.0f,     0.0f,     0.0f};
    for (int i = 0; i < 22; ++i)
        mControl->mJointVelocities[i + 2] = values[i];

    // Called directly instead of through cycle(), so that no engine or head servo runs and
    // replaces the values set above.
    mControl->GeneralActionCommand();

    EXPECT_EQ(mControl->GetActionCommand(),
              "(he2 0)(he1 -0.001)(lae1 0.5)(rae1 -1.25)(lae2 1.234)(rae2 0)(lae3 100)(rae3 -6.981)"
              "(lae4 0)(rae4 0)(lle1 0)(rle1 0.002)(lle2 0)(rle2 0)(lle3 0)(rle3 -12.345)"
              "(lle4 0.001)(rle4 -0.001)(lle5 3)(rle5 0)(lle6 0)(rle6 0)");
    // Id 10 was given NAN. The zero is written back to the velocity array as well as into the
    // text.
    EXPECT_EQ(mControl->mJointVelocities[10], 0.0f);
}

TEST_F(NaoActionControlTest, FirstCycleStandsAndCommandsEveryJoint)
{
    const std::string command = cycle();

    expectAllJointsCommanded(command);
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_STAND);
    EXPECT_EQ(mControl->mExecutedAction, ActionRequest::ACTION_STAND);
    EXPECT_EQ(mActionInfo.actionID, ActionRequest::ACTION_STAND);
    EXPECT_FALSE(mActionInfo.stopWalking);
    EXPECT_TRUE(mControl->mCanSwitch);
    // The legs bend from the straight start toward the standing pose.
    EXPECT_NE(mControl->mJointVelocities[18], 0.0f);
    // Ids 18 and 19 are lle4 and rle4, so both legs are checked.
    EXPECT_NE(mControl->mJointVelocities[19], 0.0f);
}

TEST_F(NaoActionControlTest, HeadServoWrapsAndClipsTheError)
{
    // The expected velocity is the wrapped and clipped error in radians times 10. For 0 to 190 the
    // error of 190 wraps to -170 and is clipped to -40 degrees, which gives about -6.981 rad/s.
    // For 1720, taking off five turns leaves -80, which a limit of 1000 does not touch.
    const struct
    {
        float current, target, limit, velocity;
    } cases[] = {
        {0.0f, 190.0f, 40.0f, gDegToRad(-40.0f) * 10.0f}, // wraps to -170, clipped to -40
        {10.0f, -5.0f, 40.0f, gDegToRad(-15.0f) * 10.0f},
        {-170.0f, 175.0f, 40.0f, gDegToRad(-15.0f) * 10.0f},
        {0.0f, 30.0f, -1.0f, 0.0f},                         // a negative limit stops the joint
        {0.0f, 1720.0f, 1000.0f, gDegToRad(-80.0f) * 10.0f}, // several turns
        {0.0f, -720.0f - 170.0f, 1000.0f, gDegToRad(-170.0f) * 10.0f},
    };
    for (const auto& c : cases)
    {
        // Joint angles are held in radians, while CalculateVel takes its target and limit in
        // degrees.
        mControl->mJointAngles[3] = gDegToRad(c.current);
        mControl->CalculateVel(3, c.target, c.limit);
        EXPECT_NEAR(mControl->mJointVelocities[3], c.velocity, 1e-4f) << c.current << " -> " << c.target;
    }

    mHeadRequest.pan = 190.0f;
    mHeadRequest.tilt = -20.0f;
    cycle();
    // The same servo through a whole cycle: pan drives id 3 and tilt drives id 2. The pan of 190
    // ends at the 40 degree limit, the tilt of -20 stays below it.
    EXPECT_NEAR(mControl->mJointVelocities[3], -6.98132f, 1e-4f);
    EXPECT_NEAR(mControl->mJointVelocities[2], gDegToRad(-20.0f) * 10.0f, 1e-4f);
}

TEST_F(NaoActionControlTest, BusyKickKeepsItsStateAndTheNewestWalkWaits)
{
    // The selector takes ownership of the scripted kick. The reference below stays valid only as
    // long as the selector keeps this solution.
    mControl->mKickEngineSelector->solution.reset(new ScriptedKick(
        KickEngineInterfaces(mControl->mExecutedAction, mRequest, mActionInfo, mControl->mJointAngles,
                             mControl->mJointVelocities)));
    ScriptedKick& kick = static_cast<ScriptedKick&>(*mControl->mKickEngineSelector->solution);

    mRequest.actionID = ActionRequest::ACTION_KICK;
    cycle();
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_KICK);
    EXPECT_FALSE(mControl->mCanSwitch);

    mRequest.actionID = ActionRequest::ACTION_WALK;
    mRequest.walkRequest.walkParams = Vector2f(0.04f, 0.01f);
    mRequest.walkRequest.rotation = 7.0;
    // The kick still reports itself busy, so the walk request is copied into mWalkRequest but the
    // state and the executed action stay with the kick.
    cycle();
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_KICK);
    EXPECT_EQ(mControl->mExecutedAction, ActionRequest::ACTION_KICK);
    EXPECT_EQ(mControl->mWalkRequest.walkParams, Vector2f(0.04f, 0.01f));
    EXPECT_EQ(mControl->mWalkRequest.rotation, 7.0);

    // Two cycles are needed from here: in the first the kick returns false and frees the switch,
    // and the second makes the change to walking.
    kick.busy = false;
    cycle(); // the kick's last cycle
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_KICK);
    cycle();
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_WALK);
    EXPECT_EQ(mControl->mExecutedAction, ActionRequest::ACTION_WALK);
}

TEST_F(NaoActionControlTest, EnginesWithoutSolutionStillCommandEveryJoint)
{
    // The control was built on this same handler, so disabling the modules here takes the
    // solutions away from its selectors.
    for (SolutionRequest::ModuleID module : {SolutionRequest::MODULE_SPECIAL_ACTION,
                                             SolutionRequest::MODULE_KICK_ENGINE, SolutionRequest::MODULE_GETUP_ENGINE})
        mHandler.selectSolution(module, SolutionRequest::SOLUTION_DISABLED);
    const struct
    {
        ActionRequest::ActionID action;
        int32_t state;
    } cases[] = {
        {ActionRequest::ACTION_SPECIAL_ACTION, NaoActionControl::ACTION_STATE_SPECIAL_ACTION},
        {ActionRequest::ACTION_KICK, NaoActionControl::ACTION_STATE_KICK},
        {ActionRequest::ACTION_GETUP, NaoActionControl::ACTION_STATE_GETUP},
    };
    mHeadRequest.pan = 30.0f;
    for (const auto& c : cases)
    {
        mRequest.actionID = c.action;
        mRequest.specialActionRequest.specialActionID = SpecialActionRequest::SA_INITIAL_POSITION;
        const std::string command = cycle();
        expectAllJointsCommanded(command);
        EXPECT_EQ(mControl->mActionState, c.state);
        // Without an engine to wait for, the switch is free again after one cycle, which lets the
        // next case change the action at once.
        EXPECT_TRUE(mControl->mCanSwitch);
        EXPECT_EQ(mControl->mJointVelocities[16], 0.0f) << "no engine moves the legs";
        EXPECT_GT(mControl->mJointVelocities[3], 0.0f) << "the head still turns";
    }

    mRequest.actionID = ActionRequest::ACTION_STAND;
    cycle();
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_STAND);

    // An unknown action leaves the state alone.
    mRequest.actionID = static_cast<ActionRequest::ActionID>(6);
    expectAllJointsCommanded(cycle());
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_STAND);
}

TEST_F(NaoActionControlTest, WalkingThenStoppingComesToRest)
{
    mRequest.actionID = ActionRequest::ACTION_WALK;
    mRequest.walkRequest.walkParams = Vector2f(0.04f, 0.0f);
    // Enough cycles for the walk to get past its starting phase, which the check for
    // PHASE_NORMAL_STEP below confirms.
    for (int i = 0; i < 30; ++i)
        cycle();
    const auto* engine = static_cast<const NaoWalkingEngine*>(mControl->mWalkingEngine->solution.get());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->mPhase, NaoWalkingEngine::PHASE_NORMAL_STEP);
    EXPECT_FALSE(mActionInfo.stopWalking);

    mRequest.actionID = ActionRequest::ACTION_STOP;
    for (int i = 0; i < 5; ++i)
        cycle();
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_STOP);
    EXPECT_TRUE(mActionInfo.stopWalking);
    EXPECT_EQ(engine->mPhase, NaoWalkingEngine::PHASE_STOPPED);
    EXPECT_TRUE(engine->mStopped);
    // Ids 12 to 23 are the twelve leg joints, lle1 to rle6. They must be exactly zero, not merely
    // slow.
    for (int id = 12; id <= 23; ++id)
        EXPECT_EQ(mControl->mJointVelocities[id], 0.0f) << id;
}

TEST_F(NaoActionControlTest, NonFiniteJointAnglesAreCommandedAsZero)
{
    Nao& nao = StaticModule<Nao>::getInstance();
    mRequest.actionID = ActionRequest::ACTION_WALK;
    mRequest.walkRequest.walkParams = Vector2f(0.04f, 0.0f);
    for (int i = 0; i < 12; ++i)
    {
        // Both readings are written again before each cycle, so the control meets them in all
        // twelve cycles and not just in the first.
        nao.GetLink()[3].q = NAN;       // neck, driven by the head servo
        nao.GetLink()[16].q = INFINITY; // left hip pitch, driven by the leg inverse kinematics
        const std::string command = cycle();
        expectAllJointsCommanded(command);
        const std::vector<Element> found = elements(command);
        // Position 1 is id 3 and position 14 is id 16, the two joints given the bad angles. Their
        // text has to be exactly "0", which is stricter than being finite.
        EXPECT_EQ(found[1].value, "0");
        EXPECT_EQ(found[14].value, "0");
    }
}
