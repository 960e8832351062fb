#ifndef MODULE_SPECIALACTIONSELECTOR_H
#define MODULE_SPECIALACTIONSELECTOR_H

#include "Module/SpecialAction.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the SpecialAction module. It is a SpecialAction itself, so the action control drives
// whichever solution is selected through that interface.
class SpecialActionSelector : public ModuleSelector, public SpecialAction
{
public:
    SpecialActionSelector(ModuleHandler& handler, const SpecialActionInterfaces& interfaces);
    ~SpecialActionSelector() override;

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;
    void execute() override;
    // The solution's result, or false without a solution.
    bool executeParameterized() override;

private:
    ModuleHandler& mModuleHandler;
};

#endif
