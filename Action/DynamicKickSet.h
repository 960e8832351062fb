#ifndef ACTION_DYNAMICKICKSET_H
#define ACTION_DYNAMICKICKSET_H

#include "Action/KeyFrame.h"
#include "Math/Matrix.h"

#include <string>

class XMLParser;

// A via-point value: constant + lateral*b + head*h + foot*f + spread*k +
// direction*d, with the ball quantities b (the ball's lateral position), h
// (its forward distance from the head), f (from the right foot), the kick
// direction d (degrees) and k = 1 - d/FullTurnDirection, which narrows the
// foot's sideways sweep as d grows. Written in the configuration as a sum
// of terms, each a number, a quantity's letter or a number followed by one:
// "h-0.16", "b-0.035k", "0.3333d", "-0.006".
struct ViaValue
{
    float constant;
    float lateral;
    float head;
    float foot;
    float spread;
    float direction;
};

// Reads `text` as a via-point value; false when it is not one (or holds a
// number that is not finite).
bool ParseViaValue(const std::string& text, ViaValue& value);

// What shapes the dynamic kicks: the via-points of the twelve curves of
// each sequence (kick with the left foot, with the right foot, pass, quick
// pass) and their times, the length of the phases, the time constants the
// legs follow the plan with, the arms, the legs while a right-foot kick
// prepares and the poses a pass ends in. The values after construction
// are the first dynamic kicks of this player (the "Default" set of the
// configuration); other sets are read from /Vorant/KickEngine/DynamicKick/<set>/.
class DynamicKickSet
{
public:
    static const int VIA_POINTS = 6;
    static const int CURVES = 12;
    static const int ARM_JOINTS = 8;
    static const int LEG_JOINTS = 12;

    enum SequenceId
    {
        SEQUENCE_LEFT,
        SEQUENCE_RIGHT,
        SEQUENCE_PASS,
        SEQUENCE_QUICK_PASS,
        SEQUENCES
    };

    struct Sequence
    {
        int standCycles;     // the stand phase (for the pass with its empty phase)
        float standSeconds;  // time constant the legs take the stand pose with
        // By curve (torso x, y, z, rotation about x, y, z; then the kicking
        // foot's) and via-point.
        ViaValue curves[CURVES][VIA_POINTS];
    };

    DynamicKickSet();

    // Reads set `set` (letters, digits and '_' only). False, with `error`
    // saying which value is wrong, when a value is not a finite number
    // inside its range or the timing does not add up; this object is then
    // unchanged.
    bool Read(XMLParser& parser, const std::string& set, std::string& error);

    float mViaTimes[VIA_POINTS];   // seconds into the swing, increasing
    int mPrepareCycles;            // the curves are planned in its last cycle
    int mSwingCycles;
    int mFastSwingCycle;           // from this cycle of the swing the legs follow faster
    float mSwingSeconds;           // time constant of both legs before it
    float mFastKickingLegSeconds;
    float mFastSupportLegSeconds;
    float mFinishSeconds;          // time constant toward the pass's end poses
    float mFullTurnDirection;      // degrees
    Vector3f mStandFoot;           // the right foot in the stand pose (the left one mirrored)
    // Arms (joints 4 to 11) while preparing and swinging.
    ServoGoal mArms[ARM_JOINTS][2];
    // Legs (joints 12 to 23) while a right-foot kick prepares.
    ServoGoal mRightKickLegs[LEG_JOINTS];
    Matrix mPassEndTorso;
    Matrix mPassEndLeftFoot;
    Matrix mPassEndRightFoot;
    Sequence mSequences[SEQUENCES];
};

#endif
