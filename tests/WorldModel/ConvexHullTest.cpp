/*
 * Checks the convex hulls laid around obstacles, from single polygons up to the manager that
 * measures, merges and intersects them. Areas go in through AddPolygon on a hull or AddArea on the
 * manager; MergeConvexHull then joins those close enough, and GetConvexHull gives the result. The
 * segment tests work on the areas as added, without a merge. Shapes are small diamonds and squares
 * whose distances can be worked out by hand.
 */
#include "WorldModel/ConvexHullManager.h"
#include "WorldModel/Player.h"
#include <gtest/gtest.h>

namespace
{
// The obstacle diamond of a player standing still at (x, y).
std::vector<Vector3f> standingArea(float x, float y)
{
    Player player;
    player.setPos(Vector3f(x, y, 0.0f));
    player.renew();
    return player.mArea;
}

// The corners run counter-clockwise from the lower left; half is half the side length.
std::vector<Vector3f> square(float x, float y, float half)
{
    return {Vector3f(x - half, y - half, 0), Vector3f(x + half, y - half, 0), Vector3f(x + half, y + half, 0),
            Vector3f(x - half, y + half, 0)};
}

// Compares position by position, so the starting vertex and the turning sense count as well as the
// set of points. The size check returns from this helper before the loop could index past the end
// of actual.
void expectPoints(const std::vector<Vector3f>& actual, const std::vector<Vector3f>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-5f) << "vertex " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-5f) << "vertex " << i;
    }
}
}

TEST(ConvexHullTest, PlayersHalfAMetreApartMergeIntoOneHexagon)
{
    ConvexHull first;
    ConvexHull second;
    first.AddPolygon(standingArea(0.0f, 0.0f));
    second.AddPolygon(standingArea(0.5f, 0.0f));
    // Each diamond reaches 0.3 m from its centre, so the first ends at x = 0.3 and the second
    // begins at 0.2; overlapping hulls have distance 0.
    EXPECT_FLOAT_EQ(ConvexHullManager::DistTowConvexHulls(first, second), 0.0f);

    ConvexHullManager manager;
    manager.AddArea(standingArea(0.0f, 0.0f));
    manager.AddArea(standingArea(0.5f, 0.0f));
    manager.MergeConvexHull();
    ASSERT_EQ(manager.GetConvexHull().size(), 1u);
    // The facing tips (0.3, 0) and (0.2, 0) fall inside the joint outline, which leaves six of the
    // eight vertices.
    expectPoints(manager.GetConvexHull()[0], {Vector3f(0.5f, -0.3f, 0), Vector3f(0.8f, 0, 0), Vector3f(0.5f, 0.3f, 0),
                                              Vector3f(0, 0.3f, 0), Vector3f(-0.3f, 0, 0), Vector3f(0, -0.3f, 0)});
}

TEST(ConvexHullTest, DistanceByRotatingCalipers)
{
    struct Case
    {
        std::vector<Vector3f> a, b;
        float distance;
    };
    // The expected values by hand: 1.0 - 2 * 0.3 = 0.4; facing edges at x = 0.5 and 1.5; corners
    // (0.5, 0.5) and (1.5, 1.5); and tip (0, 0.3) to corner (0.1, 0.9), where 0.1² + 0.6² = 0.37.
    const Case cases[] = {
        {standingArea(0, 0), standingArea(1.0f, 0), 0.4f},              // tip to tip along x
        {square(0, 0, 0.5f), square(2.0f, 0.3f, 0.5f), 1.0f},            // parallel facing edges
        {square(0, 0, 0.5f), square(2.0f, 2.0f, 0.5f), gSqrt(2.0f)},     // corner to corner
        {standingArea(0, 0), square(0.2f, 1.0f, 0.1f), gSqrt(0.37f)},  // tip to corner
    };
    for (const Case& c : cases)
    {
        ConvexHull a;
        ConvexHull b;
        a.AddPolygon(c.a);
        b.AddPolygon(c.b);
        EXPECT_NEAR(ConvexHullManager::DistTowConvexHulls(a, b), c.distance, 1e-4f);
        // Swapping the hulls must not change the distance, whichever one the calipers start from.
        EXPECT_NEAR(ConvexHullManager::DistTowConvexHulls(b, a), c.distance, 1e-4f);
    }
}

