#ifndef WORLDMODEL_CONVEXHULL_H
#define WORLDMODEL_CONVEXHULL_H

#include "Math/Vector3f.h"
#include <list>
#include <vector>

// A planar convex polygon around obstacles on the field. Only x and y are
// used; z is carried along.
class ConvexHull
{
public:
    using PointList = std::list<Vector3f>;
    using Iterator = PointList::iterator;

    ConvexHull();
    ConvexHull(const ConvexHull& other);
    ConvexHull& operator=(const ConvexHull& other);

    // Fills an empty hull with `polygon` as it is (already convex and
    // counter-clockwise); false, adding nothing, when the hull has points.
    bool AddPolygon(const std::vector<Vector3f>& polygon);
    // Replaces the points by `polygon` (convex, counter-clockwise), reusing
    // the list's memory.
    void Reset(const std::vector<Vector3f>& polygon);
    // Grows this hull to the hull of both point sets.
    void AddConvexHull(ConvexHull& other);
    // Recomputes the extreme vertices and the centre.
    void Update();
    // Replaces the points by their convex hull, counter-clockwise from the
    // lowest point.
    void CauculateConvexHull();

    float XLength() const;
    float YLength() const;
    float MaxLength() const;
    const Vector3f& Center() const { return mCenter; }
    PointList& GetPointList() { return mPoints; }

    PointList mPoints;
    // Extreme vertices; among equal values the last in list order. They
    // are end() while the hull is empty.
    Iterator mMaxX;
    Iterator mMinX;
    Iterator mMaxY;
    Iterator mMinY;
    Vector3f mCenter;

private:
    Iterator FindNextPoint(Iterator from, float angleDeg);
};

#endif
