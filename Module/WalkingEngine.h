#ifndef MODULE_WALKINGENGINE_H
#define MODULE_WALKINGENGINE_H

#include "Module/MotionEngine.h"
#include "Module/WalkRequest.h"
#include "Module/WalkingEngineInterfaces.h"

class WalkingEngine : public MotionEngine, public WalkingEngineInterfaces
{
public:
    explicit WalkingEngine(const WalkingEngineInterfaces& interfaces) : WalkingEngineInterfaces(interfaces) {}

    // One cycle of walking; true while a motion runs that must not be interrupted.
    virtual bool executeParameterized(const WalkRequest& request, double param) = 0;
};

#endif
