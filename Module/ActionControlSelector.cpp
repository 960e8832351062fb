#include "Module/ActionControlSelector.h"

#include "Action/NaoActionControl.h"

template <>
std::unique_ptr<Module> ActionControlSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // ACTION_CONTROL_DEBUG has no class; a number without a class leaves the module
    // without a solution, so no joint commands are produced.
    switch (id)
    {
    case SolutionRequest::ACTION_CONTROL_VORANT3D:
    case SolutionRequest::ACTION_CONTROL_NAO:
        return std::unique_ptr<Module>(new NaoActionControl(mModuleHandler, mInterfaces));
    default:
        return nullptr;
    }
}
