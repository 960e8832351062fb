#ifndef ACTION_KEYFRAMEKICKSET_H
#define ACTION_KEYFRAMEKICKSET_H

#include "Action/KickJointRows.h"

#include <string>
#include <vector>

class XMLParser;

// One key frame: how many cycles it is played, the angle, degrees, each
// joint is driven toward meanwhile (joint KICK_FIRST_JOINT + i at i), and
// the gain, per second, the joints' angle errors are multiplied by: low
// for a slow shift of the weight, high for a swing as fast as the server
// lets the joints turn.
struct KickKeyFrame
{
    int cycles;
    float gain;
    float targets[KICK_JOINTS];
};

// A kick with the left foot as key frames played one after the other, and
// where the ball must lie for it. The values after construction are the
// hand-made first long kick of this player (the "Default" set of the
// configuration); other sets are read from /Vorant/KickEngine/LongKick/<set>/:
// rows "Cycles" and "Gain" with a number per frame, a row per joint, named
// by its effector ("lae1" ... "rle6"), with an angle per frame, and "Ball"
// with mBallAhead and mBallInward.
class KeyFrameKickSet
{
public:
    static const char* const DEFAULT_SET;

    KeyFrameKickSet();

    // Reads set `set` (letters, digits and '_' only). False, with `error`
    // saying which value is wrong, when a row does not hold one finite
    // number inside its range per frame; this object is then unchanged. A
    // missing key ends the process like every other missing configuration
    // value.
    bool Read(XMLParser& parser, const std::string& set, std::string& error);

    // Cycles from the first frame's start to the last frame's end.
    int TotalCycles() const;

    std::vector<KickKeyFrame> mFrames;
    // Where the ball must lie as the kick begins, metres: its nearest point
    // this far ahead of the kicking foot's front edge, its centre this far
    // from the foot's middle toward the other foot (negative: outward).
    float mBallAhead;
    float mBallInward;
};

#endif
