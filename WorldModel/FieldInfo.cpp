/*
 * Loads the field's dimensions from the configuration, replaces values that later geometry could
 * not work with, and derives goal centres and landmark positions from them. The constructor fills
 * in placeholders and then calls Init, which overwrites the sizes. Init can run again to reread
 * them: it rebuilds the play mode table and clears the seen-goal flags, but leaves team names,
 * side, play mode and game time alone. Coordinates have their origin at the field's centre, with
 * our goal at negative x.
 */
#include "WorldModel/FieldInfo.h"

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/VisionObject.h"
#include <cmath>
#include <iostream>

namespace
{
float configValue(const char* key)
{
    return StaticModule<XMLParser>::getInstance().getXMLValue(key, 0).asFloat();
}

// The server's field, for a configuration whose sizes cannot place the
// landmarks: localization solves with the differences between their sides
// and heights, so none of them may be zero.
const float STANDARD_FIELD_LENGTH = 30.0f;
const float STANDARD_FIELD_WIDTH = 20.0f;
const float STANDARD_GOAL_WIDTH = 2.1f;
const float STANDARD_GOAL_HEIGHT = 0.8f;
// The centre circle is matched as a polygon of this many field lines; a
// count beyond the maximum (or not a number) would overflow the conversion
// or flood the line table that every view is matched against.
const int STANDARD_CENTER_CIRCLE_SEGMENTS = 10;
const int MAX_CENTER_CIRCLE_SEGMENTS = 360;

// The finite test also rejects infinity, which the comparison with zero alone would let through.
bool isPositive(float size)
{
    return std::isfinite(size) && size > 0.0f;
}
}

FieldInfo::FieldInfo()
    : mGameTime(0.0f),
      mOurTeamName("Vorant3D"),
      mTeamIndex(TI_NONE),
      mPlayMode(PM_UNKNOWN),
      mFieldLength(-1.0f),
      mFieldWidth(-1.0f),
      mGoalWidth(-1.0f),
      mGoalDepth(-1.0f),
      mGoalHeight(-1.0f),
      mPenaltyLength(-1.0f),
      mPenaltyWidth(-1.0f),
      mCenterCircleRadius(-1.0f),
      mCenterCircleSegments(0),
      mSeeOppLeftGoal(false),
      mSeeOppRightGoal(false)
{
    Init();
}

void FieldInfo::Init()
{
    SetupPlayModeMap();
    mFieldLength = configValue("/Vorant/WorldModel/FieldInfo/FieldSize/FieldLength");
    mFieldWidth = configValue("/Vorant/WorldModel/FieldInfo/FieldSize/FieldWidth");
    mGoalWidth = configValue("/Vorant/WorldModel/FieldInfo/GoalSize/GoalWidth");
    mGoalDepth = configValue("/Vorant/WorldModel/FieldInfo/GoalSize/GoalDepth");
    mGoalHeight = configValue("/Vorant/WorldModel/FieldInfo/GoalSize/GoalHeight");
    // The goal must be strictly narrower than the field, because equal widths would put posts and
    // corner flags at the same y. One bad value replaces all four sizes, so a configured width is
    // not mixed with a standard goal it may not fit.
    if (!isPositive(mFieldLength) || !isPositive(mFieldWidth) || !isPositive(mGoalWidth) || !isPositive(mGoalHeight)
        || mGoalWidth >= mFieldWidth)
    {
        std::cerr << "FieldInfo: FieldLength " << mFieldLength << ", FieldWidth " << mFieldWidth << ", GoalWidth "
                  << mGoalWidth << ", GoalHeight " << mGoalHeight
                  << " in the configuration cannot place the landmarks (each must be a positive number, the goal"
                     " narrower than the field); using the standard field"
                  << std::endl;
        mFieldLength = STANDARD_FIELD_LENGTH;
        mFieldWidth = STANDARD_FIELD_WIDTH;
        mGoalWidth = STANDARD_GOAL_WIDTH;
        mGoalHeight = STANDARD_GOAL_HEIGHT;
    }
    mPenaltyLength = configValue("/Vorant/WorldModel/FieldInfo/PenaltySize/PenaltyLength");
    mPenaltyWidth = configValue("/Vorant/WorldModel/FieldInfo/PenaltySize/PenaltyWidth");
    mCenterCircleRadius = configValue("/Vorant/WorldModel/FieldInfo/CenterCircle/Radius");
    const float segments = configValue("/Vorant/WorldModel/FieldInfo/CenterCircle/Segments");
    // A value that is not a number fails both comparisons and takes the fallback. Fractions are
    // cut off, so 10.7 becomes 10, and 0 is allowed: FieldLines then adds no circle segments.
    if (segments >= 0.0f && segments <= MAX_CENTER_CIRCLE_SEGMENTS)
        mCenterCircleSegments = static_cast<int>(segments);
    else
    {
        std::cerr << "FieldInfo: CenterCircle Segments " << segments << " in the configuration is not 0 to "
                  << MAX_CENTER_CIRCLE_SEGMENTS << "; using " << STANDARD_CENTER_CIRCLE_SEGMENTS << std::endl;
        mCenterCircleSegments = STANDARD_CENTER_CIRCLE_SEGMENTS;
    }
    // The centres come after the size check, so they follow the standard length when that was
    // substituted: 30 gives x -15 and 15.
    mOurGoalCenter = Vector3f(-mFieldLength / 2.0f, 0.0f, 0.0f);
    mOppGoalCenter = Vector3f(mFieldLength / 2.0f, 0.0f, 0.0f);
    mSeeOppLeftGoal = false;
    mSeeOppRightGoal = false;
}

