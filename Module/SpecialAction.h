#ifndef MODULE_SPECIALACTION_H
#define MODULE_SPECIALACTION_H

#include "Module/MotionEngine.h"
#include "Module/MotionEngineInterfaces.h"

class SpecialAction : public MotionEngine, public SpecialActionInterfaces
{
public:
    explicit SpecialAction(const SpecialActionInterfaces& interfaces) : SpecialActionInterfaces(interfaces) {}

    // One cycle of the motion; true while it must not be interrupted.
    virtual bool executeParameterized() = 0;
};

#endif
