#include "Module/SpecialActionSelector.h"

#include "Utilities/Logger.h"

SpecialActionSelector::SpecialActionSelector(ModuleHandler& handler, const SpecialActionInterfaces& interfaces)
    : ModuleSelector(SolutionRequest::MODULE_SPECIAL_ACTION), SpecialAction(interfaces), mModuleHandler(handler)
{
    handler.setModuleSelector(moduleID, this);
}

SpecialActionSelector::~SpecialActionSelector()
{
    mModuleHandler.releaseModuleSelector(*this);
}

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

void SpecialActionSelector::execute()
{
    ModuleSelector::execute();
}

bool SpecialActionSelector::executeParameterized()
{
    Logger()["ActionLog"] << "DivingSave: " << std::endl;
    SpecialAction* engine = solutionAs<SpecialAction>();
    return engine != nullptr && engine->executeParameterized();
}
