#ifndef ADVANCEDAGENT_ADVANCEDAGENT_H
#define ADVANCEDAGENT_ADVANCEDAGENT_H

#include <string>

// The alternative way of running the player (run modes and plans). The
// standard start-up creates it; the match loop does not drive it.
class AdvancedAgent
{
public:
    int mRunMode = 3;
    int mTactics = 0;
    std::string mDebuggerMessage;
    bool mSendInfo = true;
};

#endif