// Keys are case-sensitive and mix several spellings, so each must be kept exactly as it stands.
// Look names up with find: operator[] would insert an unlisted name with value 0, which is
// PM_BEFORE_KICK_OFF and not PM_UNKNOWN.
void FieldInfo::SetupPlayModeMap()
{
    mPlayModeMap.clear();
    mPlayModeMap["BeforeKickOff"] = PM_BEFORE_KICK_OFF;
    mPlayModeMap["KickOff_Left"] = PM_KICK_OFF_LEFT;
    mPlayModeMap["KickOff_Right"] = PM_KICK_OFF_RIGHT;
    mPlayModeMap["PlayOn"] = PM_PLAY_ON;
    mPlayModeMap["KickIn_Left"] = PM_KICK_IN_LEFT;
    mPlayModeMap["KickIn_Right"] = PM_KICK_IN_RIGHT;
    mPlayModeMap["corner_kick_left"] = PM_CORNER_KICK_LEFT;
    mPlayModeMap["corner_kick_right"] = PM_CORNER_KICK_RIGHT;
    mPlayModeMap["goal_kick_left"] = PM_GOAL_KICK_LEFT;
    mPlayModeMap["goal_kick_right"] = PM_GOAL_KICK_RIGHT;
    mPlayModeMap["offside_left"] = PM_OFFSIDE_LEFT;
    mPlayModeMap["offside_right"] = PM_OFFSIDE_RIGHT;
    mPlayModeMap["GameOver"] = PM_GAME_OVER;
    mPlayModeMap["Goal_Left"] = PM_GOAL_LEFT;
    mPlayModeMap["Goal_Right"] = PM_GOAL_RIGHT;
    mPlayModeMap["free_kick_left"] = PM_FREE_KICK_LEFT;
    mPlayModeMap["free_kick_right"] = PM_FREE_KICK_RIGHT;
    mPlayModeMap["unknown"] = PM_UNKNOWN;
}

void FieldInfo::SetOurTeamName(std::string name)
{
    mOurTeamName = std::move(name);
}

void FieldInfo::setOppTeamName(std::string name)
{
    mOppTeamName = std::move(name);
}

// L and R choose negative or positive x, 1 and 2 positive or negative y; the F landmarks lie on
// the ground and the G ones at goal height. With the standard sizes F1L is (-15, 10, 0) and G1R is
// (15, 1.05, 0.8). Any other number gives the origin, which a caller cannot tell from a real
// position.
Vector3f FieldInfo::landmarkPosition(int object) const
{
    const float halfLength = mFieldLength / 2.0f;
    const float halfWidth = mFieldWidth / 2.0f;
    const float halfGoal = mGoalWidth / 2.0f;
    switch (object)
    {
    case F1L: return Vector3f(-halfLength, halfWidth, 0.0f);
    case F1R: return Vector3f(halfLength, halfWidth, 0.0f);
    case F2L: return Vector3f(-halfLength, -halfWidth, 0.0f);
    case F2R: return Vector3f(halfLength, -halfWidth, 0.0f);
    case G1L: return Vector3f(-halfLength, halfGoal, mGoalHeight);
    case G1R: return Vector3f(halfLength, halfGoal, mGoalHeight);
    case G2L: return Vector3f(-halfLength, -halfGoal, mGoalHeight);
    case G2R: return Vector3f(halfLength, -halfGoal, mGoalHeight);
    default: return Vector3f();
    }
}
