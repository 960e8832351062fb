#include "Module/SpecialActionSelector.h"

#include "Utilities/Logger.h"

template <>
std::unique_ptr<Module> SpecialActionSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with the record this selector
    // holds (static_cast<const SpecialActionInterfaces&>(*this)):
    // SPECIAL_ACTION_NAO NaoSpecialAction.
    switch (id)
    {
    default:
        return nullptr;
    }
}

template <>
bool SpecialActionSelector::executeParameterized()
{
    Logger()["ActionLog"] << "DivingSave: " << std::endl;
    return executeSolution();
}
