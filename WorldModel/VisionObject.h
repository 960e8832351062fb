#ifndef WORLDMODEL_VISIONOBJECT_H
#define WORLDMODEL_VISIONOBJECT_H

#include <string>

// Everything the camera can report: the eight landmarks, the ball and the
// five body parts of every teammate and opponent. Player objects are laid out
// as base + 5 * (uniform number - 1) + limb.
enum VisionObject
{
    VO_UNKNOWN = -1, // a name outside the table; never stored
    F1L = 0,
    F1R,
    F2L,
    F2R,
    G1L,
    G1R,
    G2L,
    G2R,
    B,
    TEAMMATE1HEAD = 9,
    OPPONENT1HEAD = 64,
    VISION_OBJECT_COUNT = 119
};

// Body part of a seen player, the offset within its five objects.
enum VisionLimb
{
    HEAD = 0,
    LEFTARM,
    RIGHTARM,
    LEFTFOOT,
    RIGHTFOOT,
    LIMB_COUNT
};

const int PLAYERS_PER_TEAM = 11;

VisionObject teammateObject(int unum, VisionLimb limb);
VisionObject opponentObject(int unum, VisionLimb limb);
bool isVisionObject(int value);
// The object's key in the world model's name table, e.g. "TEAMMATE10LEFTARM".
std::string visionObjectName(VisionObject object);

#endif
