/*
 * Drives the debugging behaviour with text commands as a debugger would send them and checks the
 * request it writes. A test puts the text into the agent singleton, execute() takes it from there,
 * and the result lands in the request of `records`, where expectWalk() reads it. The robot's pose
 * comes from the same `records`, so it has to be set before the execute() or GoToPoint() it is
 * meant for. The last case checks which behaviour the selector creates for a requested solution.
 */
#include "BehaviorControl/BehaviorControlSelector.h"
#include "BehaviorControl/BehaviorTestSupport.h"
#include "BehaviorControl/NaoBehaviorControl.h"
#include "BehaviorControl/WalkPathPlanningControl.h"
#include <gtest/gtest.h>

namespace
{
class WalkPathPlanningControlTest : public ::testing::Test
{
protected:
    // The text lies in a process-wide singleton, not in the fixture, and waits there until an
    // execute() takes it.
    void command(const std::string& text) { StaticModule<AdvancedAgent>::getInstance().mDebuggerMessage = text; }

    // Positive rotation turns left, while a positive sideways step goes right.
    void expectWalk(float forward, float sideways, double rotation, const char* what)
    {
        EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_WALK) << what;
        EXPECT_NEAR(records.request.walkRequest.walkParams.x(), forward, 1e-5f) << what;
        EXPECT_NEAR(records.request.walkRequest.walkParams.y(), sideways, 1e-5f) << what;
        EXPECT_NEAR(records.request.walkRequest.rotation, rotation, 1e-4) << what;
    }

    // Has to stay declared before `control`, which is built from its handler and interfaces;
    // members are initialised in declaration order.
    BehaviorRecords records;
    WalkPathPlanningControl control{records.handler, records.interfaces()};
};
} // namespace

TEST_F(WalkPathPlanningControlTest, WayPointsAreVisitedInOrderThenTheRobotStands)
{
    command("(w (1 0) (2 0))");
    control.execute();
    // The command is taken once, and this behaviour reports for itself.
    EXPECT_TRUE(StaticModule<AdvancedAgent>::getInstance().mDebuggerMessage.empty());
    EXPECT_FALSE(StaticModule<AdvancedAgent>::getInstance().mSendInfo);
    EXPECT_EQ(control.debugMessage, "(w (1 0) (2 0))");
    // 1 m ahead: step 1 * 0.6, times 0.2, within the 0.12 limit.
    expectWalk(0.12f, 0.0f, 0.0, "towards (1, 0)");

    // About 0.27 m from (1, 0), which already counts as reached, so the same cycle heads for (2,
    // 0). That point lies some 4.6 degrees to the right, hence the negative rotation below.
    records.standAt(Vector2f(0.75f, 0.1f), 0.0f);
    control.execute();
    EXPECT_TRUE(control.parser().wayPointVect()[0].passed());
    EXPECT_GT(records.request.walkRequest.walkParams.x(), 0.1f) << "towards (2, 0)";
    EXPECT_LT(records.request.walkRequest.rotation, 0.0) << "turns right, towards the line";

    // Moving away from the first point does not bring it back.
    records.standAt(Vector2f(0.2f, 0.0f), 0.0f);
    // The robot is now 0.8 m from the first point, so its mark has to be remembered, not worked
    // out anew from the distance.
    control.execute();
    EXPECT_TRUE(control.parser().wayPointVect()[0].passed());
    EXPECT_FALSE(control.parser().wayPointVect()[1].passed());

    // 0.2 m short of the last point. The cycle that marks it passed must also stand and clear the
    // walk values, or the last step would linger in the request.
    records.standAt(Vector2f(1.8f, 0.0f), 0.0f);
    control.execute();
    EXPECT_TRUE(control.parser().wayPointVect()[1].passed());
    EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_STAND);
    EXPECT_EQ(records.request.walkRequest.walkParams, Vector2f(0, 0));
    EXPECT_EQ(records.request.walkRequest.rotation, 0.0);
}

