#ifndef TESTS_ADVANCEDAGENT_PLANNINGSINGLETONS_H
#define TESTS_ADVANCEDAGENT_PLANNINGSINGLETONS_H

#include "AdvancedAgent/AdvancedAgent.h"
#include "AdvancedAgent/MessageStorage.h"
#include "AdvancedAgent/PathPlanning.h"
#include "Net/Net.h"
#include "Parser/Parser.h"
#include "Support/ScratchConfiguration.h"
#include "Support/Singletons.h"
#include "Support/TestServer.h"
#include "Utilities/StaticModule.h"
#include <cstdlib>

// Creates, once per process, the singletons the planning and debugging code
// reads besides the player's: the connections, the parser, the run-mode
// object, the path planner and the message store.
inline void ensurePlanningSingletons()
{
    ensurePlayerSingletons();
    if (!StaticModule<NetManager>::exists())
    {
        StaticModule<NetManager>::init();
        StaticModule<NetManager>::getInstance().addNetwork("Main");
        StaticModule<NetManager>::getInstance().addNetwork("GuiDebugger");
    }
    if (!StaticModule<Parser>::exists())
        StaticModule<Parser>::init();
    if (!StaticModule<AdvancedAgent>::exists())
        StaticModule<AdvancedAgent>::init();
    if (!StaticModule<PathPlanning>::exists())
        StaticModule<PathPlanning>::init();
    if (!StaticModule<MessageStorage>::exists())
        StaticModule<MessageStorage>::init();
}

// The debugging program's end of the "GuiDebugger" connection. A closed
// connection cannot be opened again, so the connection is made once per
// process and stays open; callers drain what earlier tests left unread.
inline TestServer& connectedDebuggerPeer()
{
    ensurePlanningSingletons();
    static TestServer* peer = [] {
        auto* server = new TestServer();
        Net& link = StaticModule<NetManager>::getInstance().selectNetwork("GuiDebugger");
        link.SetPort(server->port());
        if (!link.Init() || !server->acceptPlayer())
            std::abort();
        return server;
    }();
    std::string stale;
    while (peer->receiveFrame(stale, 20))
        ;
    return *peer;
}

#endif
