/*
 * Plays each motion of a table through the whole action control and checks that, once begun, it
 * keeps its action state until its engine ends, even though a walk is requested meanwhile. The
 * fixture closes the loop between commands and joints: every cycle's velocities move the robot
 * model that the next cycle starts from. Some motions must also end after an exact number of
 * cycles.
 */
#include "Action/NaoActionControl.h"
#include "MotionTestSupport.h"
#include "Support/JointCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
typedef SolutionRequest SR;

// One motion as the behaviour asks for it.
struct Motion
{
    // Also the source of the test's name, so two entries must still differ once spaces and
    // punctuation are dropped.
    const char* name;
    SR::ModuleID module;
    SR::ModuleSolutionID solution;
    ActionRequest::ActionID action;
    int32_t kickType;
    int32_t specialActionID;
    float pitch; // torso pitch while it runs, degrees
    int32_t state;
    int calls; // cycles the engine runs, the ending one included; 0 when it depends on the joints
};

// The getups run with a pitch of 80 lying on the belly and -80 on the back; the other motions
// start upright at 0.
const Motion MOTIONS[] = {
    {"Nao getup, belly", SR::MODULE_GETUP_ENGINE, SR::GETUP_NAO, ActionRequest::ACTION_GETUP, 0, 0, 80,
     NaoActionControl::ACTION_STATE_GETUP, 0},
    {"Nao getup, back", SR::MODULE_GETUP_ENGINE, SR::GETUP_NAO, ActionRequest::ACTION_GETUP, 0, 0, -80,
     NaoActionControl::ACTION_STATE_GETUP, 0},
    {"Vorant3D getup, belly", SR::MODULE_GETUP_ENGINE, SR::GETUP_VORANT3D, ActionRequest::ACTION_GETUP, 0, 0, 80,
     NaoActionControl::ACTION_STATE_GETUP, 0},
    {"Vorant3D getup, back", SR::MODULE_GETUP_ENGINE, SR::GETUP_VORANT3D, ActionRequest::ACTION_GETUP, 0, 0, -80,
     NaoActionControl::ACTION_STATE_GETUP, 0},
    {"fixed kick", SR::MODULE_KICK_ENGINE, SR::KICK_NAO, ActionRequest::ACTION_KICK, 0, 0, 0,
     NaoActionControl::ACTION_STATE_KICK, 59},
    {"dynamic kick, left", SR::MODULE_KICK_ENGINE, SR::KICK_NAO_DYNAMIC, ActionRequest::ACTION_KICK,
     ActionRequest::KICK_LEFT_FOOT, 0, 0, NaoActionControl::ACTION_STATE_KICK, 88},
    {"dynamic kick, right", SR::MODULE_KICK_ENGINE, SR::KICK_NAO_DYNAMIC, ActionRequest::ACTION_KICK,
     ActionRequest::KICK_RIGHT_FOOT, 0, 0, NaoActionControl::ACTION_STATE_KICK, 88},
    {"pass", SR::MODULE_KICK_ENGINE, SR::KICK_NAO_DYNAMIC, ActionRequest::ACTION_KICK, ActionRequest::KICK_PASS, 0,
     0, NaoActionControl::ACTION_STATE_KICK, 93},
    {"quick pass", SR::MODULE_KICK_ENGINE, SR::KICK_NAO_DYNAMIC, ActionRequest::ACTION_KICK,
     ActionRequest::KICK_QUICK_PASS, 0, 0, NaoActionControl::ACTION_STATE_KICK, 83},
    {"dive left", SR::MODULE_SPECIAL_ACTION, SR::SPECIAL_ACTION_NAO, ActionRequest::ACTION_SPECIAL_ACTION, 0,
     SpecialActionRequest::SA_DIVING_SAVE_LEFT, 0, NaoActionControl::ACTION_STATE_SPECIAL_ACTION, 94},
    {"dive right", SR::MODULE_SPECIAL_ACTION, SR::SPECIAL_ACTION_NAO, ActionRequest::ACTION_SPECIAL_ACTION, 0,
     SpecialActionRequest::SA_DIVING_SAVE_RIGHT, 0, NaoActionControl::ACTION_STATE_SPECIAL_ACTION, 94},
    {"initial position", SR::MODULE_SPECIAL_ACTION, SR::SPECIAL_ACTION_NAO, ActionRequest::ACTION_SPECIAL_ACTION, 0,
     SpecialActionRequest::SA_INITIAL_POSITION, 0, NaoActionControl::ACTION_STATE_SPECIAL_ACTION, 11},
};

