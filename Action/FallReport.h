#ifndef ACTION_FALLREPORT_H
#define ACTION_FALLREPORT_H

#include "Math/Vector3f.h"
#include "Module/ActionRequest.h"

#include <ostream>
#include <string>

// The line the player writes on its output when it notices that it has
// fallen, naming what it was doing before the fall:
//   fall, game time 12.34, while walk 0.100 0.000 6.0
// Seen from outside, next to the true poses of the server, it tells why
// robots fall.
//
// The fall is noticed as the behaviour notices it, by the low-pass filtered
// accelerometer: its vertical below 2 m/s^2 means lying. By then the
// behaviour already asks to get up, so the activity named is the one of
// HISTORY_CYCLES before the torso began to tip (the filtered vertical below
// that of a 45 degree tilt). One line per fall: the next fall counts only
// once the torso has been upright again.
class FallReport
{
public:
    // How far before the tipping the activity is taken, cycles (0.3 s).
    static const int HISTORY_CYCLES = 15;

    FallReport();

    // The activity as the line names it: "stand"; "walk" and "stop" with
    // the step (forward and sideways metres per step, sideways positive to
    // the right, turn degrees per step), "walk 0.100 0.000 6.0"; "kick" with
    // the kick type, "kick 1"; "special action" with its id, "special
    // action 4"; "getup".
    static std::string Describe(const ActionRequest& activity);

    // One cycle. `activity`: what the action control ran (actionID the
    // executed action, the walk request it walked with, the kick type and
    // special action asked for); `acceleration`: the accelerometer's
    // reading. Writes the line to `out` in the cycle the fall is noticed and
    // returns true then.
    bool Update(const ActionRequest& activity, const Vector3f& acceleration, float gameTime, std::ostream& out);

    Vector3f mFiltered;
    // Reported, and not upright since.
    bool mFallen;
    // Activity of HISTORY_CYCLES before the last upright cycle.
    ActionRequest mBeforeFall;

private:
    void remember(const ActionRequest& activity);
    const ActionRequest& oldest() const;

    ActionRequest mRecent[HISTORY_CYCLES];
    int mCount;
    int mNext;
};

#endif
