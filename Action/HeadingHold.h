#ifndef ACTION_HEADINGHOLD_H
#define ACTION_HEADINGHOLD_H

// Keeps the heading while the walk is asked to go straight. The gyro's yaw
// rate is integrated into a heading; when the requested turn becomes zero the
// heading of that moment is held, and the turn per step is set against the
// error, proportionally and limited. Any requested turn lets go of the hold.
class HeadingHold
{
public:
    HeadingHold();

    // Forgets the heading and the hold (the walk starts afresh).
    void Reset();
    // One cycle: `yawRate` the gyro's turn rate about the vertical, degrees
    // per second counter-clockwise; `seconds` since the last cycle. Returns
    // the turn per step to walk with, degrees: `rotation` itself, or while
    // `rotation` is zero the correction gain * error limited to +-limit.
    double Correct(double rotation, float yawRate, float seconds, float gain, float limit);

    float mHeading; // integrated since Reset, degrees
    float mHeld;    // heading being held, degrees
    bool mHolding;
};

#endif
