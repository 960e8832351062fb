#ifndef ACTION_GAITPARAMETERS_H
#define ACTION_GAITPARAMETERS_H

#include <string>

class XMLParser;

// The constants that shape the walk: step timing, the gain the legs are
// driven with, the hip and swing-foot curves of the trajectory, the posture,
// how a request maps onto the step, how firmly the heading is held while
// walking straight, which requests the walk takes and how fast they may
// change, and how it answers the torso's tilt. The values after construction
// are the first gait of this player (the "Default" set of the configuration),
// in which shaping and balance feedback are off; other sets are read from
// /Vorant/WalkingEngine/<set>/, and /Vorant/WalkingEngine/GaitSet/Type<N>
// chooses the set of each robot type.
class GaitParameters
{
public:
    // Where the step period and the walking gain of the "Default" set are
    // read: per role, as before there were sets.
    static const char* const DEFAULT_SET;

    GaitParameters();

    // Reads set `set` (letters, digits and '_' only). The "Default" set takes
    // its step period and gain from the Golie or OtherPlayer keys. A set
    // with a Base key is that set with the values it gives itself. False,
    // with `error` saying which value is wrong, when a value is not a finite
    // number inside its range or the timing of a step does not add up; this
    // object is then unchanged. A missing key ends the process like every
    // other missing configuration value.
    bool Read(XMLParser& parser, const std::string& set, bool goalie, std::string& error);

    float mTc;                 // period of one step, seconds
    float mWalkingSlowGain;    // time constant the leg angle errors are divided by, seconds
    float mDoubleSupportRatio; // double-support time / Tc
    float mHighestAnkleRatio;  // time of the swing ankle's highest point / Tc
    float mHipStartRatio;      // hip ahead of the rear ankle as double support starts / forward step
    float mHipEndRatio;        // hip behind the front ankle as double support ends / forward step
    float mHipHeight;          // hip height of the pattern, metres
    float mAnkleLift;          // highest swing-ankle height, metres
    float mTorsoPitch;         // torso pitch, degrees (negative leans forward)
    float mFootOffset;         // half the lateral distance between the ankles, metres
    float mForwardScale;       // step length per metre of forward request
    float mLateralScale;       // step width per metre of lateral request
    float mTurnScale;          // turn per degree of requested rotation
    float mTurnSpread;         // 0: the support foot takes a step's whole turn; 1: both feet turn on through it
    float mHeadingGain;        // rotation per step per degree of heading error while walking straight
    float mHeadingLimit;       // largest heading correction per step, degrees
    float mStopStep;           // longest step, metres, the walk stops or stands from at once; from
                               // longer ones it first slows down at the rate the request is smoothed

    // The largest request the gait keeps its balance with, metres and
    // degrees per step: a request outside the ellipsoid through them is
    // scaled back onto it. 0 in any of them: no limit.
    float mMaxForward;
    float mMaxBackward;
    float mMaxLateral;
    float mMaxTurn;
    // The largest change of the request from one step to the next (metres,
    // degrees). 0: not limited.
    float mForwardChange;
    float mLateralChange;
    float mTurnChange;
    // Balance feedback: degrees added to the ankle pitch, ankle roll and hip
    // roll of both legs per degree per second the torso tilts forward or to
    // the right; and metres added to the next step per degree the torso
    // leans off its average (forward, to the right). 0: none.
    float mAnklePitchGain;
    float mAnkleRollGain;
    float mHipRollGain;
    float mStepPitchGain;
    float mStepRollGain;
    // Beyond this tilt from upright (degrees) a fall is near: the walk stops
    // stepping and lowers the hip to mGuardHipHeight until the torso is back
    // within half of it. 0: never.
    float mGuardTilt;
    float mGuardHipHeight;
    // The soles say a fall is near as well: the torso leans more than
    // mGuardLean degrees beyond its average towards the edge the loaded
    // soles press at (beyond mSoleEdge of half the sole), and the walk does
    // not step that way; the guard then stops and crouches as beyond
    // mGuardTilt. 0: only the tilt counts (a mGuardTilt of 0 keeps the
    // guard off altogether).
    float mGuardLean;
    float mSoleEdge;

private:
    // Reads the values of `set`, and first those of its base, `depth` sets
    // down from the one asked for; the timing is not checked yet.
    bool readSet(XMLParser& parser, const std::string& set, bool goalie, int depth, std::string& error);
    bool consistent(std::string& error) const;
};

#endif
