#include "BehaviorControl/PathPlanningTest.h"
#include <gtest/gtest.h>

namespace
{
float distanceToSegment(const Vector2f& point, const Vector2f& a, const Vector2f& b)
{
    const Vector2f ab = b - a;
    const float t = gMax(0.0f, gMin(1.0f, (point - a).Dot(ab) / ab.SquareLength()));
    return (a + ab * t - point).Length();
}

// Every leg of the path keeps at least `clearance` from the obstacle.
void expectClearOf(const std::vector<Vector2f>& path, const DebugObstacle& obstacle, float clearance)
{
    for (std::size_t i = 1; i < path.size(); ++i)
        EXPECT_GE(distanceToSegment(obstacle.pos(), path[i - 1], path[i]), clearance - 1e-4f) << "leg " << i;
}
} // namespace

TEST(PathPlanningTree, WithNothingInTheWayThePathIsTheDestinationAndTheStart)
{
    PathPlanningTest planner;
    // The obstacle beside the line does not block it.
    planner.startTest(Vector2f(0, 0), Vector2f(4, 0), {DebugObstacle(Vector2f(2, 1), 0.3f)});
    const std::vector<Vector2f> expected = {Vector2f(4, 0), Vector2f(0, 0)};
    EXPECT_EQ(planner.finalWayPoints(), expected);
}

// Robot at (0, 0), destination (4, 0), obstacle of radius 0.3 at (2, 0): far
// enough for a straight approach point 5 radii before it, then around the
// circle grown by the margin; both ways are equally long and the first wins.
TEST(PathPlanningTree, FarObstacleGivesApproachPointAndTwoTangentPoints)
{
    PathPlanningTest planner;
    const DebugObstacle obstacle(Vector2f(2, 0), 0.3f);
    planner.startTest(Vector2f(0, 0), Vector2f(4, 0), {obstacle});
    const std::vector<Vector2f>& path = planner.finalWayPoints();
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[0], Vector2f(4, 0));
    EXPECT_NEAR(path[3].x(), 0.5f, 1e-5f);
    EXPECT_NEAR(path[3].y(), 0.0f, 1e-5f);
    EXPECT_EQ(path[4], Vector2f(0, 0));
    const float R = 0.3f + PathPlanningTest::MARGIN;
    for (int i : {1, 2})
    {
        EXPECT_NEAR((path[i] - obstacle.pos()).Length(), R, 1e-4f) << "tangent point " << i;
        EXPECT_GT(path[i].y(), 0.0f) << "left way first";
    }
    // Seen from the point it leaves or reaches, each tangent point is one.
    EXPECT_NEAR((path[2] - path[3]).Dot(path[2] - obstacle.pos()), 0.0f, 1e-4f);
    EXPECT_NEAR((path[1] - path[0]).Dot(path[1] - obstacle.pos()), 0.0f, 1e-4f);
    expectClearOf(path, obstacle, 0.3f);
}

TEST(PathPlanningTree, NearObstacleGivesTheTangentPointsOnly)
{
    PathPlanningTest planner;
    const DebugObstacle obstacle(Vector2f(2, 0.05f), 0.3f);
    planner.startTest(Vector2f(1.2f, 0), Vector2f(4, 0), {obstacle});
    const std::vector<Vector2f>& path = planner.finalWayPoints();
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.front(), Vector2f(4, 0));
    EXPECT_EQ(path.back(), Vector2f(1.2f, 0));
    // The centre lies left of the line: going right is shorter.
    EXPECT_LT(path[1].y(), 0.0f);
    expectClearOf(path, obstacle, 0.3f);
}

TEST(PathPlanningTree, TwoObstaclesInARowAreBothPassed)
{
    PathPlanningTest planner;
    const std::vector<DebugObstacle> obstacles = {DebugObstacle(Vector2f(2, 0), 0.3f),
                                                  DebugObstacle(Vector2f(5, 0.1f), 0.3f)};
    planner.startTest(Vector2f(0, 0), Vector2f(8, 0), obstacles);
    const std::vector<Vector2f>& path = planner.finalWayPoints();
    ASSERT_GE(path.size(), 6u);
    EXPECT_EQ(path.front(), Vector2f(8, 0));
    EXPECT_EQ(path.back(), Vector2f(0, 0));
    for (const DebugObstacle& obstacle : obstacles)
        expectClearOf(path, obstacle, 0.3f);
}

TEST(PathPlanningTree, EachPlanStartsFromNothing)
{
    PathPlanningTest planner;
    planner.startTest(Vector2f(0, 0), Vector2f(4, 0), {DebugObstacle(Vector2f(2, 0), 0.3f)});
    planner.startTest(Vector2f(0, 0), Vector2f(0, 3), {});
    const std::vector<Vector2f> expected = {Vector2f(0, 3), Vector2f(0, 0)};
    EXPECT_EQ(planner.finalWayPoints(), expected);
    // A destination on the start needs no detour either.
    planner.startTest(Vector2f(1, 1), Vector2f(1, 1), {DebugObstacle(Vector2f(1, 1), 0.3f)});
    EXPECT_EQ(planner.finalWayPoints().size(), 2u);
}

TEST(PathPlanningTree, TangentPointOfACircle)
{
    const Vector2f centre(3, 0);
    const Vector2f from(0, 0);
    const Vector2f left = PathPlanningTest::getCircleTanPoint(centre, 1.0f, from, +1);
    const Vector2f right = PathPlanningTest::getCircleTanPoint(centre, 1.0f, from, -1);
    EXPECT_NEAR((left - centre).Length(), 1.0f, 1e-5f);
    EXPECT_NEAR((left - from).Dot(left - centre), 0.0f, 1e-5f);
    EXPECT_GT(left.y(), 0.0f);
    EXPECT_NEAR(right.x(), left.x(), 1e-5f);
    EXPECT_NEAR(right.y(), -left.y(), 1e-5f);
    // From inside the circle the point lies a quarter turn off the centre
    // line, on the circle; from the centre itself it is the centre.
    const Vector2f inside = PathPlanningTest::getCircleTanPoint(Vector2f(0.5f, 0), 1.0f, from, +1);
    EXPECT_NEAR(inside.x(), 0.0f, 1e-5f);
    EXPECT_NEAR(inside.y(), gSqrt(0.75f), 1e-5f);
    EXPECT_EQ(PathPlanningTest::getCircleTanPoint(from, 1.0f, from, +1), from);
}
