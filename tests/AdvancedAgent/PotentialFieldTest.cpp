/*
 * Tests PathPlanning, which moves a point mass through a force field: the destination pulls it and
 * obstacles push it away. The first tests run one simulation step from hand-set values and check
 * velocity, position, detour point and force. Later ones run whole scenes, from the configuration
 * or from a block message, and follow the result into way points, the message for the action side
 * and a plot file. The fixture has a planner of its own, but the message store and the world model
 * are shared by the process, so tests clear or set what they rely on.
 */
#include "AdvancedAgent/PlanningSingletons.h"
#include "Parser/LogCapture.h"
#include "Support/TextFile.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
class PotentialFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensurePlanningSingletons();
        // Unit force and unit mass make the expected numbers easy to work out; the speed limit is
        // far too high to matter unless a test lowers it.
        planner.destForce = 1.0f;
        planner.massFactor = 1.0f;
        planner.simStep = 0.1f;
        planner.mySpeedMax = 100.0f;
        planner.virtualDestAngle = 30.0f;
        planner.destValid = true;
    }

    // Starts a simulation at `start` at rest and runs step 1.
    void firstStep(const Vector2f& start, const Vector2f& dest)
    {
        planner.destPos = dest;
        // Entry 0 is the start, so step 1 writes entry 1. Leftovers from an earlier run in the
        // same test are replaced.
        planner.myPos.assign(1, start);
        planner.myVel.assign(1, Vector2f());
        planner.curCycle = 1;
        planner.simulate();
    }

    void expectNear(const Vector2f& actual, const Vector2f& expected, const char* what)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-4f) << what;
        EXPECT_NEAR(actual.y(), expected.y(), 1e-4f) << what;
    }

    PathPlanning planner;
};

std::string scratchDirectory()
{
    // mkdtemp fills in the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tarnwick_plan_XXXXXX";
    return mkdtemp(pattern);
}
} // namespace

TEST_F(PotentialFieldTest, DestinationPullsThePointMass)
{
    firstStep(Vector2f(0, 0), Vector2f(10, 0));
    // Force 1 on mass 1 for 0.1 s gives speed 0.1. The position uses this new speed, 0.1 * 0.1 =
    // 0.01. The pull does not grow with the distance of 10.
    expectNear(planner.myVel[1], Vector2f(0.1f, 0), "velocity");
    expectNear(planner.myPos[1], Vector2f(0.01f, 0), "position");
}

TEST_F(PotentialFieldTest, SpeedIsCutToTheLimitInTheSameDirection)
{
    LogCapture mainLog("MainLog");
    ASSERT_TRUE(mainLog.active());
    planner.mySpeedMax = 0.05f;
    // Unlimited, the speed would be 0.1 along (0.6, 0.8), that is (0.06, 0.08); cutting it to 0.05
    // halves both parts.
    firstStep(Vector2f(0, 0), Vector2f(3, 4));
    expectNear(planner.myVel[1], Vector2f(0.03f, 0.04f), "velocity");
    EXPECT_TRUE(mainLog.contains("PathPlanning::simulate()-->Speed exceeded."));
}

// An obstacle within about 45 degrees of the destination direction is in
// the way; within virtualDestAngle of it the player aims at a point that far
// off the destination direction, on the side away from the obstacle, as far
// along that direction as the obstacle.
TEST_F(PotentialFieldTest, ObstacleInTheWayMakesADetourPoint)
{
    struct Case
    {
        Vector2f obstacle;
        bool inTheWay;
        bool detour;
        float side; // sign of the detour point's y
    };
    // Seen from the start these lie at about 0, 5.7, -5.7, 60, 38.7 and 180 degrees. 38.7 is in
    // the way but outside the 30 degrees that call for a detour. An obstacle exactly on the line
    // is passed on the positive side.
    const Case cases[] = {
        {Vector2f(5, 0), true, true, +1},     {Vector2f(5, 0.5f), true, true, -1},
        {Vector2f(5, -0.5f), true, true, +1}, {Vector2f(2.5f, 2.5f * gSqrt(3.0f)), false, false, 0},
        {Vector2f(5, 4), true, false, 0},     {Vector2f(-5, 0), false, false, 0},
    };
    for (const Case& c : cases)
    {
        // The obstacle at (0, 8) is 90 degrees off and never in the way, so the one under test has
        // index 1 and -1 stands for none.
        planner.oppPos = {Vector2f(0, 8), c.obstacle};
        planner.oppNum = 0; // no obstacle forces here
        firstStep(Vector2f(0, 0), Vector2f(10, 0));
        EXPECT_EQ(planner.nearestValidOpp, c.inTheWay ? 1 : -1) << c.obstacle;
        EXPECT_EQ(planner.needVirtualDestPos, c.detour) << c.obstacle;
        if (!c.detour)
            continue;
        const Vector2f v = planner.virtualDestPos;
        // For an obstacle at (5, 0) the point is (5, 5 * tan 30), about (5, 2.89).
        EXPECT_NEAR(v.x(), c.obstacle.x(), 1e-4f) << c.obstacle;
        EXPECT_NEAR(gAbs(v.GetAngleDeg()), 30.0f, 1e-3f) << c.obstacle;
        EXPECT_EQ(gSign(v.y()), c.side) << c.obstacle;
        // The pull goes towards the detour point.
        EXPECT_NEAR(planner.myForce.GetAngleDeg(), v.GetAngleDeg(), 1e-3f) << c.obstacle;
    }
}

