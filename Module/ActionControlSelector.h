#ifndef MODULE_ACTIONCONTROLSELECTOR_H
#define MODULE_ACTIONCONTROLSELECTOR_H

#include "Module/ActionControlInterfaces.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the action-control module; registers itself with the handler, which
// creates the configured solution at once.
class ActionControlSelector : public ModuleSelector
{
public:
    ActionControlSelector(ModuleHandler& handler, const ActionControlInterfaces& interfaces);
    ~ActionControlSelector() override;

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;

private:
    ModuleHandler& mModuleHandler;
    ActionControlInterfaces mInterfaces;
};

#endif
