#ifndef HEADCONTROL_HEADPATHPLANNER_H
#define HEADCONTROL_HEADPATHPLANNER_H

#include "HeadControl/Range.h"
#include "Math/Vector3f.h"
#include <cstdint>

// Piecewise-linear head paths through up to 19 head positions, one point of
// the path per cycle (frame, 20 ms). A position is a Vector3f whose y is the
// tilt and z the pan, in degrees; x is ignored. Durations are milliseconds.
class HeadPathPlanner
{
public:
    static const int MAX_POINTS = 20;
    static const int FRAME_MS = 20;

    // A path from the last commanded angles through `targets`; durations[i]
    // is the time of the segment leading to targets[i]. With useMinimumSpeed
    // a segment never takes less than the head speeds allow.
    void init(const Vector3f* targets, const long* durations, int numberOfTargets, bool useMinimumSpeed);
    // The same with one total duration: a single target takes all of it;
    // with more, the first segment takes its minimum time and every further
    // one total / n.
    void oldInit(const Vector3f* targets, int numberOfTargets, long totalDuration);
    // This cycle's point of the path; true once the path is finished.
    bool getAngles(float& pan, float& tilt);
    bool isLastPathFinished() const { return numberOfFrames <= currentFrame; }

    static const Range<float> TILT_RANGE;
    static const Range<float> PAN_RANGE;

    float lastTilt = 0.0f;
    float lastPan = 0.0f;
    // Degrees per millisecond.
    float tiltSpeed = 0.0f;
    float panSpeed = 0.0f;
    int64_t currentPoint = 0;
    int64_t currentFrame = 0;
    int64_t numberOfFrames = 0;
    int64_t numberOfPoints = 0;
    Vector3f points[MAX_POINTS];
    float pointFrames[MAX_POINTS] = {};

private:
    static Vector3f clipped(const Vector3f& point);
    // Shortest time (ms) the head needs between two positions.
    long minimumDuration(const Vector3f& from, const Vector3f& to) const;
};

#endif
