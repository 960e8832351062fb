/*
 * Fills in the two special-action parts of the generic action selector: which class serves a
 * solution ID, and how a cycle is run.
 */
#include "Module/SpecialActionSelector.h"

#include "Action/NaoSpecialAction.h"
#include "Utilities/Logger.h"

template <>
std::unique_ptr<Module> SpecialActionSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    const SpecialActionInterfaces& interfaces = *this;
    switch (id)
    {
    case SolutionRequest::SPECIAL_ACTION_NAO: return std::make_unique<NaoSpecialAction>(interfaces);
    // An ID without a class yields no solution object.
    default: return nullptr;
    }
}

template <>
bool SpecialActionSelector::executeParameterized()
{
    Logger()["ActionLog"] << "DivingSave: " << std::endl;
    return executeSolution();
}
