/*
 * Keeps a list of points together with iterators to its extreme vertices and the mean of its
 * points, and wraps a loose point set into a counter-clockwise polygon. The methods here that
 * change the list finish with Update, because the extreme iterators point into that list. Merging
 * appends the other hull's points, lets Update find the lowest one and starts the wrap there.
 */
#include "WorldModel/ConvexHull.h"

#include "RobotModel/Geometry.h"

namespace
{
// Turn from direction `fromDeg` to `toDeg`, counter-clockwise, in [0, 360).
float turnDeg(float toDeg, float fromDeg)
{
    float turn = gNormalizeDeg(toDeg - fromDeg);
    if (turn < 0.0f)
        turn += 360.0f;
    return turn;
}

float directionDeg(const Vector3f& from, const Vector3f& to)
{
    return (to - from).xy().GetAngleDeg();
}

bool samePlace(const Vector3f& a, const Vector3f& b)
{
    return a.x() == b.x() && a.y() == b.y();
}
}

ConvexHull::ConvexHull()
{
    Update();
}

// The extreme iterators must refer to this object's own list, so they are recomputed instead of
// copied.
ConvexHull::ConvexHull(const ConvexHull& other) : mPoints(other.mPoints)
{
    Update();
}

ConvexHull& ConvexHull::operator=(const ConvexHull& other)
{
    mPoints = other.mPoints;
    Update();
    return *this;
}

bool ConvexHull::AddPolygon(const std::vector<Vector3f>& polygon)
{
    if (!mPoints.empty())
        return false;
    Reset(polygon);
    return true;
}

void ConvexHull::Reset(const std::vector<Vector3f>& polygon)
{
    mPoints.assign(polygon.begin(), polygon.end());
    Update();
}

void ConvexHull::AddConvexHull(ConvexHull& other)
{
    mPoints.insert(mPoints.end(), other.mPoints.begin(), other.mPoints.end());
    Update();
    CauculateConvexHull();
}

void ConvexHull::Update()
{
    mMaxX = mMinX = mMaxY = mMinY = mPoints.end();
    mCenter = Vector3f();
    if (mPoints.empty())
        return;
    mMaxX = mMinX = mMaxY = mMinY = mPoints.begin();
    for (Iterator it = mPoints.begin(); it != mPoints.end(); ++it)
    {
        if (it->x() >= mMaxX->x())
            mMaxX = it;
        if (it->x() <= mMinX->x())
            mMinX = it;
        if (it->y() >= mMaxY->y())
            mMaxY = it;
        if (it->y() <= mMinY->y())
            mMinY = it;
        mCenter += *it;
    }
    mCenter /= static_cast<float>(mPoints.size());
}

// One gift-wrapping step: picks the point that needs the smallest left turn from angleDeg, or
// end() when none turns by less than 180 degrees. From (0, 0) at angle 0, (2, 0) turns by 0 and
// (1, 1) by 45, so (2, 0) wins.
ConvexHull::Iterator ConvexHull::FindNextPoint(Iterator from, float angleDeg)
{
    Iterator best = mPoints.end();
    float bestTurn = 180.0f;
    for (Iterator it = mPoints.begin(); it != mPoints.end(); ++it)
    {
        // A copy of `from` has no direction and would end the wrap early.
        if (it == from || samePlace(*it, *from))
            continue;
        const float turn = turnDeg(directionDeg(*from, *it), angleDeg);
        if (turn < bestTurn)
        {
            bestTurn = turn;
            best = it;
        }
    }
    return best;
}

void ConvexHull::CauculateConvexHull()
{
    if (mPoints.size() < 2)
        return;
    const Iterator start = mMinY;
    const Vector3f startPoint = *start;
    PointList hull{startPoint};
    Iterator prev = start;
    Iterator next = FindNextPoint(prev, 0.0f);
    // Every step removes one point, so this bounds the wrap even for
    // degenerate input (all points on one line).
    std::size_t steps = mPoints.size();
    while (next != mPoints.end() && !samePlace(*next, startPoint) && steps-- > 0)
    {
        const float angle = directionDeg(*prev, *next);
        hull.push_back(*next);
        // The start point stays in the list so that the wrap can come back to it and stop. Erasing
        // another list node leaves `next` valid.
        if (prev != start)
            mPoints.erase(prev);
        prev = next;
        next = FindNextPoint(prev, angle);
    }
    mPoints = hull;
    Update();
}

float ConvexHull::XLength() const
{
    return mPoints.empty() ? 0.0f : mMaxX->x() - mMinX->x();
}

float ConvexHull::YLength() const
{
    return mPoints.empty() ? 0.0f : mMaxY->y() - mMinY->y();
}

// Measures between extreme vertices, not along the axes: for the corners (0, 0), (2, 0), (2, 1),
// (0, 1) the y extremes are (0, 1) and (2, 0), giving about 2.24 although XLength is 2.
float ConvexHull::MaxLength() const
{
    if (mPoints.empty())
        return 0.0f;
    return gMax(PlanarDistance(*mMaxX, *mMinX), PlanarDistance(*mMaxY, *mMinY));
}
