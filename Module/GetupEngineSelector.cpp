#include "Module/GetupEngineSelector.h"

GetupEngineSelector::GetupEngineSelector(ModuleHandler& handler, const GetupEngineInterfaces& interfaces)
    : ModuleSelector(SolutionRequest::MODULE_GETUP_ENGINE), GetupEngine(interfaces), mModuleHandler(handler)
{
    handler.setModuleSelector(moduleID, this);
}

GetupEngineSelector::~GetupEngineSelector()
{
    mModuleHandler.releaseModuleSelector(*this);
}

std::unique_ptr<Module> GetupEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with the record this selector
    // holds (static_cast<const GetupEngineInterfaces&>(*this)):
    // GETUP_VORANT3D Vorant3DGetupEngine, GETUP_NAO NaoGetupEngine.
    switch (id)
    {
    default:
        return nullptr;
    }
}

void GetupEngineSelector::execute()
{
    ModuleSelector::execute();
}

bool GetupEngineSelector::executeParameterized()
{
    GetupEngine* engine = solutionAs<GetupEngine>();
    return engine != nullptr && engine->executeParameterized();
}
