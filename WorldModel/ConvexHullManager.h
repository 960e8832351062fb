#ifndef WORLDMODEL_CONVEXHULLMANAGER_H
#define WORLDMODEL_CONVEXHULLMANAGER_H

#include "WorldModel/ConvexHull.h"
#include <list>
#include <memory>
#include <set>
#include <vector>

// The obstacle hulls of one cycle: one polygon per object, merged where
// objects come closer than MERGE_DISTANCE, and the straight-walk tests
// against them.
class ConvexHullManager
{
public:
    static constexpr float MERGE_DISTANCE = 0.2f;

    ConvexHullManager() = default;
    ConvexHullManager(const ConvexHullManager&) = delete;
    ConvexHullManager& operator=(const ConvexHullManager&) = delete;

    // Appends the polygon (convex, counter-clockwise) as a hull of its own.
    void AddArea(const std::vector<Vector3f>& polygon);
    void Clear();
    // Merges hulls closer than MERGE_DISTANCE, then rebuilds the output.
    void MergeConvexHull();
    void CauculateOutPut();
    // The vertex lists of the hulls as of the last merge.
    const std::vector<std::vector<Vector3f>>& GetConvexHull() const { return mOutput; }
    std::size_t size() const { return mHulls.size(); }

    // Planar distance between two hulls; 0 when their bounding boxes overlap.
    static float DistTowConvexHulls(ConvexHull& first, ConvexHull& second);
    // Whether the segment a-b crosses an edge of any hull.
    bool IsSegmentCross(Vector3f a, Vector3f b);
    // The same, collecting every hull with a crossed edge into `crossed`.
    bool IsSegmentCross(Vector3f a, Vector3f b, std::set<ConvexHull*>& crossed);
    // The vertex after `position`, wrapping from the last to the first.
    static ConvexHull::Iterator GetNextIterator(ConvexHull::PointList& list, ConvexHull::Iterator position);

    std::list<std::unique_ptr<ConvexHull>> mHulls;
    std::vector<std::vector<Vector3f>> mOutput;

private:
    // Hulls of earlier cycles and merged ones, kept with their points so
    // that the next cycle's hulls reuse their memory.
    std::list<std::unique_ptr<ConvexHull>> mSpareHulls;

    static bool CrossesEdge(ConvexHull& hull, const Vector3f& a, const Vector3f& b);
};

#endif
