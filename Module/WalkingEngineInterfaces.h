#ifndef MODULE_WALKINGENGINEINTERFACES_H
#define MODULE_WALKINGENGINEINTERFACES_H

#include "Module/ActionInfo.h"
#include "Module/ActionRequest.h"
#include "Module/JointArray.h"
#include <cstdint>

// Inputs and outputs of the walking engine, owned by the action control.
class WalkingEngineInterfaces
{
public:
    WalkingEngineInterfaces(const uint64_t& timeStamp, const bool& motionFlag,
                            const ActionRequest::ActionID& executedAction, ActionInfo& actionInfo,
                            JointArray jointAngles, JointArray jointVelocities)
        : timeStamp(timeStamp), motionFlag(motionFlag), executedAction(executedAction), actionInfo(actionInfo),
          jointAngles(jointAngles), jointVelocities(jointVelocities)
    {
    }

    // Handed on but read by no solution.
    uint64_t timeStamp;
    bool motionFlag;
    // The action the action control executed in its previous cycle.
    const ActionRequest::ActionID& executedAction;
    ActionInfo& actionInfo;
    // Current joint angles, radians.
    JointArray jointAngles;
    // Commanded joint velocities, radians per second.
    JointArray jointVelocities;
};

#endif
