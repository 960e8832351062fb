#ifndef ACTION_FIXEDKICKSET_H
#define ACTION_FIXEDKICKSET_H

#include "Action/KeyFrame.h"
#include "Action/KickJointRows.h"

#include <string>

class XMLParser;

// The fixed kick's five key frames: the cycles each is played and, per arm
// and leg joint, the target angle (degrees) and the gain (per second; 0
// holds the joint) of the servo toward it. The values after construction
// are the first fixed kick of this player (the "Default" set of the
// configuration); other sets are read from /Vorant/KickEngine/FixedKick/<set>/:
// a row "Cycles" and, per joint named by its effector, a row under
// "Targets" and one under "Gains", with a number per frame.
class FixedKickSet
{
public:
    static const int FRAMES = 5;

    FixedKickSet();

    // Reads set `set` (letters, digits and '_' only). False, with `error`
    // saying which value is wrong, when a row does not hold a finite number
    // inside its range per frame; this object is then unchanged.
    bool Read(XMLParser& parser, const std::string& set, std::string& error);

    int mCycles[FRAMES];
    // By joint (id KICK_FIRST_JOINT + i at i) and frame.
    ServoGoal mGoals[KICK_JOINTS][FRAMES];
};

#endif
