#ifndef TESTS_SUPPORT_SINGLETONS_H
#define TESTS_SUPPORT_SINGLETONS_H

#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <cstdlib>
#include <unistd.h>

// Creates, once per process, the singletons the player's code reads: the
// configuration (read from the repository root), the initialised robot
// model and the world model with its own player.
inline void ensurePlayerSingletons()
{
    if (!StaticModule<XMLParser>::exists())
    {
        if (chdir(TARNWICK_SOURCE_DIR) != 0)
            std::abort();
        StaticModule<XMLParser>::init();
    }
    if (!StaticModule<Nao>::exists())
    {
        StaticModule<Nao>::init();
        StaticModule<Nao>::getInstance().Init();
    }
    if (!StaticModule<WorldModel>::exists())
    {
        StaticModule<WorldModel>::init();
        StaticModule<WorldModel>::getInstance().getSelf()->Init();
    }
}

#endif
