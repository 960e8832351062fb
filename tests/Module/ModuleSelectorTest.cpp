/*
 * Tests ModuleSelector and ModuleHandler with a behaviour selector whose solutions are simple
 * probes. Registering a selector creates the configured default solution; selecting another number
 * replaces it, and execute() runs the current one and stores its command. The probes count their
 * living instances and the selector counts its creations, which shows whether solutions are
 * replaced, kept or released. The fixture owns the handler and the records, while the selectors
 * are locals of the tests and sign off from the handler when they are destroyed.
 */
#include "BehaviorControl/BehaviorControl.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

#include "ModuleTestSupport.h"
#include <gtest/gtest.h>

namespace
{
// A behaviour solution that shows what it sees of the owner's records.
class ProbeBehavior : public BehaviorControl
{
public:
    ProbeBehavior(const BehaviorControlInterfaces& interfaces, int id) : BehaviorControl(interfaces), mId(id)
    {
        // Together with the destructor this counts living probes, so a replaced solution that was
        // not released would show.
        ++alive;
    }
    ~ProbeBehavior() override { --alive; }

    void execute() override
    {
        // Reads one record and writes two others, so a test can follow the data in both
        // directions.
        seenWalkParam = actionInfo.walkParam;
        actionRequest.actionID = ActionRequest::ACTION_WALK;
        headMotionRequest.pan = 10.0f;
    }
    std::string GetActionCommand() override { return "(probe " + std::to_string(mId) + ")"; }

    static int alive;
    // Stays at -1 until execute() has run.
    double seenWalkParam = -1.0;

private:
    int mId;
};
int ProbeBehavior::alive = 0;

// Behaviour selector whose solutions 0 to 2 exist; every other number has no class.
class ProbeSelector : public ModuleSelector
{
public:
    ProbeSelector(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces)
        : ModuleSelector(SolutionRequest::MODULE_BEHAVIOR_CONTROL), mModuleHandler(handler), mInterfaces(interfaces)
    {
        // Registering leads to a call of createSolution(). It belongs in this constructor's body,
        // where the override is in place and the members it uses are initialised; the base
        // constructor could not reach it.
        handler.setModuleSelector(moduleID, this);
    }
    // Passes itself so that the handler can tell whether this selector is still the registered
    // one.
    ~ProbeSelector() override { mModuleHandler.releaseModuleSelector(*this); }

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override
    {
        // Counts the attempts, including those that give no solution.
        ++creations;
        if (id < 0 || id > 2)
            return nullptr;
        return std::make_unique<ProbeBehavior>(mInterfaces, id);
    }

    // The pointer is good until the next switch, which destroys the probe.
    ProbeBehavior* probe() const { return solutionAs<ProbeBehavior>(); }

    int creations = 0;

private:
    ModuleHandler& mModuleHandler;
    // A copy of the record, but its references still lead to the owner's data, so solutions
    // created later see the same records.
    BehaviorControlInterfaces mInterfaces;
};

const SolutionRequest::ModuleID behaviorModule = SolutionRequest::MODULE_BEHAVIOR_CONTROL;

class ModuleSelectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ensureConfiguration();
        mLogCaptured = ActionLogCapture::isActive();
    }

    // What the selectors logged since the last call; empty when the log cannot be captured.
    std::string log() const { return ActionLogCapture::take(); }
    void expectLog(const std::string& expected) const
    {
        // Taken before the check so that the log is emptied even when it is not compared.
        const std::string logged = log();
        // If something else had registered the log first, the text would be empty here and the
        // comparison meaningless.
        if (mLogCaptured)
        {
            EXPECT_EQ(logged, expected);
        }
    }

    ActionInfo mActionInfo;
    ActionRequest mActionRequest;
    HeadMotionRequest mHeadMotionRequest;
    // The selectors are locals of the test bodies, so they are gone before the handler is
    // destroyed.
    ModuleHandler mHandler;
    WalkPlan mWalkPlan;
    BehaviorControlInterfaces mInterfaces{mActionInfo, mActionRequest, mHeadMotionRequest, mWalkPlan, ""};
    bool mLogCaptured = false;
};
} // namespace

