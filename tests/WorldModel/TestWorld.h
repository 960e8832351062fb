#ifndef TESTS_WORLDMODEL_TESTWORLD_H
#define TESTS_WORLDMODEL_TESTWORLD_H

#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <memory>
#include <string>

// A fresh world model on the repository's configuration (tests run from the
// repository root).
inline std::unique_ptr<WorldModel> makeWorld(const std::string& ourTeam = "Vorant3D")
{
    if (!StaticModule<XMLParser>::exists())
        StaticModule<XMLParser>::init();
    auto world = std::make_unique<WorldModel>();
    world->getFieldInfo()->SetOurTeamName(ourTeam);
    return world;
}

#endif
