/*
 * Checks the seven concrete module selectors together, registered with one ModuleHandler and
 * working on one set of records. The fixture plays the part of the agent and the action control:
 * it owns the requests, the action info and the joint buffers, and the selectors refer to them.
 * Solutions are switched through the handler and then executed through the selector, which keeps
 * the resulting command. Log texts are compared only where the log could be captured.
 */
#include "BehaviorControl/BehaviorControlSelector.h"
#include "HeadControl/HeadControlSelector.h"
#include "Module/ActionControlSelector.h"
#include "Module/GetupEngineSelector.h"
#include "Module/KickEngineSelector.h"
#include "Module/SpecialActionSelector.h"
#include "Module/WalkingEngineSelector.h"

#include "ModuleTestSupport.h"
#include <gtest/gtest.h>

namespace
{
typedef SolutionRequest SR;

// The records as the agent and the action control own them, with all seven selectors.
class ConcreteSelectorsTest : public testing::Test
{
protected:
    ConcreteSelectorsTest()
    {
        // Has to come before the first selector, which looks up its default solution as soon as it
        // is registered.
        ensureConfiguration();
        // Asked before the selectors exist, because the first call is also what registers the
        // capturing log.
        mLogCaptured = ActionLogCapture::isActive();
        mBehavior = std::make_unique<BehaviorControlSelector>(
            mHandler, BehaviorControlInterfaces(mActionInfo, mActionRequest, mHeadMotionRequest, mWalkPlan, ""));
        mHead = std::make_unique<HeadControlSelector>(
            mHandler, HeadControlInterfaces(mActionRequest, mActionInfo, mHeadControlMode, false, mHeadMotionRequest));
        mAction = std::make_unique<ActionControlSelector>(
            mHandler, ActionControlInterfaces(0, mActionRequest, mHeadMotionRequest, mActionInfo, 0, true));
        mWalking = std::make_unique<WalkingEngineSelector>(
            mHandler, SR::MODULE_WALKING_ENGINE,
            WalkingEngineInterfaces(0, true, mExecutedAction, mActionInfo, mJointAngles, mJointVelocities));
        // The record is a local and ends with the constructor; what lasts are the fixture members
        // it refers to.
        const MotionEngineInterfaces engineRecord(mExecutedAction, mActionRequest, mActionInfo, mJointAngles,
                                                  mJointVelocities);
        mSpecialAction = std::make_unique<SpecialActionSelector>(mHandler, engineRecord);
        mGetup = std::make_unique<GetupEngineSelector>(mHandler, engineRecord);
        mKick = std::make_unique<KickEngineSelector>(mHandler, engineRecord);
        // Drops what the construction logged, so that each test starts with an empty log.
        ActionLogCapture::take();
    }

    ActionRequest mActionRequest;
    HeadControlMode mHeadControlMode;
    HeadMotionRequest mHeadMotionRequest;
    ActionInfo mActionInfo;
    WalkPlan mWalkPlan;
    ActionRequest::ActionID mExecutedAction = ActionRequest::ACTION_STAND;
    // The parentheses set the 24 values to zero. Copies of a JointArray share the buffer, which
    // the last test relies on.
    JointArray mJointAngles{new float[24]()};
    JointArray mJointVelocities{new float[24]()};
    // Declared before the selectors and therefore destroyed after them, so it is still valid while
    // they go away.
    ModuleHandler mHandler;
    std::unique_ptr<BehaviorControlSelector> mBehavior;
    std::unique_ptr<HeadControlSelector> mHead;
    std::unique_ptr<ActionControlSelector> mAction;
    std::unique_ptr<WalkingEngineSelector> mWalking;
    std::unique_ptr<SpecialActionSelector> mSpecialAction;
    std::unique_ptr<GetupEngineSelector> mGetup;
    std::unique_ptr<KickEngineSelector> mKick;
    bool mLogCaptured = false;
};
} // namespace

