#include "HeadControl/HeadControlSelector.h"

template <>
std::unique_ptr<Module> HeadControlSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with (mModuleHandler, mInterfaces):
    // HEAD_CONTROL_NAO NaoHeadControl. HEAD_CONTROL_VORANT3D has no class; a number
    // without a class leaves the module without a solution.
    switch (id)
    {
    default:
        return nullptr;
    }
}
