#ifndef MODULE_ACTIONREQUEST_H
#define MODULE_ACTIONREQUEST_H

#include "Module/KickRequest.h"
#include "Module/SpecialActionRequest.h"
#include "Module/WalkRequest.h"
#include <cstdint>
#include <string>

// What the behaviour (or a play-mode handler of the agent) wants the body to do.
class ActionRequest
{
public:
    enum ActionID : int32_t
    {
        ACTION_STAND = 0,
        ACTION_WALK = 1,
        ACTION_KICK = 2,
        ACTION_SPECIAL_ACTION = 3,
        ACTION_GETUP = 4,
        ACTION_STOP = 5,
        ACTION_COUNT
    };

    // Values of kickType: which dynamic kick to run. Any other value is a quick pass too,
    // and so are the long kicks while /Vorant/KickEngine/LongKick/Enabled is off.
    enum KickType : int32_t
    {
        KICK_RIGHT_FOOT = 0,
        KICK_LEFT_FOOT = 1,
        KICK_PASS = 2,
        KICK_QUICK_PASS = 3,
        KICK_LONG_LEFT_FOOT = 4,
        KICK_LONG_RIGHT_FOOT = 5
    };

    static std::string getActionName(ActionID id);
    std::string getActionName() const { return getActionName(actionID); }

    ActionID actionID = ACTION_STAND;
    SpecialActionRequest specialActionRequest;
    WalkRequest walkRequest;
    KickRequest kickRequest;
    // Direction to kick in, degrees.
    float kickDirection = 0.0f;
    float kickParam = 0.0f;
    int32_t kickType = KICK_RIGHT_FOOT;
};

#endif
