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

// The own pose known, as after views that gave one (this cycle's view
// included), or lost.
inline void setPoseKnown(WorldModel& world, bool known)
{
    world.mCanLocalize = known;
    if (known)
        world.mPoseFilter.Reset(Pose2D::Of(world.mRobotMatrix), Eigen::Matrix3d::Identity() * 1e-4);
    else
        world.mPoseFilter.Clear();
}

#endif
