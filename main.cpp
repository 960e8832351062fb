/*
 * Starts the player's modules, connects to the simulation server and runs one agent cycle after
 * another until gLoop drops or the server closes the connection. The way the loop ended then
 * decides the exit status.
 */
#include "AdvancedAgent/AdvancedAgent.h"
#include "BaseAgent.h"
#include "Net/Net.h"
#include "Startup.h"
#include "Utilities/StaticModule.h"

#include <csignal>
#include <iostream>

// Exit status: 0 after --help or an interrupt, 1 when the server cannot be
// reached, 2 when the server closed the connection during the game.
int main(int argc, char** argv)
{
    initStaticModules(argc, argv);
    signal(SIGINT, handler);
    BaseAgent agent;
    Net& server = StaticModule<NetManager>::getInstance().selectNetwork("Main");
    if (!server.Init())
    {
        std::cout << "int main-->Main network not initialized successfully." << std::endl;
        std::cerr << "no rcssserver3d reachable at " << server.Host() << ":" << server.Port()
                  << ": rcssserver3d must be running there (or give --host= and --port=)." << std::endl;
        return 1;
    }
    if (isDebugMode())
        StaticModule<AdvancedAgent>::getInstance().connectDebugger();
    while (gLoop && !server.isClosedByPeer())
        agent.run();
    // Kept before Done() ends the connection, so the exit status rests on how the loop ended: an
    // interrupt with the server still connected gives 0, a closed peer gives 2.
    const bool lost = server.isClosedByPeer();
    server.Done();
    std::cout << agent.Statistics() << std::endl;
    if (lost)
    {
        std::cerr << "int main-->the server closed the connection; player stopped." << std::endl;
        return 2;
    }
    return 0;
}
