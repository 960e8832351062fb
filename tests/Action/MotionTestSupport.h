#ifndef TESTS_ACTION_MOTIONTESTSUPPORT_H
#define TESTS_ACTION_MOTIONTESTSUPPORT_H

#include "Support/Singletons.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

// The singletons the motion code reads: configuration, the robot model with
// its links (every joint angle 0) and the world model with the own player.
inline void ensureMotionSingletons()
{
    ensurePlayerSingletons();

    Nao& nao = StaticModule<Nao>::getInstance();
    for (int id = nao.GetJointMin(); id <= nao.GetJointMax(); ++id)
        nao.GetLink()[id].q = 0.0f;
}

inline Self& ownPlayer()
{
    return *StaticModule<WorldModel>::getInstance().getSelf();
}

#endif
