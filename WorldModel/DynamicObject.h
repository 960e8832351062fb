#ifndef WORLDMODEL_DYNAMICOBJECT_H
#define WORLDMODEL_DYNAMICOBJECT_H

#include "Math/Vector3f.h"
#include <queue>
#include <vector>

// A moving object on the field: position, validity, history and velocity
// estimate, and the obstacle polygon around it.
class DynamicObject
{
public:
    virtual ~DynamicObject() = default;

    bool isValid() const { return mIsValid; }
    void setIsValid(bool valid) { mIsValid = valid; }

    bool mIsValid = false;
    Vector3f mPos;
    Vector3f mHearPos;
    Vector3f mVel;
    int mUnseenCycles = 0;
    std::queue<Vector3f> mPosHistory;
    std::vector<Vector3f> mArea;

protected:
    void clearHistory() { mPosHistory = std::queue<Vector3f>(); }
    // Pushes mPos; once more than `capacity` entries are held, estimates the
    // velocity against the oldest one over `span` seconds and drops it.
    void recordPosition(std::size_t capacity, float span);
};

#endif
