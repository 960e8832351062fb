#ifndef TESTS_ACTION_MOTIONTESTSUPPORT_H
#define TESTS_ACTION_MOTIONTESTSUPPORT_H

#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

// The singletons the motion code reads: configuration, the robot model with
// its links (every joint angle 0) and the world model with the own player.
inline void ensureMotionSingletons()
{
    if (!StaticModule<XMLParser>::exists())
        StaticModule<XMLParser>::init();
    if (!StaticModule<Nao>::exists())
    {
        StaticModule<Nao>::init();
        StaticModule<Nao>::getInstance().Init();
    }
    if (!StaticModule<WorldModel>::exists())
        StaticModule<WorldModel>::init();

    Nao& nao = StaticModule<Nao>::getInstance();
    for (int id = nao.GetJointMin(); id <= nao.GetJointMax(); ++id)
        nao.GetLink()[id].q = 0.0f;
}

inline Self& ownPlayer()
{
    return *StaticModule<WorldModel>::getInstance().getSelf();
}

#endif
