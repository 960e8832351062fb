#include "Module/ModuleSelector.h"

#include "Utilities/Assertion.h"
#include "Utilities/Logger.h"

namespace
{
void logSolutionLine(const char* what, const ModuleSelector& selector)
{
    Logger()["ActionLog"] << "ModuleSelector::init(): " << what << " \""
                          << SolutionRequest::getModuleSolutionName(selector.moduleID, selector.selectedSolution)
                          << "\" of module \"" << SolutionRequest::getModuleName(selector.moduleID) << "\"."
                          << std::endl;
}
} // namespace

ModuleSelector::ModuleSelector(SolutionRequest::ModuleID moduleID)
    : selectedSolution(SolutionRequest::getDefaultSolution(moduleID)), moduleID(moduleID)
{
}

void ModuleSelector::init()
{
    solution = createSolution(selectedSolution);
    logSolutionLine("create default solution", *this);
    if (solution == nullptr && selectedSolution != SolutionRequest::SOLUTION_DISABLED)
        logSolutionLine("could not create default solution", *this);
}

void ModuleSelector::selectSolution(SolutionRequest::ModuleSolutionID id)
{
    if (!(id < solutionRequestMaxNumOfSolutions))
        failAssertion("id < solutionRequestMaxNumOfSolutions", "Module/ModuleSelector", 37, __PRETTY_FUNCTION__);
    if (id == selectedSolution)
        return;
    // The old solution goes first: it may own selectors registered under the
    // same handler entries that the new one will take.
    solution.reset();
    // The old solution's command must not outlive it.
    command.clear();
    selectedSolution = id;
    init();
}

void ModuleSelector::execute()
{
    if (solution == nullptr)
        return;
    solution->execute();
    command = solution->GetActionCommand();
}