TEST_F(WalkPathPlanningControlTest, GoToPointStepsTurnsAndWalksBackwards)
{
    struct Case
    {
        Vector2f dest;
        float yaw;
        float forward, sideways;
        double rotation;
        const char* what;
    };
    // Far points run into the 0.12 limit (2 * 0.6 * 0.2 = 0.24), near ones stay below it: 0.3 m
    // behind gives -0.0324, and 0.3 m ahead and to the left gives 0.018 each way. Bearings of 45
    // and 90 degrees both turn by 5.
    const Case cases[] = {
        {Vector2f(2, 0), 0, 0.12f, 0, 0, "2 m ahead"},
        {Vector2f(-0.3f, 0), 0, -0.2f * 0.3f * 0.6f * 0.9f, 0, 0, "0.3 m behind: backwards, capped near"},
        {Vector2f(0, 1), 0, 0, 0, 5, "to the left: turn only"},
        {Vector2f(0, -1), 0, 0, 0, -5, "to the right: turn only"},
        {Vector2f(0, 2), 90, 0.12f, 0, 0, "ahead after turning left"},
        {Vector2f(0.3f, 0.3f), 0, 0.2f * 0.3f * 0.6f * 0.5f, -0.2f * 0.3f * 0.6f * 0.5f, 5, "45 degrees left"},
        {Vector2f(0, 0), 0, 0, 0, 0, "on the spot"},
    };
    // One control and one request serve all cases, so values left from the case before would show.
    // "On the spot" follows a turning step for that reason, and still expects a walk with zero
    // steps, not a stand.
    for (const Case& c : cases)
    {
        records.standAt(Vector2f(0, 0), c.yaw);
        control.GoToPoint(c.dest);
        expectWalk(c.forward, c.sideways, c.rotation, c.what);
    }
}

TEST_F(WalkPathPlanningControlTest, JoystickStepsAreTakenAsTheyAre)
{
    command("(j (0.05 -0.02 4))");
    control.execute();
    expectWalk(0.05f, -0.02f, 4.0, "joystick");
    // Later cycles without a command go on with the last one.
    records.request = ActionRequest();
    // The request has just been cleared, so the same numbers can only come from this second call.
    control.execute();
    expectWalk(0.05f, -0.02f, 4.0, "joystick, next cycle");
}

TEST_F(WalkPathPlanningControlTest, DestinationIsPlannedAroundObstaclesAndReported)
{
    // Connected before execute(), which sends its report within the same cycle.
    TestServer& peer = connectedDebuggerPeer();
    command("(o (2 0 0.3)) (d (4 0))");
    control.execute();
    // The robot walks straight at the destination; the path is only reported.
    expectWalk(0.12f, 0.0f, 0.0, "straight at (4, 0)");
    ASSERT_EQ(control.pathPlanning().finalWayPoints().size(), 5u);
    std::string message;
    ASSERT_TRUE(peer.receiveFrame(message, 2000));
    EXPECT_EQ(message.compare(0, 6, "<r><c>"), 0) << message;
    EXPECT_NE(message.find("<ad><x>0.12</x>"), std::string::npos) << message;
    EXPECT_NE(message.find("</r><wp><pos>4 0</pos>"), std::string::npos) << message;
    // The path is listed from the destination back to the robot: it opens with 4 0 and closes with
    // 0 0.
    EXPECT_NE(message.find("<pos>0.5 0</pos><pos>0 0</pos></wp></ad></r>"), std::string::npos) << message;
    EXPECT_EQ(message.find("<chm>"), std::string::npos) << "no hulls in the debugging variant";

    // Way points are reported without a path.
    command("(w (1 1))");
    control.execute();
    ASSERT_TRUE(peer.receiveFrame(message, 2000));
    // The same control planned a path one command earlier; it must not turn up again in this
    // report.
    EXPECT_EQ(message.find("<wp>"), std::string::npos) << message;
    EXPECT_FALSE(peer.receiveFrame(message, 50)) << "one report per cycle";
}

TEST_F(WalkPathPlanningControlTest, FallenRobotGetsUpWhateverTheCommand)
{
    // Upright, this command would give a walk of 0.05 forward, so a get-up request shows that the
    // fall takes precedence.
    command("(j (0.05 0 0))");
    records.world().getSelf()->mTorsoPitchAngle = -75.0f;
    control.execute();
    EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_GETUP);
    records.standAt(Vector2f(0, 0), 0);
    records.world().getSelf()->mTorsoRollAngle = 80.0f;
    control.execute();
    EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_GETUP);
}

TEST(BehaviorControlSelector, CreatesTheDebuggingAndTheAlternativeBehaviour)
{
    BehaviorRecords records;
    BehaviorControlSelector selector(records.handler, records.interfaces());
    selector.selectSolution(SolutionRequest::BEHAVIOR_WALK_PATH_PLANNING_DEBUG);
    EXPECT_NE(dynamic_cast<WalkPathPlanningControl*>(selector.solution.get()), nullptr);
    selector.selectSolution(SolutionRequest::BEHAVIOR_NAO);
    EXPECT_NE(dynamic_cast<NaoBehaviorControl*>(selector.solution.get()), nullptr);
    // A solution for which the selector creates nothing also drops the behaviour selected before,
    // so `solution` can be null after a selection.
    selector.selectSolution(SolutionRequest::BEHAVIOR_BASICS_TESTER);
    EXPECT_EQ(selector.solution, nullptr);
}
