#ifndef MODULE_GETUPENGINE_H
#define MODULE_GETUPENGINE_H

#include "Module/MotionEngine.h"
#include "Module/MotionEngineInterfaces.h"

class GetupEngine : public MotionEngine, public GetupEngineInterfaces
{
public:
    explicit GetupEngine(const GetupEngineInterfaces& interfaces) : GetupEngineInterfaces(interfaces) {}

    // One cycle of the motion; true while it must not be interrupted.
    virtual bool executeParameterized() = 0;
};

#endif
