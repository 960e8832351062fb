#ifndef HEADCONTROL_HEADCONTROLSELECTOR_H
#define HEADCONTROL_HEADCONTROLSELECTOR_H

#include "Module/HeadControlInterfaces.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the head-control module; registers itself with the handler, which
// creates the configured solution at once.
class HeadControlSelector : public ModuleSelector
{
public:
    HeadControlSelector(ModuleHandler& handler, const HeadControlInterfaces& interfaces);
    ~HeadControlSelector() override;

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;

private:
    ModuleHandler& mModuleHandler;
    HeadControlInterfaces mInterfaces;
};

#endif
