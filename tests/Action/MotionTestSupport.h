#ifndef TESTS_ACTION_MOTIONTESTSUPPORT_H
#define TESTS_ACTION_MOTIONTESTSUPPORT_H

#include "Action/NaoActionControl.h"
#include "Support/Singletons.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

#include <memory>
#include <string>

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

// An action control with the requests it reads, run a cycle at a time as
// the agent runs it.
struct ActionControlRig
{
    ActionControlRig()
    {
        ensureMotionSingletons();
        mControl = std::make_unique<NaoActionControl>(
            mHandler, ActionControlInterfaces(0, mRequest, mHeadRequest, mActionInfo, 0, true));
    }

    // The cycle counter moves on, then the control runs; with `moveJoints`
    // the joints then move at their commanded velocities for a cycle.
    std::string cycle(bool moveJoints = false)
    {
        ++ownPlayer().CurrentCycle;
        mControl->execute();
        if (moveJoints)
        {
            Nao& nao = StaticModule<Nao>::getInstance();
            for (int id = 2; id <= nao.GetJointMax(); ++id)
                nao.GetLink()[id].q += mControl->mJointVelocities[id] * 0.02f;
        }
        return mControl->GetActionCommand();
    }

    ActionRequest mRequest;
    HeadMotionRequest mHeadRequest;
    ActionInfo mActionInfo;
    ModuleHandler mHandler;
    std::unique_ptr<NaoActionControl> mControl;
};

#endif
