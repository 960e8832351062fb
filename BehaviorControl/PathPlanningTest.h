#ifndef BEHAVIORCONTROL_PATHPLANNINGTEST_H
#define BEHAVIORCONTROL_PATHPLANNINGTEST_H

#include "BehaviorControl/DebugObstacle.h"
#include "BehaviorControl/WayPoint.h"
#include <deque>
#include <memory>
#include <vector>

// Plans a path around circular obstacles by growing a tree: from each node
// the straight line to the destination is tried; the nearest obstacle in
// the way splits it into the two ways around, each passing the tangent
// points of the obstacle's circle (grown by a clearance margin). The
// shortest way that reaches the destination wins.
class PathPlanningTest
{
public:
    // Clearance kept around every obstacle (m).
    static constexpr float MARGIN = 0.1f;
    // Largest number of nodes expanded per plan.
    static constexpr int MAX_EXPANSIONS = 50;

    PathPlanningTest() = default;
    PathPlanningTest(const PathPlanningTest&) = delete;
    PathPlanningTest& operator=(const PathPlanningTest&) = delete;

    void startTest(const Vector2f& start, const Vector2f& dest, const std::vector<DebugObstacle>& obstacles);
    // Expands `wayPoint` towards `dest`; returns the new nodes to expand.
    std::vector<WayPoint*> tryPath(WayPoint* wayPoint, const Vector2f& dest,
                                   const std::vector<DebugObstacle>& obstacles);
    // The tangent point of the circle (centre, radius) seen from `point`:
    // left of the line towards the centre for side +1, right for -1.
    static Vector2f getCircleTanPoint(const Vector2f& centre, float radius, const Vector2f& point, int side);
    // The destination node of the shortest path, or null.
    WayPoint* chooseBestPath() const;
    void saveResults(WayPoint* end);
    void clearWayPoints();

    // The chosen path from the destination back to the start.
    const std::vector<Vector2f>& finalWayPoints() const { return mFinalWayPoints; }

private:
    WayPoint* newWayPoint(const Vector2f& pos, WayPoint::WayPointType type);

    std::deque<WayPoint*> mQueue;
    std::vector<WayPoint*> mDestinations;
    std::vector<std::unique_ptr<WayPoint>> mCreated;
    std::vector<Vector2f> mFinalWayPoints;
};

#endif
