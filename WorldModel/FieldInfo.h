#ifndef WORLDMODEL_FIELDINFO_H
#define WORLDMODEL_FIELDINFO_H

#include "Math/Vector3f.h"
#include <map>
#include <string>

enum TPlayMode
{
    PM_BEFORE_KICK_OFF = 0,
    PM_KICK_OFF_LEFT,
    PM_KICK_OFF_RIGHT,
    PM_PLAY_ON,
    PM_KICK_IN_LEFT,
    PM_KICK_IN_RIGHT,
    PM_CORNER_KICK_LEFT,
    PM_CORNER_KICK_RIGHT,
    PM_GOAL_KICK_LEFT,
    PM_GOAL_KICK_RIGHT,
    PM_OFFSIDE_LEFT,
    PM_OFFSIDE_RIGHT,
    PM_GAME_OVER,
    PM_GOAL_LEFT,
    PM_GOAL_RIGHT,
    PM_FREE_KICK_LEFT,
    PM_FREE_KICK_RIGHT,
    PM_UNKNOWN
};

enum TTeamIndex
{
    TI_NONE = 0,
    TI_LEFT = 1,
    TI_RIGHT = 2
};

// What the agent knows about the match besides the objects on the field:
// dimensions, team names and side, play mode, game time and the goal posts
// seen in the current cycle. Read and written directly by parser, world
// model and behaviour.
class FieldInfo
{
public:
    FieldInfo();

    void Init();
    void SetupPlayModeMap();
    void SetOurTeamName(std::string name);
    void setOppTeamName(std::string name);

    // Field position of landmark `object` (one of the eight flags and posts).
    Vector3f landmarkPosition(int object) const;

    std::map<std::string, TPlayMode> mPlayModeMap;
    float mGameTime;
    std::string mOurTeamName;
    std::string mOppTeamName;
    TTeamIndex mTeamIndex;
    TPlayMode mPlayMode;
    float mFieldLength;
    float mFieldWidth;
    float mGoalWidth;
    float mGoalDepth;
    float mGoalHeight;
    float mPenaltyLength;
    float mPenaltyWidth;
    // The centre circle, which the server draws as a regular polygon with
    // a corner on the field's x axis.
    float mCenterCircleRadius;
    int mCenterCircleSegments;
    Vector3f mOurGoalCenter;
    Vector3f mOppGoalCenter;
    Vector3f mOppLeftGoalLocal;
    Vector3f mOppRightGoalLocal;
    Vector3f mOppGoalCenterLocal;
    Vector3f mOurLeftGoalLocal;
    Vector3f mOurRightGoalLocal;
    Vector3f mOurGoalCenterLocal;
    bool mSeeOppLeftGoal;
    bool mSeeOppRightGoal;
};

#endif