class EngineSequencesTest : public testing::TestWithParam<Motion>
{
protected:
    EngineSequencesTest()
    {
        // Must come first, since the lines below already use the singletons.
        ensureMotionSingletons();
        StaticModule<WorldModel>::getInstance().getBall()->SetBallLocalPos(Vector3f(0.2f, 0.055f, 0.0f));
        Self& me = ownPlayer();
        me.mAcceleration = Vector3f(0.0f, 0.0f, 9.81f);
        me.mTorsoRollAngle = 0.0f;
        mControl = std::make_unique<NaoActionControl>(
            mHandler, ActionControlInterfaces(0, mRequest, mHeadRequest, mActionInfo, 0, true));
        // GoogleTest allows one stdout capture at a time, so the destructor has to end this one
        // before the next test's fixture starts its own.
        testing::internal::CaptureStdout();
    }
    ~EngineSequencesTest() override
    {
        testing::internal::GetCapturedStdout();
        // The own player outlives the fixture, so a getup's 80 degrees would otherwise carry over
        // to later tests.
        ownPlayer().mTorsoPitchAngle = 0.0f;
    }

    // One cycle of the agent; the joints then move at their commanded velocities.
    std::string cycle()
    {
        ++ownPlayer().CurrentCycle;
        mControl->execute();
        Nao& nao = StaticModule<Nao>::getInstance();
        // Angle gains velocity times the 0.02 s cycle: a velocity of 1.5 turns a joint by 0.03 per
        // cycle. Joint ids start at 2 and include GetJointMax().
        for (int id = 2; id <= nao.GetJointMax(); ++id)
            nao.GetLink()[id].q += mControl->mJointVelocities[id] * 0.02f;
        return mControl->GetActionCommand();
    }

    ActionRequest mRequest;
    HeadMotionRequest mHeadRequest;
    ActionInfo mActionInfo;
    ModuleHandler mHandler;
    // Declared last and so destroyed first, while the requests and the handler it was built with
    // still exist.
    std::unique_ptr<NaoActionControl> mControl;
};
} // namespace

TEST_P(EngineSequencesTest, ActionStateStaysLockedUntilTheEngineEndsAndEveryCommandIsFinite)
{
    const Motion& motion = GetParam();
    mHandler.selectSolution(motion.module, motion.solution);
    ownPlayer().mTorsoPitchAngle = motion.pitch;
    mRequest.actionID = motion.action;
    mRequest.kickType = motion.kickType;
    mRequest.specialActionRequest.specialActionID =
        static_cast<SpecialActionRequest::SpecialActionID>(motion.specialActionID);

    int calls = 0;
    // The body runs before mCanSwitch is tested, so the ending cycle is counted and must still
    // show the motion's state. A count of 59 means 58 locked cycles and one that releases. The
    // limit of 1000 stops an engine that never ends.
    do
    {
        const std::string command = cycle();
        ++calls;
        ASSERT_EQ(countJointCommands(command), 22u) << "cycle " << calls << ": " << command;
        ASSERT_EQ(mControl->mActionState, motion.state) << "cycle " << calls;
        // Whatever the behaviour asks for meanwhile waits.
        mRequest.actionID = ActionRequest::ACTION_WALK;
    } while (!mControl->mCanSwitch && calls < 1000);

    // An engine stopped by the limit fails either way: 1000 differs from every listed count and is
    // not below 1000.
    if (motion.calls > 0)
        EXPECT_EQ(calls, motion.calls);
    else
        EXPECT_LT(calls, 1000);
    // With a single call, the walk request would never have met a running engine, and the lock
    // would be untested.
    EXPECT_GT(calls, 1);
    // The waiting walk request must take effect on the very next cycle after the release.
    cycle();
    EXPECT_EQ(mControl->mActionState, NaoActionControl::ACTION_STATE_WALK);
}

INSTANTIATE_TEST_SUITE_P(EveryEngine, EngineSequencesTest, testing::ValuesIn(MOTIONS),
                         [](const testing::TestParamInfo<Motion>& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "dynamic kick, left" becomes "dynamickickleft".
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
