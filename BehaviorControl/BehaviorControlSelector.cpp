#include "BehaviorControl/BehaviorControlSelector.h"

#include "BehaviorControl/NaoBehaviorControl.h"
#include "BehaviorControl/Vorant3DBehaviorControl.h"
#include "BehaviorControl/WalkPathPlanningControl.h"

template <>
std::unique_ptr<Module> BehaviorControlSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with (mModuleHandler, mInterfaces).
    // BEHAVIOR_BASICS_TESTER has no class; a number without a class leaves the
    // module without a solution.
    switch (id)
    {
    case SolutionRequest::BEHAVIOR_VORANT3D:
        return std::make_unique<Vorant3DBehaviorControl>(mModuleHandler, mInterfaces);
    case SolutionRequest::BEHAVIOR_NAO:
        return std::make_unique<NaoBehaviorControl>(mModuleHandler, mInterfaces);
    case SolutionRequest::BEHAVIOR_WALK_PATH_PLANNING_DEBUG:
        return std::make_unique<WalkPathPlanningControl>(mModuleHandler, mInterfaces);
    default:
        return nullptr;
    }
}
