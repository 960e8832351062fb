/*
 * Searches a way round circular obstacles by growing a tree of way points from the start.
 * startTest() takes nodes from a first-in, first-out queue; tryPath() either links a node straight
 * to the destination or branches to both sides of the nearest blocking obstacle and hands back the
 * branch ends for further search. The shortest finished branch is then read back through the
 * parent links into mFinalWayPoints. The tree is owned by mCreated; the queue and mDestinations
 * just point into it.
 */
#include "BehaviorControl/PathPlanningTest.h"

#include "Utilities/Logger.h"
#include <cmath>

namespace
{
LogStream& log()
{
    return Logger()["DebugLog"];
}

float cross(const Vector2f& a, const Vector2f& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

Vector2f rotatedDeg(const Vector2f& v, float angleDeg)
{
    const float c = gCos(gDegToRad(angleDeg)), s = gSin(gDegToRad(angleDeg));
    return Vector2f(c * v.x() - s * v.y(), s * v.x() + c * v.y());
}

// Below this angle (rad) from the line of approach the robot would pass the
// obstacle too closely: the tree gets a point on the line before it.
const float APPROACH_ANGLE = 0.1f;
// The approach point lies at least this many radii before the obstacle.
const float APPROACH_RADII = 5.0f;
} // namespace

WayPoint* PathPlanningTest::newWayPoint(const Vector2f& pos, WayPoint::WayPointType type)
{
    mCreated.push_back(std::make_unique<WayPoint>(pos, type));
    return mCreated.back().get();
}

void PathPlanningTest::startTest(const Vector2f& start, const Vector2f& dest, const std::vector<DebugObstacle>& obstacles)
{
    log() << "PathPlanningTest::startTest" << std::endl;
    clearWayPoints();
    mQueue.push_back(newWayPoint(start, WayPoint::WPT_PLAIN));
    // A blocked node puts two more in the queue, so the tree can double with every round; the
    // limit on tryPath() calls ends the search. If no destination was reached by then,
    // mFinalWayPoints stays empty.
    for (int i = 0; i < MAX_EXPANSIONS && !mQueue.empty(); ++i)
    {
        WayPoint* node = mQueue.front();
        mQueue.pop_front();
        for (WayPoint* next : tryPath(node, dest, obstacles))
            mQueue.push_back(next);
    }
    if (WayPoint* best = chooseBestPath())
        saveResults(best);
}

std::vector<WayPoint*> PathPlanningTest::tryPath(WayPoint* wayPoint, const Vector2f& dest,
                                                 const std::vector<DebugObstacle>& obstacles)
{
    // A copy, because A may move on to the approach point below while wayPoint keeps its own
    // position.
    Vector2f A = wayPoint->pos();
    const Vector2f& B = dest;
    log() << "PathPlanningTest::tryPath" << std::endl;
    log() << "PathPlanningTest::startTest-->wayPointA=" << A << std::endl;
    log() << "PathPlanningTest::startTest-->wayPointB=" << B << std::endl;
    const Vector2f AB = B - A;
    const DebugObstacle* blocking = nullptr;
    float nearest = 999999.9f;
    float blockingDistance = 0.0f;
    for (const DebugObstacle& obstacle : obstacles)
    {
        // The cross product is twice the area of the triangle centre, A, B, so dividing by the
        // base AB gives its height: A (0, 0), B (10, 0) and a centre at (5, 1) give 10 / 10 = 1.
        // When A equals B both dot products are zero and nothing blocks.
        const Vector2f a = A - obstacle.pos(), b = B - obstacle.pos();
        // Distance of the centre from the line; its foot must lie between A and B.
        const float p = gAbs(cross(a, b)) / AB.Length();
        if (p < obstacle.radius() && a.Dot(AB) < 0.0f && b.Dot(AB) > 0.0f && a.Length() < nearest)
        {
            nearest = a.Length();
            blocking = &obstacle;
            blockingDistance = p;
        }
    }
    if (blocking == nullptr)
    {
        WayPoint* destination = newWayPoint(dest, WayPoint::WPT_DESTINATION);
        mDestinations.push_back(destination);
        wayPoint->addChild(destination);
        return {};
    }
    const Vector2f O = blocking->pos();
    const float r = blocking->radius();
    const float p = blockingDistance;
    const float along = gSqrt(gMax((O - A).SquareLength() - p * p, 0.0f));
    // With p 0.2, r 0.5 and along 5, the angle asks for about 2.0 and the radii for 2.5; the
    // larger wins and the approach point lies 2.5 along the line from A.
    const float approach = gMax(p / std::tan(APPROACH_ANGLE), APPROACH_RADII * r);
    WayPoint* from = wayPoint;
    if (approach < along)
    {
        WayPoint* approachPoint = newWayPoint(A + AB.Normalized() * (along - approach), WayPoint::WPT_PLAIN);
        wayPoint->addChild(approachPoint);
        from = approachPoint;
        A = approachPoint->pos();
    }
    const float R = r + MARGIN;
    WayPoint* t1 = newWayPoint(getCircleTanPoint(O, R, A, +1), WayPoint::WPT_TANGENT);
    from->addChild(t1);
    log() << "PathPlanningTest::startTest-->wayPointA1=" << t1->pos() << std::endl;
    // Seen from B the sides swap, so -1 here matches +1 at A: centre (5, 0), R 3, A (0, 0) and B
    // (10, 0) give (3.2, 2.4) and (6.8, 2.4), both left of AB. The second pair passes on the
    // right.
    WayPoint* t2 = newWayPoint(getCircleTanPoint(O, R, B, -1), WayPoint::WPT_PLAIN);
    t1->addChild(t2);
    log() << "PathPlanningTest::startTest-->wayPointB2=" << t2->pos() << std::endl;
    WayPoint* t3 = newWayPoint(getCircleTanPoint(O, R, A, -1), WayPoint::WPT_TANGENT);
    from->addChild(t3);
    WayPoint* t4 = newWayPoint(getCircleTanPoint(O, R, B, +1), WayPoint::WPT_PLAIN);
    t3->addChild(t4);
    return {t2, t4};
}

Vector2f PathPlanningTest::getCircleTanPoint(const Vector2f& centre, float radius, const Vector2f& point, int side)
{
    const Vector2f v = centre - point;
    const float d = v.Length();
    const float t = gSqrt(gAbs(d * d - radius * radius));
    // From inside the circle, off its centre, there is no tangent; a right-angle turn and a walk
    // of t still end on the circle: radius 1 and d 0.6 give t 0.8, and 0.36 + 0.64 = 1.
    float theta = (d == 0.0f || d < radius) ? 90.0f : gRadToDeg(gArcSin(radius / d));
    if (side < 0)
        theta = -theta;
    const Vector2f tangent = point + rotatedDeg(v, theta).Normalized() * t;
    return (tangent - centre).Length() > 2.0f * radius ? centre : tangent;
}

WayPoint* PathPlanningTest::chooseBestPath() const
{
    WayPoint* best = nullptr;
    float shortest = 999999.9f;
    for (WayPoint* destination : mDestinations)
    {
        float length = 0.0f;
        for (const WayPoint* node = destination; node->parent() != nullptr; node = node->parent())
            length += (node->pos() - node->parent()->pos()).Length();
        if (length < shortest)
        {
            shortest = length;
            best = destination;
        }
    }
    return best;
}

// The path is stored destination first and start last, as the links lead from child to parent.
void PathPlanningTest::saveResults(WayPoint* end)
{
    mFinalWayPoints.clear();
    for (const WayPoint* node = end; node != nullptr; node = node->parent())
        mFinalWayPoints.push_back(node->pos());
    log() << "PathPlanningTest::saveResults-->mFinalWayPoints.size()=" << mFinalWayPoints.size() << std::endl;
}

void PathPlanningTest::clearWayPoints()
{
    // The queue and the destinations hold bare pointers into mCreated, so they are emptied before
    // it frees the way points.
    mQueue.clear();
    mDestinations.clear();
    mCreated.clear();
    // A plan that finds no way must not leave the previous one standing.
    mFinalWayPoints.clear();
}
