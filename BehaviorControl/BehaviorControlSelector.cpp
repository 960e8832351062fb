#include "BehaviorControl/BehaviorControlSelector.h"

#include "BehaviorControl/Vorant3DBehaviorControl.h"

template <>
std::unique_ptr<Module> BehaviorControlSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with (mModuleHandler, mInterfaces):
    // BEHAVIOR_VORANT3D Vorant3DBehaviorControl, BEHAVIOR_NAO NaoBehaviorControl,
    // BEHAVIOR_WALK_PATH_PLANNING_DEBUG WalkPathPlanningControl. BEHAVIOR_BASICS_TESTER
    // has no class; a number without a class leaves the module without a solution.
    switch (id)
    {
    case SolutionRequest::BEHAVIOR_VORANT3D:
        return std::unique_ptr<Module>(new Vorant3DBehaviorControl(mModuleHandler, mInterfaces));
    default:
        return nullptr;
    }
}
