/*
 * Maps a player's uniform number and limb to one flat object number, and turns an object number
 * back into its text name by undoing that arithmetic.
 */
#include "WorldModel/VisionObject.h"

namespace
{
const char* const LANDMARK_AND_BALL_NAMES[] = {"F1L", "F1R", "F2L", "F2R", "G1L", "G1R", "G2L", "G2R", "B"};
const char* const LIMB_NAMES[LIMB_COUNT] = {"HEAD", "LEFTARM", "RIGHTARM", "LEFTFOOT", "RIGHTFOOT"};

VisionObject playerObject(int base, int unum, VisionLimb limb)
{
    // Uniform numbers start at 1: teammate 10's LEFTARM is 9 + 5 * 9 + 1 = 55.
    return static_cast<VisionObject>(base + LIMB_COUNT * (unum - 1) + limb);
}
}

VisionObject teammateObject(int unum, VisionLimb limb)
{
    return playerObject(TEAMMATE1HEAD, unum, limb);
}

VisionObject opponentObject(int unum, VisionLimb limb)
{
    return playerObject(OPPONENT1HEAD, unum, limb);
}

bool isVisionObject(int value)
{
    return value >= 0 && value < VISION_OBJECT_COUNT;
}

std::string visionObjectName(VisionObject object)
{
    if (!isVisionObject(object))
        return std::string();
    if (object < TEAMMATE1HEAD)
        return LANDMARK_AND_BALL_NAMES[object];
    const bool teammate = object < OPPONENT1HEAD;
    const int offset = object - (teammate ? TEAMMATE1HEAD : OPPONENT1HEAD);
    // Object 55 has offset 46, so the number is 46 / 5 + 1 = 10 and the limb 46 % 5 = 1.
    return std::string(teammate ? "TEAMMATE" : "OPPONENT") + std::to_string(offset / LIMB_COUNT + 1)
           + LIMB_NAMES[offset % LIMB_COUNT];
}
