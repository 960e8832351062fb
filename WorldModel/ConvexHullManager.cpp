/*
 * Collects one polygon per obstacle, joins those that lie close together and tests straight paths
 * against the result. Areas are added first; MergeConvexHull then compares the hulls pairwise, a
 * cheap box test before the exact distance, and copies the vertices to the output. The hull
 * objects move between the active and the spare list instead of being destroyed, so clearing and
 * refilling reuse them. The path tests read the active hulls directly, not the copied output.
 */
#include "WorldModel/ConvexHullManager.h"

#include "RobotModel/Geometry.h"
#include "Utilities/Logger.h"

namespace
{
// Counter-clockwise turn from direction `fromDeg` to the edge a->b, in [0, 360).
float edgeTurnDeg(const Vector3f& a, const Vector3f& b, float fromDeg)
{
    float turn = gNormalizeDeg((b - a).xy().GetAngleDeg() - fromDeg);
    if (turn < 0.0f)
        turn += 360.0f;
    return turn;
}

// Gap between the bounding boxes along x or y; a lower bound of the distance.
float boxGap(const ConvexHull& h1, const ConvexHull& h2)
{
    // An overlap along an axis makes its gap negative. With x ranges 0 to 1 and 1.5 to 2, gapX is
    // 0.5, so the hulls are at least 0.5 apart.
    const float gapX = gMax(h2.mMinX->x() - h1.mMaxX->x(), h1.mMinX->x() - h2.mMaxX->x());
    const float gapY = gMax(h2.mMinY->y() - h1.mMaxY->y(), h1.mMinY->y() - h2.mMaxY->y());
    return gMax(gapX, gapY);
}

bool boxesOverlap(const ConvexHull& h1, const ConvexHull& h2)
{
    return h1.mMinX->x() < h2.mMaxX->x() && h2.mMinX->x() < h1.mMaxX->x() && h2.mMinY->y() < h1.mMaxY->y()
           && h1.mMinY->y() < h2.mMaxY->y();
}
}

void ConvexHullManager::AddArea(const std::vector<Vector3f>& polygon)
{
    if (mSpareHulls.empty())
        mHulls.push_back(std::make_unique<ConvexHull>());
    else
        mHulls.splice(mHulls.end(), mSpareHulls, mSpareHulls.begin());
    mHulls.back()->Reset(polygon);
}

// The output keeps its old vertices until CauculateOutPut runs again.
void ConvexHullManager::Clear()
{
    mSpareHulls.splice(mSpareHulls.end(), mHulls);
}

void ConvexHullManager::MergeConvexHull()
{
    for (auto hull = mHulls.begin(); hull != mHulls.end(); ++hull)
    {
        auto other = std::next(hull);
        while (other != mHulls.end())
        {
            // Boxes that far apart cannot hold hulls closer than that.
            const bool bothFilled = !(*hull)->mPoints.empty() && !(*other)->mPoints.empty();
            // The order matters: boxGap reads the extreme iterators, which are end() for an empty
            // hull, and the costlier distance runs only for pairs whose boxes are near.
            if (bothFilled && boxGap(**hull, **other) < MERGE_DISTANCE
                && DistTowConvexHulls(**hull, **other) < MERGE_DISTANCE)
            {
                (*hull)->AddConvexHull(**other);
                // Step on before the splice: afterwards the node belongs to the spare list, and
                // incrementing its iterator would walk that list.
                const auto merged = other++;
                mSpareHulls.splice(mSpareHulls.end(), mHulls, merged);
            }
            else
                ++other;
        }
    }
    CauculateOutPut();
}

void ConvexHullManager::CauculateOutPut()
{
    mOutput.resize(mHulls.size());
    auto output = mOutput.begin();
    for (const auto& hull : mHulls)
        (output++)->assign(hull->mPoints.begin(), hull->mPoints.end());
}

ConvexHull::Iterator ConvexHullManager::GetNextIterator(ConvexHull::PointList& list, ConvexHull::Iterator position)
{
    ++position;
    return position == list.end() ? list.begin() : position;
}