TEST_F(ModuleSelectorTest, RegistrationCreatesTheConfiguredDefault)
{
    ProbeSelector selector(mHandler, mInterfaces);
    EXPECT_EQ(mHandler.pGetModuleSelector(behaviorModule), &selector);
    EXPECT_EQ(selector.getSelectedSolution(), SolutionRequest::getDefaultSolution(behaviorModule));
    EXPECT_EQ(mHandler.getSelectedSolution(behaviorModule), selector.getSelectedSolution());
    // Exactly one creation: registering must not build the default twice.
    EXPECT_EQ(selector.creations, 1);
    // A command appears with the first execute(), not with the creation.
    EXPECT_TRUE(selector.command.empty());
}

TEST_F(ModuleSelectorTest, SwitchingReplacesTheSolutionAndLogs)
{
    ProbeSelector selector(mHandler, mInterfaces);
    // Start from a known solution, whatever the configured default is, and drop the log of getting
    // there.
    mHandler.selectSolution(behaviorModule, 2);
    log();
    selector.execute();
    EXPECT_EQ(selector.command, "(probe 2)");

    mHandler.selectSolution(behaviorModule, 1);
    expectLog(" Switched solution for BehaviorControl from WalkPath-Planning-Control-Debug to Nao-Behavior-Control\n"
              "ModuleSelector::init(): create default solution \"Nao-Behavior-Control\" of module \"BehaviorControl\".\n");
    // One living probe means that the former solution was destroyed by the switch.
    EXPECT_EQ(ProbeBehavior::alive, 1);
    EXPECT_EQ(mHandler.getSelectedSolution(behaviorModule), 1);
    selector.execute();
    EXPECT_EQ(selector.command, "(probe 1)");
}

TEST_F(ModuleSelectorTest, SelectingTheCurrentSolutionChangesNothing)
{
    ProbeSelector selector(mHandler, mInterfaces);
    mHandler.selectSolution(behaviorModule, 1);
    const Module* before = selector.solution.get();
    const int creations = selector.creations;
    log();

    // Neither the way through the handler nor the direct one may rebuild the current solution.
    mHandler.selectSolution(behaviorModule, 1);
    selector.selectSolution(1);
    expectLog("");
    EXPECT_EQ(selector.solution.get(), before);
    // The equal address alone would not do, as a new object could be placed where the old one was.
    EXPECT_EQ(selector.creations, creations);
}

TEST_F(ModuleSelectorTest, NumberWithoutClassLeavesTheModuleIdle)
{
    ProbeSelector selector(mHandler, mInterfaces);
    mHandler.selectSolution(behaviorModule, 2);
    // Leaves "(probe 2)" as the command, so that the empty command below proves it was cleared.
    selector.execute();
    log();

    mHandler.selectSolution(behaviorModule, 3);
    expectLog(" Switched solution for BehaviorControl from WalkPath-Planning-Control-Debug to Vorant3D-basics-tester\n"
              "ModuleSelector::init(): create default solution \"Vorant3D-basics-tester\" of module "
              "\"BehaviorControl\".\n"
              "ModuleSelector::init(): could not create default solution \"Vorant3D-basics-tester\" of module "
              "\"BehaviorControl\".\n");
    EXPECT_EQ(selector.solution, nullptr);
    EXPECT_EQ(ProbeBehavior::alive, 0);
    // The number stays selected although it gave no solution.
    EXPECT_EQ(selector.getSelectedSolution(), 3);

    // The last command of the replaced solution must not be sent again.
    mActionRequest.actionID = ActionRequest::ACTION_STOP;
    selector.execute();
    EXPECT_TRUE(selector.command.empty());
    // A probe would have written ACTION_WALK, so the unchanged value shows that none ran.
    EXPECT_EQ(mActionRequest.actionID, ActionRequest::ACTION_STOP);
}

