#ifndef MODULE_ACTIONCONTROLINTERFACES_H
#define MODULE_ACTIONCONTROLINTERFACES_H

#include "Module/ActionInfo.h"
#include "Module/ActionRequest.h"
#include "Module/HeadMotionRequest.h"
#include <cstdint>

// Inputs and outputs of the action control. The references point at the agent's records.
class ActionControlInterfaces
{
public:
    ActionControlInterfaces(const uint64_t& frameCounter, const ActionRequest& actionRequest,
                            const HeadMotionRequest& headMotionRequest, ActionInfo& actionInfo,
                            const uint64_t& timeStamp, const bool& motionFlag)
        : frameCounter(frameCounter), actionRequest(actionRequest), headMotionRequest(headMotionRequest),
          actionInfo(actionInfo), timeStamp(timeStamp), motionFlag(motionFlag)
    {
    }

    // frameCounter, timeStamp and motionFlag are handed on but read by no
    // solution; copies spare the caller from keeping them alive.
    uint64_t frameCounter;
    const ActionRequest& actionRequest;
    const HeadMotionRequest& headMotionRequest;
    ActionInfo& actionInfo;
    uint64_t timeStamp;
    bool motionFlag;
};

#endif
