#ifndef MODULE_MOTIONENGINEINTERFACES_H
#define MODULE_MOTIONENGINEINTERFACES_H

#include "Module/ActionInfo.h"
#include "Module/ActionRequest.h"
#include "Module/JointArray.h"

// Inputs and outputs of the getup, kick and special-action engines, owned by
// the action control.
class MotionEngineInterfaces
{
public:
    MotionEngineInterfaces(const ActionRequest::ActionID& executedAction, const ActionRequest& actionRequest,
                           ActionInfo& actionInfo, JointArray jointAngles, JointArray jointVelocities)
        : executedAction(executedAction), actionRequest(actionRequest), actionInfo(actionInfo),
          jointAngles(jointAngles), jointVelocities(jointVelocities)
    {
    }

    // The action the action control executed in its previous cycle.
    const ActionRequest::ActionID& executedAction;
    const ActionRequest& actionRequest;
    ActionInfo& actionInfo;
    // Current joint angles, radians.
    JointArray jointAngles;
    // Commanded joint velocities, radians per second.
    JointArray jointVelocities;
};

typedef MotionEngineInterfaces GetupEngineInterfaces;
typedef MotionEngineInterfaces KickEngineInterfaces;
typedef MotionEngineInterfaces SpecialActionInterfaces;

#endif