float ConvexHullManager::DistTowConvexHulls(ConvexHull& h1, ConvexHull& h2)
{
    if (h1.mPoints.empty() || h2.mPoints.empty())
        return 9e23f;
    if (boxesOverlap(h1, h2))
        return 0.0f;

    // Rotating calipers: two parallel support lines, one on each hull,
    // turned together once around while the nearer edge decides each step.
    float best = 9e23f;
    // The lowest point of one hull and the highest of the other have support lines at 0 and 180
    // degrees, so the two lines start out opposed.
    ConvexHull::Iterator p = h1.mMinY;
    ConvexHull::Iterator q = h2.mMaxY;
    ConvexHull::Iterator pNext = GetNextIterator(h1.mPoints, p);
    ConvexHull::Iterator qNext = GetNextIterator(h2.mPoints, q);
    float caliper1 = 0.0f;
    float caliper2 = 180.0f;
    float total = 0.0f;
    // A full turn takes one step per vertex; degenerate hulls (repeated
    // points, a single point) would otherwise turn by nothing for ever.
    std::size_t steps = 2 * (h1.mPoints.size() + h2.mPoints.size()) + 2;
    while (total <= 360.0f && steps-- > 0)
    {
        const float t1 = edgeTurnDeg(*p, *pNext, caliper1);
        const float t2 = edgeTurnDeg(*q, *qNext, caliper2);
        float turn;
        // Equal turns mean parallel edges, so whole edges are compared and both hulls advance. Two
        // unit squares with left edges at x 0 and 3 both turn by 90 first, and their facing edges
        // at x 1 and 3 give 2.
        if (gAbs(t1 - t2) < 1e-6f)
        {
            best = gMin(best, DisPallSeg(*p, *pNext, *q, *qNext));
            p = pNext;
            pNext = GetNextIterator(h1.mPoints, p);
            q = qNext;
            qNext = GetNextIterator(h2.mPoints, q);
            turn = gMax(t1, t2);
        }
        else if (t2 <= t1)
        {
            best = gMin(best, DisPointToSeg(*p, *q, *qNext));
            q = qNext;
            qNext = GetNextIterator(h2.mPoints, q);
            turn = t2;
        }
        else
        {
            best = gMin(best, DisPointToSeg(*q, *p, *pNext));
            p = pNext;
            pNext = GetNextIterator(h1.mPoints, p);
            turn = t1;
        }
        // Both lines turn by the same amount, even when just one hull advanced, which keeps them
        // 180 degrees apart.
        total += turn;
        caliper1 += turn;
        caliper2 += turn;
    }
    return best;
}

// The edges include the closing one from the last vertex to the first. A segment lying wholly
// inside the hull meets no edge and gives false.
bool ConvexHullManager::CrossesEdge(ConvexHull& hull, const Vector3f& a, const Vector3f& b)
{
    ConvexHull::PointList& points = hull.mPoints;
    for (auto it = points.begin(); it != points.end(); ++it)
        if (SegmentCross(a, b, *it, *GetNextIterator(points, it)))
            return true;
    return false;
}

bool ConvexHullManager::IsSegmentCross(Vector3f a, Vector3f b)
{
    Logger()["ActionLog"] << "****************************IsSegmentCross Test******************************"
                          << std::endl;
    for (const auto& hull : mHulls)
        if (CrossesEdge(*hull, a, b))
            return true;
    return false;
}

bool ConvexHullManager::IsSegmentCross(Vector3f a, Vector3f b, std::set<ConvexHull*>& crossed)
{
    Logger()["ActionLog"] << "****************************IsSegmentCross Test******************************"
                          << std::endl;
    bool found = false;
    for (const auto& hull : mHulls)
        if (CrossesEdge(*hull, a, b))
        {
            // The set is not emptied first, so it also keeps what the caller had in it. The
            // pointers do not own the hulls, and a later AddArea may refill the same object with
            // another polygon.
            crossed.insert(hull.get());
            found = true;
        }
    return found;
}