TEST_F(ConcreteSelectorsTest, EachSelectorStartsWithItsConfiguredSolution)
{
    const struct
    {
        SR::ModuleID module;
        const ModuleSelector* selector;
    } cases[] = {
        {SR::MODULE_BEHAVIOR_CONTROL, mBehavior.get()}, {SR::MODULE_HEAD_CONTROL, mHead.get()},
        {SR::MODULE_WALKING_ENGINE, mWalking.get()},    {SR::MODULE_ACTION_CONTROL, mAction.get()},
        {SR::MODULE_GETUP_ENGINE, mGetup.get()},        {SR::MODULE_KICK_ENGINE, mKick.get()},
        {SR::MODULE_SPECIAL_ACTION, mSpecialAction.get()},
    };
    for (const auto& c : cases)
    {
        // The handler must hand back the very same object, which shows that no selector registered
        // under another module's number.
        EXPECT_EQ(mHandler.pGetModuleSelector(c.module), c.selector) << c.module;
        EXPECT_EQ(c.selector->moduleID, c.module);
        EXPECT_EQ(c.selector->getSelectedSolution(), SR::getDefaultSolution(c.module)) << c.module;
    }
}

TEST_F(ConcreteSelectorsTest, NumbersWithoutClassGiveNoSolutionAndNoCommand)
{
    // Valid solution numbers for which the selector has no class to create.
    const struct
    {
        SR::ModuleID module;
        SR::ModuleSolutionID solution;
    } cases[] = {
        {SR::MODULE_BEHAVIOR_CONTROL, SR::BEHAVIOR_BASICS_TESTER}, {SR::MODULE_HEAD_CONTROL, SR::HEAD_CONTROL_VORANT3D},
        {SR::MODULE_ACTION_CONTROL, SR::ACTION_CONTROL_DEBUG},     {SR::MODULE_WALKING_ENGINE, SR::WALKING_NAO_DYNAMIC},
        {SR::MODULE_KICK_ENGINE, SR::KICK_VORANT3D},               {SR::MODULE_GETUP_ENGINE, 5},
        {SR::MODULE_SPECIAL_ACTION, 0},
    };
    for (const auto& c : cases)
    {
        mHandler.selectSolution(c.module, c.solution);
        ModuleSelector* selector = mHandler.pGetModuleSelector(c.module);
        // The default solution from the constructor is gone too; a failed switch does not fall
        // back to it.
        EXPECT_EQ(selector->solution, nullptr) << c.module;
        // Executing without a solution must be harmless and leave an empty command.
        selector->execute();
        EXPECT_TRUE(selector->command.empty()) << c.module;
    }
    if (mLogCaptured)
    {
        // Searched for rather than compared as a whole, since the other switches in the loop log
        // as well. Taking the text also empties the log for the check further down.
        EXPECT_NE(ActionLogCapture::take().find("could not create default solution \"Debug-Action-Control\" of "
                                                "module \"ActionControl\"."),
                  std::string::npos);
    }

    // Engines without a solution never lock the action state.
    EXPECT_FALSE(mWalking->executeParameterized(WalkRequest(), 0.0));
    EXPECT_FALSE(mKick->executeParameterized());
    EXPECT_FALSE(mGetup->executeParameterized());
    EXPECT_FALSE(mSpecialAction->executeParameterized());
    if (mLogCaptured)
    {
        // The four calls above leave exactly this one line, with nothing after the colon.
        EXPECT_EQ(ActionLogCapture::take(), "DivingSave: \n");
    }
}

TEST_F(ConcreteSelectorsTest, EnginesSeeTheActionControlsData)
{
    // The selectors hold the engine records that every engine solution receives.
    mExecutedAction = ActionRequest::ACTION_WALK;
    mActionInfo.stopWalking = true;
    mActionRequest.kickType = ActionRequest::KICK_LEFT_FOOT;
    // These values were changed after the selectors had been built, so a copied record would still
    // show the old ones.
    EXPECT_EQ(mWalking->executedAction, ActionRequest::ACTION_WALK);
    EXPECT_TRUE(mWalking->actionInfo.stopWalking);
    EXPECT_EQ(mKick->actionRequest.kickType, ActionRequest::KICK_LEFT_FOOT);
    EXPECT_EQ(mGetup->executedAction, ActionRequest::ACTION_WALK);

    // Writing through any engine record fills the action control's buffers.
    mWalking->jointVelocities[3] = 1.5f;
    mKick->jointVelocities[7] = -0.5f;
    // The other direction: the owner writes and an engine record reads the same buffer.
    mJointAngles[2] = 0.25f;
    EXPECT_EQ(mJointVelocities[3], 1.5f);
    EXPECT_EQ(mJointVelocities[7], -0.5f);
    EXPECT_EQ(mSpecialAction->jointAngles[2], 0.25f);
}
