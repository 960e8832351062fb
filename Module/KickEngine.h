#ifndef MODULE_KICKENGINE_H
#define MODULE_KICKENGINE_H

#include "Module/MotionEngine.h"
#include "Module/MotionEngineInterfaces.h"

class KickEngine : public MotionEngine, public KickEngineInterfaces
{
public:
    explicit KickEngine(const KickEngineInterfaces& interfaces) : KickEngineInterfaces(interfaces) {}

    // One cycle of the motion; true while it must not be interrupted.
    virtual bool executeParameterized() = 0;
};

#endif
