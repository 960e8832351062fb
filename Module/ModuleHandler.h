#ifndef MODULE_MODULEHANDLER_H
#define MODULE_MODULEHANDLER_H

#include "Module/SolutionRequest.h"

class ModuleSelector;

// Knows the selector of every module by module number. Does not own them.
class ModuleHandler
{
public:
    ModuleHandler();
    ModuleHandler(const ModuleHandler&) = delete;
    ModuleHandler& operator=(const ModuleHandler&) = delete;

    // Stores the selector and, when it is not null, creates its solution
    // (ModuleSelector::init). `id` must be a module number.
    void setModuleSelector(SolutionRequest::ModuleID id, ModuleSelector* selector);
    // Clears the selector's entry if it still refers to that selector.
    void releaseModuleSelector(const ModuleSelector& selector);
    // Null for a number without a stored selector.
    ModuleSelector* pGetModuleSelector(SolutionRequest::ModuleID id) const;
    // Disabled when no selector is stored.
    SolutionRequest::ModuleSolutionID getSelectedSolution(SolutionRequest::ModuleID id) const;
    // Switches the module to another solution (logged); nothing when it is
    // already selected or the module has no selector.
    void selectSolution(SolutionRequest::ModuleID id, SolutionRequest::ModuleSolutionID solution);
    void selectSolutions(const SolutionRequest& request);

private:
    ModuleSelector* mSelectors[SolutionRequest::MODULE_COUNT];
};

#endif
