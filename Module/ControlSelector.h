#ifndef MODULE_CONTROLSELECTOR_H
#define MODULE_CONTROLSELECTOR_H

#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the behaviour, head-control or action-control module: keeps the
// module's record and registers itself with the handler, which creates the
// configured solution at once. Each module defines its own createSolution(),
// one case per solution class.
template <class Interfaces, SolutionRequest::ModuleID module>
class ControlSelector : public ModuleSelector
{
public:
    ControlSelector(ModuleHandler& handler, const Interfaces& interfaces)
        : ModuleSelector(module), mModuleHandler(handler), mInterfaces(interfaces)
    {
        handler.setModuleSelector(moduleID, this);
    }
    ~ControlSelector() override { mModuleHandler.releaseModuleSelector(*this); }

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;

private:
    ModuleHandler& mModuleHandler;
    Interfaces mInterfaces;
};

#endif
