/*
 * Builds the walking solution for a selected ID and forwards each walking cycle to it. The
 * selector registers itself with the module handler on construction and withdraws on destruction,
 * so the handler must outlive it.
 */
#include "Module/WalkingEngineSelector.h"

#include "Action/NaoWalkingEngine.h"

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
    // WALKING_NAO_DYNAMIC has no class; a number without a class leaves the module
    // without a solution.
    switch (id)
    {
    // Both IDs share one class.
    case SolutionRequest::WALKING_VORANT3D:
    case SolutionRequest::WALKING_NAO:
        return std::unique_ptr<Module>(new NaoWalkingEngine(static_cast<const WalkingEngineInterfaces&>(*this)));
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
    // Null without a solution; the false returned then tells the caller that no uninterruptible
    // motion is running.
    WalkingEngine* engine = solutionAs<WalkingEngine>();
    return engine != nullptr && engine->executeParameterized(request, param);
}
