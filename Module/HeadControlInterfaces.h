/*
 * Bundles what a head-control solution reads and the one record it writes, so that they travel as
 * a single object.
 */
#ifndef MODULE_HEADCONTROLINTERFACES_H
#define MODULE_HEADCONTROLINTERFACES_H

#include "Module/ActionInfo.h"
#include "Module/ActionRequest.h"
#include "Module/HeadControlMode.h"
#include "Module/HeadMotionRequest.h"

// Inputs and outputs of the head control. The references point at the agent's records.
class HeadControlInterfaces
{
public:
    HeadControlInterfaces(const ActionRequest& actionRequest, const ActionInfo& actionInfo,
                          const HeadControlMode& headControlMode, bool headFlag, HeadMotionRequest& headMotionRequest)
        : actionRequest(actionRequest), actionInfo(actionInfo), headControlMode(headControlMode), headFlag(headFlag),
          headMotionRequest(headMotionRequest)
    {
    }

    // The reference members show later changes of the records, which must therefore outlive this
    // object and its copies.
    const ActionRequest& actionRequest;
    const ActionInfo& actionInfo;
    const HeadControlMode& headControlMode;
    // Held by value: it keeps the state given at construction and does not follow the caller's
    // variable.
    bool headFlag;
    HeadMotionRequest& headMotionRequest;
};

#endif
