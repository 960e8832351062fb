#ifndef MODULE_MOTIONENGINE_H
#define MODULE_MOTIONENGINE_H

#include "Module/Module.h"

// Base of the engine modules. The action control drives engines through their
// executeParameterized(); the plain module operations do nothing.
class MotionEngine : public Module
{
public:
    void execute() override {}
    std::string GetActionCommand() override { return std::string(); }
};

#endif