TEST_F(PotentialFieldTest, ObstacleForcesStayFiniteAtAnyDistance)
{
    planner.oppDistFactor = -0.05f;
    planner.oppForceIndex = -2.0f;
    planner.oppSize = 0.3f;
    // Outside the obstacle's size of 0.3, inside it, and exactly on the player, where there is no
    // direction to push in.
    const Vector2f cases[] = {Vector2f(1, 0), Vector2f(0.2f, 0), Vector2f(0, 0)};
    for (const Vector2f& obstacle : cases)
    {
        planner.oppPos = {obstacle};
        planner.oppNum = 1;
        // Standing on the destination too: no direction to pull in.
        firstStep(Vector2f(0, 0), Vector2f(0, 0));
        EXPECT_TRUE(std::isfinite(planner.myForce.x()) && std::isfinite(planner.myForce.y())) << obstacle;
        EXPECT_TRUE(std::isfinite(planner.myPos[1].x())) << obstacle;
        // The obstacles are at positive x or on the player, so the push may not have a positive x
        // part.
        EXPECT_LE(planner.myForce.x(), 0.0f) << "pushed away from " << obstacle;
    }
}

TEST_F(PotentialFieldTest, EveryFourthPositionBecomesAWayPoint)
{
    LogCapture mainLog("MainLog");
    ASSERT_TRUE(mainLog.active());
    planner.myPos.clear();
    // Indices 0 to 8 on a straight line. 0 and 4 become way points; 8 is the last position and
    // does not.
    for (int i = 0; i < 9; ++i)
        planner.myPos.push_back(Vector2f(0.1f * i, 0.05f * i));
    ASSERT_TRUE(planner.generateWayPoint());
    ASSERT_EQ(planner.wayPoints.size(), 2u);
    EXPECT_EQ(planner.wayPoints[1], planner.myPos[4]);
    // (0.1, 0.05) divided by its length of about 0.1118 gives the 0.894427 and 0.447214 of the
    // message.
    expectNear(planner.wayPointDirs[1], Vector2f(0.1f, 0.05f).Normalized(), "direction");
    planner.generateMessage();
    EXPECT_EQ(StaticModule<MessageStorage>::getInstance().getPathPlanning2ActionMsg(),
              "(WayPoints (w 0 0 0.894427 0.447214) (w 0.4 0.2 0.894427 0.447214))");

    // One position gives no direction. The way points of the earlier call must be cleared, or they
    // would be sent again.
    planner.myPos.assign(1, Vector2f(1, 1));
    EXPECT_FALSE(planner.generateWayPoint());
    EXPECT_TRUE(planner.wayPoints.empty());
    planner.generateMessage();
    EXPECT_TRUE(mainLog.contains("PathPlanning::generateMessage()-->Error! No way points."));
    EXPECT_EQ(StaticModule<MessageStorage>::getInstance().getPathPlanning2ActionMsg(),
              "(WayPoints (w 0 0 0.894427 0.447214) (w 0.4 0.2 0.894427 0.447214))")
        << "the store keeps its message";
}

