#ifndef ACTION_HEADINGHOLD_H
#define ACTION_HEADINGHOLD_H

#include "Math/Matrix.h"
#include "Math/Vector3f.h"

// Keeps the heading while the walk is asked to go straight. The gyro's
// rates are integrated into the torso's orientation (all three axes: while
// the torso rocks through a step, its own vertical axis is not the world's);
// the heading is the yaw of its forward axis, averaged over a gait cycle so
// that the swaying within the steps cancels out. When the requested turn
// becomes zero the heading of that moment is held, and the turn per step is
// set against the error, proportionally and limited. Any requested turn lets
// go of the hold.
class HeadingHold
{
public:
    // Longest averaging window, cycles.
    static const int MAX_WINDOW = 64;

    HeadingHold();

    // Forgets orientation, heading and hold (the walk starts afresh); the
    // heading is averaged over the last `window` cycles from now on.
    void Reset(int window);
    // One cycle: `gyro` the torso's turn rates about its own axes (x right,
    // y forward, z up), degrees per second; `seconds` since the last cycle.
    // Returns the turn per step to walk with, degrees: `rotation` itself,
    // or while `rotation` is zero the correction gain * error limited to
    // +-limit.
    double Correct(double rotation, const Vector3f& gyro, float seconds, float gain, float limit);
    // Heading averaged over the window, degrees counter-clockwise since Reset (not wrapped).
    float AverageHeading() const;

    Matrix mOrientation; // torso now, in the torso frame at Reset
    float mHeading;      // yaw of the torso's forward axis, degrees, not wrapped
    float mHeld;         // averaged heading being held, degrees
    bool mHolding;

private:
    void integrate(const Vector3f& gyro, float seconds);
    void remember(float heading);

    float mRecent[MAX_WINDOW];
    int mWindow;
    int mCount;
    int mNext;
};

#endif
