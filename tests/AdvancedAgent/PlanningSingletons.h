#ifndef TESTS_ADVANCEDAGENT_PLANNINGSINGLETONS_H
#define TESTS_ADVANCEDAGENT_PLANNINGSINGLETONS_H

#include "AdvancedAgent/AdvancedAgent.h"
#include "AdvancedAgent/MessageStorage.h"
#include "AdvancedAgent/PathPlanning.h"
#include "Net/Net.h"
#include "Parser/Parser.h"
#include "Support/Singletons.h"
#include "Support/TestServer.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <initializer_list>
#include <utility>
#include <vector>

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

// Replaces the configuration document for the life of the object with the
// shipped one after the given (element text, new text) replacements; the
// shipped document is read again afterwards.
class ScratchConfiguration
{
public:
    explicit ScratchConfiguration(std::initializer_list<std::pair<std::string, std::string>> replacements)
    {
        ensurePlanningSingletons();
        std::ifstream in(TARNWICK_SOURCE_DIR "/Configs/configure.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string config = text.str();
        for (const auto& r : replacements)
        {
            const std::size_t at = config.find(r.first);
            if (at == std::string::npos)
                std::abort();
            config.replace(at, r.first.size(), r.second);
        }
        char path[] = "/tmp/tarnwick_config_XXXXXX";
        const int fd = mkstemp(path);
        close(fd);
        mPath = path;
        std::ofstream(mPath) << config;
        mLoaded = StaticModule<XMLParser>::getInstance().readXMLFile(mPath);
    }
    ~ScratchConfiguration()
    {
        StaticModule<XMLParser>::getInstance().readXMLFile(TARNWICK_SOURCE_DIR "/Configs/configure.xml");
        std::remove(mPath.c_str());
    }
    bool loaded() const { return mLoaded; }

private:
    std::string mPath;
    bool mLoaded;
};

#endif