TEST(ConvexHullTest, HullsFartherThanTheMergeDistanceStaySeparate)
{
    ConvexHullManager manager;
    manager.AddArea(standingArea(0.0f, 0.0f));
    manager.AddArea(standingArea(1.0f, 0.0f));
    manager.AddArea(standingArea(1.3f, 0.0f)); // overlaps the second only
    manager.MergeConvexHull();
    EXPECT_EQ(manager.GetConvexHull().size(), 2u);
    // Four vertices show that the first diamond stayed alone, since its gap to the second is 0.4
    // m; a merged pair of diamonds on one axis has six.
    EXPECT_EQ(manager.GetConvexHull()[0].size(), 4u);
}

TEST(ConvexHullTest, GiftWrappingDropsInnerAndRepeatedPoints)
{
    ConvexHull hull;
    // (0.5, 0.5) lies inside the unit square and (1, 1) is given twice; neither may add a vertex
    // to the hull.
    hull.AddPolygon({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 0),
                     Vector3f(1, 1, 0), Vector3f(0, 1, 0)});
    hull.CauculateConvexHull();
    expectPoints(std::vector<Vector3f>(hull.mPoints.begin(), hull.mPoints.end()),
                 {Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 0)});
    EXPECT_FLOAT_EQ(hull.XLength(), 1.0f);
    // The last vertex with x = 0 is (0, 0) and the last with x = 1 is (1, 1), hence the diagonal
    // and not the side.
    EXPECT_FLOAT_EQ(hull.MaxLength(), gSqrt(2.0f)); // from the last leftmost to the last rightmost vertex
}

TEST(ConvexHullTest, AddPolygonOnlyFillsAnEmptyHull)
{
    ConvexHull hull;
    EXPECT_TRUE(hull.AddPolygon(square(0, 0, 1)));
    // The refused polygon must leave the hull untouched: still four points, and a centre at x = 0
    // instead of 5.
    EXPECT_FALSE(hull.AddPolygon(square(5, 5, 1)));
    EXPECT_EQ(hull.mPoints.size(), 4u);
    EXPECT_FLOAT_EQ(hull.Center().x(), 0.0f);
}

TEST(ConvexHullTest, SegmentTests)
{
    ConvexHullManager manager;
    // The squares cover y from 0.5 to 1.5 and from -1.5 to -0.5, which leaves a gap one metre high
    // around the x axis.
    manager.AddArea(square(0, 1, 0.5f));
    manager.AddArea(square(0, -1, 0.5f));
    // Between the two squares without touching either.
    EXPECT_FALSE(manager.IsSegmentCross(Vector3f(-2, 0, 0), Vector3f(2, 0, 0)));
    // Ending exactly at a vertex from outside.
    EXPECT_FALSE(manager.IsSegmentCross(Vector3f(-2, 0, 0), Vector3f(-0.5f, 0.5f, 0)));
    // Through the upper square only.
    std::set<ConvexHull*> crossed;
    EXPECT_TRUE(manager.IsSegmentCross(Vector3f(-2, 1, 0), Vector3f(2, 1, 0), crossed));
    ASSERT_EQ(crossed.size(), 1u);
    // The set holds pointers to the manager's own hulls, so identity is compared here, and the
    // pointers are good only as long as the manager keeps those hulls.
    EXPECT_EQ(*crossed.begin(), manager.mHulls.front().get());
    // Through both.
    crossed.clear();
    EXPECT_TRUE(manager.IsSegmentCross(Vector3f(0, -3, 0), Vector3f(0, 3, 0), crossed));
    EXPECT_EQ(crossed.size(), 2u);
}

TEST(ConvexHullTest, DegenerateHullsEndTheCalipers)
{
    ConvexHull point;
    ConvexHull other;
    // A single point has no edge to turn along, so the calipers must still stop and give the plain
    // point distance, here the 3-4-5 triangle.
    point.AddPolygon({Vector3f(0, 0, 0)});
    other.AddPolygon({Vector3f(3, 4, 0)});
    EXPECT_NEAR(ConvexHullManager::DistTowConvexHulls(point, other), 5.0f, 1e-4f);
}
