#ifndef BEHAVIORCONTROL_WAYPOINT_H
#define BEHAVIORCONTROL_WAYPOINT_H

#include "Math/Vector2f.h"
#include <vector>

// A node of the path-planning tree: a point on a possible path, linked to
// the node it is reached from. The tree's owner deletes the nodes.
class WayPoint
{
public:
    enum WayPointType
    {
        WPT_PLAIN = 0,
        // A tangent point taken from the node's own position.
        WPT_TANGENT = 1,
        WPT_DESTINATION = 2
    };

    WayPoint(const Vector2f& pos, WayPointType type) : mPos(pos), mType(type) {}

    const Vector2f& pos() const { return mPos; }
    WayPointType type() const { return mType; }
    WayPoint* parent() const { return mParent; }
    const std::vector<WayPoint*>& children() const { return mChildren; }
    bool valid() const { return mValid; }

    void addChild(WayPoint* child)
    {
        mChildren.push_back(child);
        child->mParent = this;
    }

private:
    bool mValid = true;
    Vector2f mPos;
    WayPointType mType;
    WayPoint* mParent = nullptr;
    std::vector<WayPoint*> mChildren;
};

#endif
