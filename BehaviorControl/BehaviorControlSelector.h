#ifndef BEHAVIORCONTROL_BEHAVIORCONTROLSELECTOR_H
#define BEHAVIORCONTROL_BEHAVIORCONTROLSELECTOR_H

#include "Module/BehaviorControlInterfaces.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the behaviour module; registers itself with the handler, which
// creates the configured solution at once.
class BehaviorControlSelector : public ModuleSelector
{
public:
    BehaviorControlSelector(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces);
    ~BehaviorControlSelector() override;

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;

private:
    ModuleHandler& mModuleHandler;
    BehaviorControlInterfaces mInterfaces;
};

#endif
