/*
 * Turns a list of head positions into a path that getAngles samples one frame per call. init clips
 * the targets, settles the segment durations and stores cumulative frame numbers in pointFrames;
 * oldInit splits a total duration and hands over to init. Paths start at lastTilt and lastPan,
 * which the planner only reads, so the caller has to store the angles it commands there.
 */
#include "HeadControl/HeadPathPlanner.h"

#include "Math/MathFunctions.h"

const Range<float> HeadPathPlanner::TILT_RANGE(-45.0f, 45.0f);
const Range<float> HeadPathPlanner::PAN_RANGE(-120.0f, 120.0f);

Vector3f HeadPathPlanner::clipped(const Vector3f& point)
{
    return Vector3f(0.0f, TILT_RANGE.limit(point.y()), PAN_RANGE.limit(point.z()));
}

long HeadPathPlanner::minimumDuration(const Vector3f& from, const Vector3f& to) const
{
    // The speeds are divisors and must be set beforehand. The slower axis decides: 120 degrees of
    // pan at 1.5 degrees per ms need 80 ms.
    const float tiltTime = gAbs(to.y() - from.y()) / tiltSpeed;
    const float panTime = gAbs(to.z() - from.z()) / panSpeed;
    return static_cast<long>(gMax(tiltTime, panTime));
}

void HeadPathPlanner::init(const Vector3f* targets, const long* durations, int numberOfTargets, bool useMinimumSpeed)
{
    // Slot 0 of points holds the start, which leaves room for 19 targets; further ones are dropped
    // and a negative count becomes 0.
    const int n = gMax(0, gMin(numberOfTargets, MAX_POINTS - 1));
    long segment[MAX_POINTS - 1];
    for (int i = 0; i < n; ++i)
        segment[i] = durations[i];

    points[0] = clipped(Vector3f(0.0f, lastTilt, lastPan));
    // Angles outside the ranges cannot be where the head is: start at the
    // first target instead, in one frame.
    if (n > 0 && (points[0].y() != lastTilt || points[0].z() != lastPan))
    {
        points[0] = clipped(targets[0]);
        segment[0] = FRAME_MS;
    }
    currentPoint = 0;
    currentFrame = 0;
    numberOfPoints = n;

    long total = 0;
    pointFrames[0] = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        points[i + 1] = clipped(targets[i]);
        if (useMinimumSpeed)
            segment[i] = gMax(segment[i], minimumDuration(points[i], points[i + 1]));
        segment[i] = gMax(segment[i], static_cast<long>(FRAME_MS));
        total += segment[i];
        pointFrames[i + 1] = pointFrames[i] + static_cast<float>(segment[i] / FRAME_MS);
    }
    numberOfFrames = total / FRAME_MS;
}

void HeadPathPlanner::oldInit(const Vector3f* targets, int numberOfTargets, long totalDuration)
{
    if (numberOfTargets <= 0)
        return;
    long durations[MAX_POINTS - 1];
    const int n = gMin(numberOfTargets, MAX_POINTS - 1);
    durations[0] = n == 1 ? totalDuration : 0;
    // Four targets in 600 ms request 0, 150, 150 and 150 ms, which init raises where the speeds
    // need more.
    for (int i = 1; i < n; ++i)
        durations[i] = totalDuration / numberOfTargets;
    init(targets, durations, n, true);
}

bool HeadPathPlanner::getAngles(float& pan, float& tilt)
{
    Vector3f point;
    if (currentFrame < numberOfFrames)
    {
        ++currentFrame;
        while (pointFrames[currentPoint + 1] < currentFrame && currentPoint < numberOfPoints - 1
               && currentFrame < numberOfFrames)
            ++currentPoint;
        const float d = currentPoint < numberOfPoints ? pointFrames[currentPoint + 1] - pointFrames[currentPoint] : 0.0f;
        if (d == 0.0f)
            point = points[currentPoint];
        else
        {
            // r is the share of the segment still ahead: at frame 3 of a segment running from 0 to
            // 4 it is 0.25, so the new point already weighs 0.75.
            const float r = (pointFrames[currentPoint + 1] - currentFrame) / d;
            point = points[currentPoint] * r + points[currentPoint + 1] * (1.0f - r);
        }
    }
    else
        point = points[currentPoint + 1];
    pan = point.z();
    tilt = point.y();
    return isLastPathFinished();
}