// The shipped scene: from (-5, 0) to (5, 0) past two obstacles near the line.
TEST_F(PotentialFieldTest, ConfiguredSceneReachesTheDestinationAroundTheObstaclesAndIsPlotted)
{
    const std::string dir = scratchDirectory();
    // The matlab directory does not exist yet, so reading the plot back also shows that the
    // planner creates it.
    planner.mDataFilePath = dir + "/matlab/data.m";
    planner.test();
    // Fatal on purpose: the checks below read the last position.
    ASSERT_GE(planner.myPos.size(), 2u);
    EXPECT_LT(static_cast<int>(planner.myPos.size()), planner.simCycleMax) << "arrived before the limit";
    EXPECT_LT((planner.myPos.back() - planner.destPos).Length(), planner.destDistThreshold);
    ASSERT_EQ(planner.oppPos.size(), 2u) << "the third obstacle is not valid";
    for (const Vector2f& position : planner.myPos)
        for (const Vector2f& obstacle : planner.oppPos)
            EXPECT_GT((position - obstacle).Length(), planner.oppSize) << position << " touches " << obstacle;
    EXPECT_EQ(StaticModule<MessageStorage>::getInstance().getPathPlanning2ActionMsg().compare(0, 17, "(WayPoints (w -5 "),
              0);

    const std::string plot = readTextFile(planner.mDataFilePath);
    EXPECT_EQ(plot.compare(0, 40, "%Vorant3D soccer simulation team.(2008)\n"), 0) << plot.substr(0, 200);
    EXPECT_NE(plot.find("MyStartPos = [-5 0];\nDestPos = [5 0];\nOppPos = {\n-1 0.3\n1.5 -0.5\n};\nMyPos = {\n-5 0\n"),
              std::string::npos)
        << plot.substr(0, 400);
    EXPECT_EQ(plot.substr(plot.size() - 3), "};\n");
    std::size_t lines = 0;
    for (char c : plot)
        lines += c == '\n';
    // Ten lines besides one for each position.
    EXPECT_EQ(lines, 10 + planner.myPos.size());
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(PotentialFieldTest, SimulationStopsAtTheCycleLimit)
{
    // The pair is the text to find in the configuration and its replacement, so the first must
    // match the file exactly. The object has to live until test() has read the values.
    ScratchConfiguration config({{"<simCycleMax>500</simCycleMax>", "<simCycleMax>3</simCycleMax>"}});
    ASSERT_TRUE(config.loaded());
    const std::string dir = scratchDirectory();
    planner.mDataFilePath = dir + "/data.m";
    planner.test();
    // The start counts as a position, so a limit of 3 leaves two simulated ones.
    EXPECT_EQ(planner.myPos.size(), 3u);
    EXPECT_TRUE(planner.simFinished);
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(PotentialFieldTest, DataFileThatCannotBeWrittenIsReportedOnceAndPlanningGoesOn)
{
    // No directory can be created under /proc, not even by root, so the write fails wherever the
    // test runs.
    planner.mDataFilePath = "/proc/tarnwick/matlab/data.m";
    MessageStorage& store = StaticModule<MessageStorage>::getInstance();
    store.pathPlanning2ActionMsg.clear();
    testing::internal::CaptureStderr();
    planner.test();
    planner.test();
    const std::string errors = testing::internal::GetCapturedStderr();
    // The exact match proves that two runs give one report.
    EXPECT_EQ(errors,
              "PathPlanning::prepareMFile-->cannot write /proc/tarnwick/matlab/data.m (No such file or directory); "
              "planning goes on without the data file.\n");
    EXPECT_EQ(store.getPathPlanning2ActionMsg().compare(0, 11, "(WayPoints "), 0);
}

TEST_F(PotentialFieldTest, MatchPlanningFollowsTheBlockMessageOfThisCycle)
{
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    MessageStorage& store = StaticModule<MessageStorage>::getInstance();
    world.getSelf()->mPos = Vector3f(-14, 0.5f, 0.35f);
    world.setMySimTime(12.0f);
    // The store stamps the message with the current simulation time, so the clock must be set
    // first. At 12.02 this one counts as old.
    store.setPlan2PathPlanningMsg("(Block (b -13 2))");
    store.pathPlanning2ActionMsg.clear();

    world.setMySimTime(12.02f);
    planner.run();
    EXPECT_TRUE(store.getPathPlanning2ActionMsg().empty()) << "an older plan message is not planned again";

    store.setPlan2PathPlanningMsg("(Block (b -13 2))");
    planner.run();
    EXPECT_EQ(planner.destPos, Vector2f(-13, 2));
    // The path starts at the player's own position, with the height left out.
    EXPECT_EQ(planner.myPos.front(), Vector2f(-14, 0.5f));
    EXPECT_LT((planner.myPos.back() - planner.destPos).Length(), planner.destDistThreshold);
    EXPECT_EQ(store.getPathPlanning2ActionMsg().compare(0, 18, "(WayPoints (w -14 "), 0)
        << store.getPathPlanning2ActionMsg();

    // A plan message without a block point plans nothing.
    store.pathPlanning2ActionMsg.clear();
    // The message is of this cycle, so it is the absent point that stops the planning.
    store.setPlan2PathPlanningMsg("(Block)");
    planner.run();
    EXPECT_TRUE(store.getPathPlanning2ActionMsg().empty());
}
