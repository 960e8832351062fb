/*
 * Keeps one table entry per module, pointing at that module's selector, and forwards solution
 * queries and switches to it. A selector registers through setModuleSelector(), which builds its
 * solution at once, and has to withdraw through releaseModuleSelector() before it is destroyed,
 * because the table holds plain pointers.
 */
#include "Module/ModuleHandler.h"

#include "Module/ModuleSelector.h"
#include "Utilities/Assertion.h"
#include "Utilities/Logger.h"

ModuleHandler::ModuleHandler()
{
    for (ModuleSelector*& selector : mSelectors)
        selector = nullptr;
}

void ModuleHandler::setModuleSelector(SolutionRequest::ModuleID id, ModuleSelector* selector)
{
    if (!SolutionRequest::isModule(id))
        failAssertion("SolutionRequest::isModule(id)", "Module/ModuleHandler", __LINE__, __PRETTY_FUNCTION__);
    // Stored before init(), so the entry is already in place while the solution is being
    // constructed.
    mSelectors[id] = selector;
    if (selector != nullptr)
        selector->init();
}

void ModuleHandler::releaseModuleSelector(const ModuleSelector& selector)
{
    // If a second selector has registered for the same module, destroying the first must not clear
    // the newer entry.
    if (pGetModuleSelector(selector.moduleID) == &selector)
        mSelectors[selector.moduleID] = nullptr;
}

ModuleSelector* ModuleHandler::pGetModuleSelector(SolutionRequest::ModuleID id) const
{
    return SolutionRequest::isModule(id) ? mSelectors[id] : nullptr;
}

SolutionRequest::ModuleSolutionID ModuleHandler::getSelectedSolution(SolutionRequest::ModuleID id) const
{
    const ModuleSelector* selector = pGetModuleSelector(id);
    return selector != nullptr ? selector->selectedSolution : SolutionRequest::SOLUTION_DISABLED;
}

void ModuleHandler::selectSolution(SolutionRequest::ModuleID id, SolutionRequest::ModuleSolutionID solution)
{
    ModuleSelector* selector = pGetModuleSelector(id);
    if (selector == nullptr || selector->selectedSolution == solution)
        return;
    // Logged before the switch, which overwrites the old number in selectedSolution.
    Logger()["ActionLog"] << " Switched solution for " << SolutionRequest::getModuleName(id) << " from "
                          << SolutionRequest::getModuleSolutionName(id, selector->selectedSolution) << " to "
                          << SolutionRequest::getModuleSolutionName(id, solution) << std::endl;
    selector->selectSolution(solution);
}

void ModuleHandler::selectSolutions(const SolutionRequest& request)
{
    // Ascending order handles the action control (3) before the getup, kick and special-action
    // modules (4 to 6), so selectors that a new action control registers for those are still
    // reached in this pass.
    for (int id = 0; id < SolutionRequest::MODULE_COUNT; ++id)
        selectSolution(SolutionRequest::ModuleID(id), request[SolutionRequest::ModuleID(id)]);
}
