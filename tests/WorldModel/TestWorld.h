#ifndef TESTS_WORLDMODEL_TESTWORLD_H
#define TESTS_WORLDMODEL_TESTWORLD_H

#include "Support/Singletons.h"
#include "WorldModel/WorldModel.h"
#include <memory>
#include <string>

// The latest perceived angle of the joint with perceptor name `name`.
inline float perceivedJointAngle(const std::string& name)
{
    Nao& nao = StaticModule<Nao>::getInstance();
    return nao.mHingeJointSenseMap[nao.checkJointIDMap(name)].angle;
}

// A fresh world model for team `ourTeam` whose own player drives the NAO.
inline std::unique_ptr<WorldModel> makeWorld(const std::string& ourTeam = "Vorant3D")
{
    ensurePlayerSingletons();
    auto world = std::make_unique<WorldModel>();
    world->getFieldInfo()->SetOurTeamName(ourTeam);
    world->getSelf()->Init();
    return world;
}

#endif
