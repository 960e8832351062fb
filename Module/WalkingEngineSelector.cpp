#include "Module/WalkingEngineSelector.h"

WalkingEngineSelector::WalkingEngineSelector(ModuleHandler& handler, SolutionRequest::ModuleID moduleID,
                                             const WalkingEngineInterfaces& interfaces)
    : ModuleSelector(moduleID), WalkingEngine(interfaces), mModuleHandler(handler)
{
    handler.setModuleSelector(moduleID, this);
}

WalkingEngineSelector::~WalkingEngineSelector()
{
    mModuleHandler.releaseModuleSelector(*this);
}

std::unique_ptr<Module> WalkingEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with the record this selector
    // holds (static_cast<const WalkingEngineInterfaces&>(*this)):
    // WALKING_VORANT3D and WALKING_NAO both NaoWalkingEngine. WALKING_NAO_DYNAMIC has
    // no class; a number without a class leaves the module without a solution.
    switch (id)
    {
    default:
        return nullptr;
    }
}

void WalkingEngineSelector::execute()
{
    ModuleSelector::execute();
}

bool WalkingEngineSelector::executeParameterized(const WalkRequest& request, double param)
{
    WalkingEngine* engine = solutionAs<WalkingEngine>();
    return engine != nullptr && engine->executeParameterized(request, param);
}
