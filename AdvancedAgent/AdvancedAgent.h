#ifndef ADVANCEDAGENT_ADVANCEDAGENT_H
#define ADVANCEDAGENT_ADVANCEDAGENT_H

#include "AdvancedAgent/PlanManager.h"
#include <cstddef>
#include <string>

// The alternative way of running the player: a run mode chosen by the
// configuration (path-planning test, plan test, match with plans), and the
// player's side of the debugging program's connection: the commands it sent
// and the robot-state report.
class AdvancedAgent
{
public:
    enum RunMode
    {
        RM_TEST_PATH_PLANNING = 0,
        RM_TEST_PLAN = 1,
        RM_MATCH_PLAN = 2,
        RM_NONE = 3
    };

    // Unread debugger commands beyond this many characters are dropped.
    static constexpr std::size_t MAX_PENDING_DEBUGGER_TEXT = 65536;

    AdvancedAgent();

    // The run-mode entry: chooses the mode and runs it once; without a mode
    // the process ends.
    void test();
    // Sends the robot-state report unless a behaviour reports instead.
    void run();
    void sendInfo2GuiDebugger();

    void selectRunModeByFile();
    void testPathPlanning();
    void testDecison();
    void matchPlan();
    int getTactics() const { return mTactics; }

    // Connects "GuiDebugger" to the port of /Vorant/Debugger/Port on the
    // loopback address; without a debugger the player goes on without it.
    bool connectDebugger();
    // Appends the commands that have arrived from the debugger, without
    // waiting, to mDebuggerMessage.
    void receiveDebuggerMessages();
    // The unread debugger commands; the debugging behaviour takes them.
    std::string takeDebuggerMessage();

    int mRunMode = RM_NONE;
    int mTactics = 0;
    PlanManager mPlanManager;
    std::string mDebuggerMessage;
    bool mSendInfo = true;
};

#endif
