#ifndef BEHAVIORCONTROL_LONGKICKAIM_H
#define BEHAVIORCONTROL_LONGKICKAIM_H

#include "BehaviorControl/KickingSpot.h"

class XMLParser;

// How the forward shoots with the long kick: whether the kick engine plays
// it (/Vorant/KickEngine/LongKick/Enabled), where the ball must lie in
// front of the kicking foot (the Ball row of the set of the own robot
// type) and how far off that, and off the aim, the robot may stand and
// still kick (/Vorant/Shooting: metres, degrees; the ahead window is the
// robot type's, the sets differ most in it).
struct LongKickAim
{
    bool enabled = false;
    BallAtFoot wanted;
    BallAtFoot tolerance;
    float headingTolerance = 0.0f;
    // Cycles the robot stands still before it kicks, and the kick plays.
    int stillCycles = 0;
    int kickCycles = 0;
    // Walking to the place, the robot faces the way it walks at most this
    // far off the aim (degrees; 180: wholly the way).
    float faceWayMost = 180.0f;

    // As the configuration has it for NAO body type `robotType`.
    static LongKickAim FromConfiguration(XMLParser& parser, int robotType);
};

#endif
