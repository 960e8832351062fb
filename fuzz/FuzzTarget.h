#ifndef FUZZ_FUZZTARGET_H
#define FUZZ_FUZZTARGET_H

// Start-up shared by the libFuzzer targets: the singletons the player's code
// reads, and log streams that format every trace line and then drop it
// (without the time stamp before each line, which would only slow the run).

#include "AdvancedAgent/AdvancedAgent.h"
#include "AdvancedAgent/MessageStorage.h"
#include "AdvancedAgent/PathPlanning.h"
#include "Net/Net.h"
#include "Parser/Parser.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <ostream>
#include <streambuf>
#include <unistd.h>

namespace FuzzTarget
{
// Accepts and drops everything.
class DiscardBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
};

// Reads the shipped configuration from the repository root (which stays the
// working directory) and creates the robot model; false when the root is
// unreachable.
inline bool initialisePlayer()
{
    static DiscardBuffer discardBuffer;
    static std::ostream discard(&discardBuffer);
    if (chdir(TARNWICK_SOURCE_DIR) != 0)
        return false;
    StaticModule<XMLParser>::init();
    StaticModule<Nao>::init();
    StaticModule<Nao>::getInstance().Init();
    for (const char* name : {"MainLog", "ParserLog", "ActionLog", "BehaviorControlLog", "TrainerLog", "DebugLog"})
        Logger().add(name, new LogStream(&discard, false));
    return true;
}

// Besides: the world-model singleton, the connection registry with its two
// connections and the run-mode object with what it uses, as the start-up
// creates them.
inline void initialiseAgent()
{
    StaticModule<NetManager>::init();
    StaticModule<NetManager>::getInstance().addNetwork("Main");
    StaticModule<NetManager>::getInstance().addNetwork("GuiDebugger");
    StaticModule<WorldModel>::init();
    StaticModule<WorldModel>::getInstance().getSelf()->Init();
    StaticModule<Parser>::init();
    StaticModule<AdvancedAgent>::init();
    StaticModule<PathPlanning>::init();
    StaticModule<MessageStorage>::init();
}
} // namespace FuzzTarget

#endif
