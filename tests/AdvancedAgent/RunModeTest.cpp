/*
 * Checks how AdvancedAgent picks its run mode from the configuration and what each mode sets
 * going, up to the plans of a field player and a goalkeeper. Tests swap keys in a
 * ScratchConfiguration, build an agent, run it and look at the main log, the message store or the
 * debugger connection. World model, store and path planner are shared by the process, so values
 * set here stay until another test changes them. The goalkeeper tests at the end call PlanManager
 * directly and move ball and clock themselves.
 */
#include "AdvancedAgent/PlanningSingletons.h"
#include "Parser/LogCapture.h"
#include <gtest/gtest.h>
#include <regex>

namespace
{
// These must match the configuration text character for character, since they are what gets
// replaced in it.
const char* const MATCH_PLAN = "<MatchPlan>False</MatchPlan>";
const char* const TEST_PLAN = "<TestPlan>False</TestPlan>";
const char* const TEST_PATH_PLANNING = "<TestPathPlanning>False</TestPathPlanning>";

// The captured trace without the time stamps of its lines.
std::string traceOf(const LogCapture& log)
{
    static const std::regex stamp("(^|\n) *[0-9]+:[0-9]+:[0-9]+\\. ");
    // Putting back $1 keeps the line break that the pattern takes along with the stamp, so the
    // lines stay apart.
    return std::regex_replace(log.text(), stamp, "$1");
}

std::string setTo(const char* element, const char* value)
{
    std::string text = element;
    // 5 is the length of "False". The element has to contain that word, or replace throws.
    text.replace(text.find("False"), 5, value);
    return text;
}
} // namespace

TEST(RunMode, FirstTrueKeyInTheirOrderChoosesTheMode)
{
    ensurePlanningSingletons();
    struct Case
    {
        const char *matchPlan, *testPathPlanning, *testPlan;
        int mode;
    };
    // The columns are in the order in which the keys are tried. The third row shows that "0"
    // counts as false and "yes" as true.
    const Case cases[] = {
        {"True", "True", "True", AdvancedAgent::RM_MATCH_PLAN},
        {"False", "True", "True", AdvancedAgent::RM_TEST_PATH_PLANNING},
        {"0", "0", "yes", AdvancedAgent::RM_TEST_PLAN},
        {"False", "False", "False", AdvancedAgent::RM_NONE},
    };
    for (const Case& c : cases)
    {
        ScratchConfiguration config({{MATCH_PLAN, setTo(MATCH_PLAN, c.matchPlan)},
                                     {TEST_PATH_PLANNING, setTo(TEST_PATH_PLANNING, c.testPathPlanning)},
                                     {TEST_PLAN, setTo(TEST_PLAN, c.testPlan)}});
        ASSERT_TRUE(config.loaded());
        AdvancedAgent agent;
        agent.selectRunModeByFile();
        EXPECT_EQ(agent.mRunMode, c.mode) << c.matchPlan << c.testPathPlanning << c.testPlan;
    }
}

// A missing key would end the process: the keys after the first true one
// are not read at all.
TEST(RunMode, KeysAfterTheFirstTrueOneAreNotRead)
{
    ensurePlanningSingletons();
    {
        // Replacing an element with nothing removes the key, so reading it would end the process
        // and the test with it.
        ScratchConfiguration config({{MATCH_PLAN, setTo(MATCH_PLAN, "True")}, {TEST_PLAN, ""}, {TEST_PATH_PLANNING, ""}});
        ASSERT_TRUE(config.loaded());
        AdvancedAgent agent;
        agent.selectRunModeByFile();
        EXPECT_EQ(agent.mRunMode, AdvancedAgent::RM_MATCH_PLAN);
    }
    // MatchPlan is still False and gets read first; TestPathPlanning is then the first true key,
    // and the missing TestPlan is not reached.
    ScratchConfiguration config({{TEST_PATH_PLANNING, setTo(TEST_PATH_PLANNING, "True")}, {TEST_PLAN, ""}});
    ASSERT_TRUE(config.loaded());
    AdvancedAgent agent;
    agent.selectRunModeByFile();
    EXPECT_EQ(agent.mRunMode, AdvancedAgent::RM_TEST_PATH_PLANNING);
}

