#ifndef MODULE_ACTIONENGINE_H
#define MODULE_ACTIONENGINE_H

#include "Module/MotionEngine.h"
#include "Module/MotionEngineInterfaces.h"
#include "Module/SolutionRequest.h"

// Base of the getup, kick and special-action engines, which share one record
// and run without parameters. The module number keeps the three engine kinds
// apart as types.
template <SolutionRequest::ModuleID module>
class ActionEngine : public MotionEngine, public MotionEngineInterfaces
{
public:
    explicit ActionEngine(const MotionEngineInterfaces& interfaces) : MotionEngineInterfaces(interfaces) {}

    // One cycle of the motion; true while it must not be interrupted.
    virtual bool executeParameterized() = 0;
};

#endif
