#include "HeadControl/HeadControlSelector.h"

#include "HeadControl/NaoHeadControl.h"

template <>
std::unique_ptr<Module> HeadControlSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // HEAD_CONTROL_VORANT3D has no class; a number without a class leaves the
    // module without a solution.
    switch (id)
    {
    case SolutionRequest::HEAD_CONTROL_NAO:
        return std::unique_ptr<Module>(new NaoHeadControl(mModuleHandler, mInterfaces));
    default:
        return nullptr;
    }
}