TEST(RunMode, PlanTestOnlyTracesItself)
{
    LogCapture mainLog("MainLog");
    ASSERT_TRUE(mainLog.active());
    ensurePlanningSingletons();
    ScratchConfiguration config({{TEST_PLAN, setTo(TEST_PLAN, "True")}});
    AdvancedAgent agent;
    // Building the agent may write to the log too, so only what follows this length is compared.
    const std::size_t constructed = traceOf(mainLog).size();
    agent.test();
    EXPECT_EQ(traceOf(mainLog).substr(constructed), "AdvancedAgent::run()\nAdvancedAgent::testDecison()\n");
}

TEST(RunMode, WithoutAModeTheProcessEnds)
{
    ensurePlanningSingletons();
    AdvancedAgent agent;
    // The statement runs in a child process, so its exit does not end the test run. Exit code 0
    // means an orderly end, not a crash.
    EXPECT_EXIT(agent.test(), testing::ExitedWithCode(0), "");
}

TEST(RunMode, PathPlanningTestPlansTheConfiguredScene)
{
    ensurePlanningSingletons();
    ScratchConfiguration config({{TEST_PATH_PLANNING, setTo(TEST_PATH_PLANNING, "True")}});
    char pattern[] = "/tmp/tarnwick_runmode_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // The agent plans with the shared planner, so the plot file is redirected there and not in an
    // object of the test.
    StaticModule<PathPlanning>::getInstance().mDataFilePath = dir + "/data.m";
    MessageStorage& store = StaticModule<MessageStorage>::getInstance();
    store.pathPlanning2ActionMsg.clear();
    AdvancedAgent agent;
    agent.test();
    // The configured scene starts at x = -5, which is the first way point.
    EXPECT_EQ(store.getPathPlanning2ActionMsg().compare(0, 17, "(WayPoints (w -5 "), 0);
    std::ifstream plot(dir + "/data.m");
    EXPECT_TRUE(plot.good());
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(RunMode, FieldPlayerInTheMatchModePositionsItself)
{
    LogCapture mainLog("MainLog");
    ASSERT_TRUE(mainLog.active());
    ensurePlanningSingletons();
    ScratchConfiguration config({{MATCH_PLAN, setTo(MATCH_PLAN, "True")}});
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    // Number 5 gets the positioning plan; the goalkeeper tests below use number 1.
    world.getSelf()->setUnum(5);
    world.getSelf()->mPos = Vector3f(-3, 2, 0.35f);
    world.getBall()->mPos = Vector3f(1, -1, 0.04f);
    AdvancedAgent agent;
    agent.test();
    const std::string trace = traceOf(mainLog);
    // These lines must follow each other directly: the plan reports ball and player, and then the
    // path planner runs and checks for a message.
    EXPECT_NE(trace.find("PlanManager::selectPlan()-->start a PositioningPlan\nPositioningPlan::run()\n"
                         "PositioningPlan::run()-->ballPos = 1.000 -1.000 0.040\n"
                         "PositioningPlan::run()-->selfPos = -3.000 2.000 0.350\nPathPlanning::run()\nPathPlanning::checkMsg()\n"),
              std::string::npos)
        << trace;
}

TEST(RunMode, ReportGoesToTheDebuggerOnlyWhileNoBehaviourReports)
{
    TestServer& peer = connectedDebuggerPeer();
    // A value that is easy to find in the report, where it appears as the dir element; it is set
    // back to 0 below for later tests.
    StaticModule<WorldModel>::getInstance().getSelf()->mTorsoPitchAngle = 4.5f;
    AdvancedAgent agent;
    agent.run();
    std::string message;
    ASSERT_TRUE(peer.receiveFrame(message, 2000));
    EXPECT_EQ(message.compare(0, 6, "<r><c>"), 0) << message;
    EXPECT_NE(message.find("<dir>4.5</dir>"), std::string::npos) << "torso pitch: " << message;
    EXPECT_EQ(message.find("<ad>"), std::string::npos) << message;
    // With the flag off nothing may be sent, so the wait of 100 ms is expected to run out.
    agent.mSendInfo = false;
    agent.run();
    EXPECT_FALSE(peer.receiveFrame(message, 100));
    StaticModule<WorldModel>::getInstance().getSelf()->mTorsoPitchAngle = 0.0f;
}

namespace
{
class GoaliePlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensurePlanningSingletons();
        world().getSelf()->setUnum(1);
    }
    // The world model outlives the test, so the goalkeeper's number must not stay behind.
    void TearDown() override { world().getSelf()->setUnum(0); }

    static WorldModel& world() { return StaticModule<WorldModel>::getInstance(); }
    static MessageStorage& store() { return StaticModule<MessageStorage>::getInstance(); }

    // Runs the goalkeeper's plan at `time` with the ball at (x, y); returns
    // the plan message if one was announced at that time.
    std::string announcedWithBallAt(float x, float y, float time)
    {
        world().setMySimTime(time);
        world().getBall()->mPos = Vector3f(x, y, 0.04f);
        EXPECT_TRUE(manager.selectPlan());
        // The store keeps its last message, so the stamp tells whether this call announced it.
        // Each call therefore needs a time not used before.
        return store().getPlan2PathPlanningUpdateCycle() == time ? store().getPlan2PathPlanningMsg() : "";
    }

    PlanManager manager;
};
} // namespace

