/*
 * Dispatches the configured run mode and handles the player's link to the debugging program.
 * test() settles mRunMode from the configuration and starts the matching method; matchPlan() lets
 * PathPlanning run only after the plan manager has selected a plan. run() is separate from the
 * modes and just reports the robot state. For the debugger, connectDebugger() opens the link,
 * receiveDebuggerMessages() collects text in mDebuggerMessage, and takeDebuggerMessage() hands it
 * over and empties it.
 */
#include "AdvancedAgent/AdvancedAgent.h"

#include "AdvancedAgent/PathPlanning.h"
#include "BehaviorControl/RobotStateMessage.h"
#include "Net/Net.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <cstdlib>
#include <iostream>
#include <vector>

namespace
{
LogStream& log()
{
    return Logger()["MainLog"];
}

Net& debugger()
{
    return StaticModule<NetManager>::getInstance().selectNetwork("GuiDebugger");
}

bool configFlag(const char* key)
{
    return StaticModule<XMLParser>::getInstance().getXMLValue(key, 0).asBool();
}
} // namespace

AdvancedAgent::AdvancedAgent()
{
    log() << "AdvancedAgent::AdvancedAgent()-->An AdvancedAgent is constructed." << std::endl;
}

void AdvancedAgent::test()
{
    log() << "AdvancedAgent::run()" << std::endl;
    selectRunModeByFile();
    switch (mRunMode)
    {
    case RM_TEST_PATH_PLANNING:
        testPathPlanning();
        break;
    case RM_TEST_PLAN:
        testDecison();
        break;
    case RM_MATCH_PLAN:
        matchPlan();
        break;
    // Reached with RM_NONE; the process ends with status 0, so a caller sees a normal exit.
    default:
        std::cout << "AdvancedAgent::run()-->No mode to run. Exiting..." << std::endl;
        std::exit(0);
    }
}

// The first flag set wins, so MatchPlan overrides both tests. With no flag set, mRunMode keeps its
// earlier value, RM_NONE after construction.
void AdvancedAgent::selectRunModeByFile()
{
    // Only as many keys are read as it takes to find the mode.
    if (configFlag("/Vorant/AdvancedAgent/MatchPlan"))
        mRunMode = RM_MATCH_PLAN;
    else if (configFlag("/Vorant/AdvancedAgent/PathPlanning/TestPathPlanning"))
        mRunMode = RM_TEST_PATH_PLANNING;
    else if (configFlag("/Vorant/AdvancedAgent/TestPlan"))
        mRunMode = RM_TEST_PLAN;
}

void AdvancedAgent::testPathPlanning()
{
    log() << "AdvancedAgent::testPathPlanning()" << std::endl;
    StaticModule<PathPlanning>::getInstance().test();
}

void AdvancedAgent::testDecison()
{
    log() << "AdvancedAgent::testDecison()" << std::endl;
}

void AdvancedAgent::matchPlan()
{
    log() << "AdvancedAgent::matchPlan()" << std::endl;
    // Selection comes first because PathPlanning::run() returns at once unless the plan message
    // carries the current simulation time.
    if (mPlanManager.selectPlan())
        StaticModule<PathPlanning>::getInstance().run();
    else
        std::cout << "AdvancedAgent::matchPlan()-->Not plan selected." << std::endl;
}

void AdvancedAgent::run()
{
    log() << "AdvancedAgent::run()" << std::endl;
    if (mSendInfo)
        sendInfo2GuiDebugger();
}

void AdvancedAgent::sendInfo2GuiDebugger()
{
    Logger()["DebugLog"] << "AdvancedAgent::sendMsg2GuiDebugger" << std::endl;
    // Checked before the report is built, so that no work is spent on it without a listener.
    if (!RobotStateMessage::DebuggerConnected())
        return;
    RobotStateMessage::Send(
        RobotStateMessage::Build(RobotStateMessage::RSM_AGENT, StaticModule<WorldModel>::getInstance()));
}

bool AdvancedAgent::connectDebugger()
{
    Net& link = debugger();
    // The port has to be set before Init() opens the link.
    link.SetPort(StaticModule<XMLParser>::getInstance().getXMLValue("/Vorant/Debugger/Port", 0).asInt());
    if (link.Init())
        return true;
    std::cout << "AdvancedAgent::connectDebugger-->no debugging program; playing without it." << std::endl;
    return false;
}

void AdvancedAgent::receiveDebuggerMessages()
{
    Net& link = debugger();
    if (!link.isValid())
        return;
    std::vector<std::string> arrived;
    link.TakeArrivedMessages(arrived);
    for (const std::string& message : arrived)
    {
        // The pending text is dropped, not the new message: with 65000 characters waiting, a
        // message of 600 clears them and is then stored alone. A single message above the limit is
        // still kept whole.
        if (mDebuggerMessage.size() + message.size() >= MAX_PENDING_DEBUGGER_TEXT)
        {
            Logger()["DebugLog"] << "AdvancedAgent::receiveDebuggerMessages-->" << mDebuggerMessage.size()
                                 << " characters of unread debugger commands dropped" << std::endl;
            mDebuggerMessage.clear();
        }
        // The space keeps two commands from running together; the first one gets none.
        if (!mDebuggerMessage.empty())
            mDebuggerMessage += ' ';
        mDebuggerMessage += message;
    }
}

std::string AdvancedAgent::takeDebuggerMessage()
{
    std::string message;
    // The swap empties the store in the same step, so each command is handed out once.
    message.swap(mDebuggerMessage);
    return message;
}
