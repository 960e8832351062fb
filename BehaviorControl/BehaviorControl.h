#ifndef BEHAVIORCONTROL_BEHAVIORCONTROL_H
#define BEHAVIORCONTROL_BEHAVIORCONTROL_H

#include "Module/BehaviorControlInterfaces.h"
#include "Module/Module.h"

// Decides what the player does and writes the action and head-motion requests.
class BehaviorControl : public Module, public BehaviorControlInterfaces
{
public:
    explicit BehaviorControl(const BehaviorControlInterfaces& interfaces) : BehaviorControlInterfaces(interfaces) {}
};

#endif