// The own goal centre is that of the field played on: 15 m behind the
// centre on the 30 m field.
TEST_F(GoaliePlanTest, BlockPointHalfAMetreShortOfTheBall)
{
    // The ball is 9 m from the goal centre at (-15, 0), and the block point lies 0.5 m from the
    // ball towards the goal, at -6.5.
    EXPECT_EQ(announcedWithBallAt(-6, 0, 1.0f), "(Block (b -6.5 0))");
    EXPECT_EQ(manager.mGoaliePlan.blockPoint, Vector2f(-6.5f, 0));
    EXPECT_FALSE(manager.mGoaliePlan.mFinished);
    EXPECT_EQ(announcedWithBallAt(-6, 0, 1.02f), "") << "the ball has not moved";
    EXPECT_EQ(announcedWithBallAt(-6, 0.25f, 1.04f), "") << "moved 0.25 m only";
    // The movement counts from the ball of the last announcement: 0.35 m from there is enough,
    // though it is just 0.1 m from the previous call.
    const std::string moved = announcedWithBallAt(-6, 0.35f, 1.06f);
    EXPECT_EQ(moved.compare(0, 10, "(Block (b "), 0) << moved;
    const Vector2f block = manager.mGoaliePlan.blockPoint;
    EXPECT_NEAR((Vector2f(-6, 0.35f) - block).Length(), 0.5f, 1e-4f);
    // Two unit vectors with a product of 1 point the same way, so the block point is on the line
    // from the goal to the ball.
    EXPECT_NEAR((block - Vector2f(-15, 0)).Normalized().Dot((Vector2f(-6, 0.35f) - Vector2f(-15, 0)).Normalized()),
                1.0f, 1e-5f);
}

TEST_F(GoaliePlanTest, FarBallIsLeftAlone)
{
    // The plan finishes without a message. The next call, with the ball nearer, shows that it can
    // start again.
    EXPECT_EQ(announcedWithBallAt(7, 0, 2.0f), "") << "22 m from the own goal";
    EXPECT_TRUE(manager.mGoaliePlan.mFinished);
    EXPECT_EQ(announcedWithBallAt(2.9f, 0, 2.02f), "(Block (b 2.4 0))") << "17.9 m";
}

TEST_F(GoaliePlanTest, BallOnTheGoalCentreBlocksThere)
{
    // With the ball at distance 0 from the goal there is no direction to step back in, so the
    // point is the centre itself.
    EXPECT_EQ(announcedWithBallAt(-15, 0, 3.0f), "(Block (b -15 0))");
}
