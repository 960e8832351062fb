#ifndef TESTS_WORLDMODEL_TESTWORLD_H
#define TESTS_WORLDMODEL_TESTWORLD_H

#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <memory>
#include <string>

// The configuration and the initialised NAO model that a world-model update
// needs; both are process-wide singletons (tests run from the repository
// root, where the configuration is).
inline void ensureRobotModel()
{
    if (!StaticModule<XMLParser>::exists())
        StaticModule<XMLParser>::init();
    if (!StaticModule<Nao>::exists())
    {
        StaticModule<Nao>::init();
        StaticModule<Nao>::getInstance().Init();
    }
}

// A fresh world model for team `ourTeam` whose own player drives the NAO.
inline std::unique_ptr<WorldModel> makeWorld(const std::string& ourTeam = "Vorant3D")
{
    ensureRobotModel();
    auto world = std::make_unique<WorldModel>();
    world->getFieldInfo()->SetOurTeamName(ourTeam);
    world->getSelf()->Init();
    return world;
}

#endif
