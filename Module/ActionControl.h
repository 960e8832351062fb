#ifndef MODULE_ACTIONCONTROL_H
#define MODULE_ACTIONCONTROL_H

#include "Module/ActionControlInterfaces.h"
#include "Module/Module.h"

// Turns the action and head-motion requests into joint commands.
class ActionControl : public Module, public ActionControlInterfaces
{
public:
    explicit ActionControl(const ActionControlInterfaces& interfaces) : ActionControlInterfaces(interfaces) {}
};

#endif