TEST_F(ModuleSelectorTest, DisabledIsNotAFailure)
{
    ProbeSelector selector(mHandler, mInterfaces);
    mHandler.selectSolution(behaviorModule, 1);
    log();
    // Solution 1 is released as in any switch, but the log has no "could not create" line, because
    // having no solution is what was asked for.
    selector.selectSolution(SolutionRequest::SOLUTION_DISABLED);
    expectLog("ModuleSelector::init(): create default solution \"disabled\" of module \"BehaviorControl\".\n");
    EXPECT_EQ(selector.solution, nullptr);
    EXPECT_EQ(mHandler.getSelectedSolution(behaviorModule), SolutionRequest::SOLUTION_DISABLED);
}

TEST_F(ModuleSelectorTest, SolutionNumberOf40IsAProgrammingError)
{
    ProbeSelector selector(mHandler, mInterfaces);
    // The highest number accepted; it has no class here, which is allowed.
    selector.selectSolution(39);
    EXPECT_EQ(selector.solution, nullptr);
    // The death check runs in a child process, so the selector in this one is not affected.
    EXPECT_DEATH(selector.selectSolution(40), "id < solutionRequestMaxNumOfSolutions");
    // The handler does not filter the number; it ends in the selector's check as well.
    EXPECT_DEATH(mHandler.selectSolution(behaviorModule, 41), "Module/ModuleSelector:37");
}

TEST_F(ModuleSelectorTest, HandlerAppliesAWholeRequest)
{
    ProbeSelector selector(mHandler, mInterfaces);
    SolutionRequest request(false);
    request[behaviorModule] = 2;
    request[SolutionRequest::MODULE_KICK_ENGINE] = 1; // no selector: ignored
    mHandler.selectSolutions(request);
    EXPECT_EQ(selector.getSelectedSolution(), 2);
    // A module without a selector reads as disabled, even though the request named solution 1 for
    // it.
    EXPECT_EQ(mHandler.getSelectedSolution(SolutionRequest::MODULE_KICK_ENGINE), SolutionRequest::SOLUTION_DISABLED);
    EXPECT_EQ(mHandler.pGetModuleSelector(SolutionRequest::MODULE_KICK_ENGINE), nullptr);
    // MODULE_COUNT is one past the last module and must give null instead of reading beyond the
    // table.
    EXPECT_EQ(mHandler.pGetModuleSelector(SolutionRequest::MODULE_COUNT), nullptr);
}

TEST_F(ModuleSelectorTest, DestroyedSelectorLeavesTheHandler)
{
    {
        // The inner block ends the selector's life before the checks that follow.
        ProbeSelector selector(mHandler, mInterfaces);
    }
    EXPECT_EQ(mHandler.pGetModuleSelector(behaviorModule), nullptr);
    EXPECT_EQ(ProbeBehavior::alive, 0);

    // An older selector going away must not unregister its replacement.
    auto older = std::make_unique<ProbeSelector>(mHandler, mInterfaces);
    // Registering under the same module replaces the older selector in the handler while both are
    // alive.
    ProbeSelector newer(mHandler, mInterfaces);
    older.reset();
    EXPECT_EQ(mHandler.pGetModuleSelector(behaviorModule), &newer);
}

TEST_F(ModuleSelectorTest, SolutionWorksOnTheOwnersRecords)
{
    ProbeSelector selector(mHandler, mInterfaces);
    mHandler.selectSolution(behaviorModule, 1);

    // Changed after the solution was created, so the probe can see 0.7 only through a reference.
    mActionInfo.walkParam = 0.7;
    selector.execute();
    EXPECT_EQ(selector.probe()->seenWalkParam, 0.7);
    EXPECT_EQ(mActionRequest.actionID, ActionRequest::ACTION_WALK);
    EXPECT_EQ(mHeadMotionRequest.pan, 10.0f);

    // A solution created later gets the same references.
    mHandler.selectSolution(behaviorModule, 2);
    // The new probe starts with -1 as its seen value, so 0.2 must come from its own execute().
    mActionInfo.walkParam = 0.2;
    selector.execute();
    EXPECT_EQ(selector.probe()->seenWalkParam, 0.2);
}
