#ifndef MODULE_BEHAVIORCONTROLINTERFACES_H
#define MODULE_BEHAVIORCONTROLINTERFACES_H

#include "Module/ActionInfo.h"
#include "Module/ActionRequest.h"
#include "Module/HeadMotionRequest.h"
#include "Module/WalkPlan.h"
#include <string>

// Inputs and outputs of the behaviour. The references point at the agent's records.
class BehaviorControlInterfaces
{
public:
    BehaviorControlInterfaces(const ActionInfo& actionInfo, ActionRequest& actionRequest,
                              HeadMotionRequest& headMotionRequest, WalkPlan& walkPlan, const std::string& debugMessage)
        : actionInfo(actionInfo), actionRequest(actionRequest), headMotionRequest(headMotionRequest),
          walkPlan(walkPlan), debugMessage(debugMessage)
    {
    }

    const ActionInfo& actionInfo;
    ActionRequest& actionRequest;
    HeadMotionRequest& headMotionRequest;
    WalkPlan& walkPlan;
    // Own copy: text of a debugger message, filled by the debugging behaviour.
    std::string debugMessage;
};

#endif
