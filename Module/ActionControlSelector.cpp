#include "Module/ActionControlSelector.h"

ActionControlSelector::ActionControlSelector(ModuleHandler& handler, const ActionControlInterfaces& interfaces)
    : ModuleSelector(SolutionRequest::MODULE_ACTION_CONTROL), mModuleHandler(handler), mInterfaces(interfaces)
{
    handler.setModuleSelector(moduleID, this);
}

ActionControlSelector::~ActionControlSelector()
{
    mModuleHandler.releaseModuleSelector(*this);
}

std::unique_ptr<Module> ActionControlSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with (mModuleHandler, mInterfaces):
    // ACTION_CONTROL_VORANT3D and ACTION_CONTROL_NAO both NaoActionControl.
    // ACTION_CONTROL_DEBUG has no class; a number without a class leaves the module
    // without a solution, so no joint commands are produced.
    switch (id)
    {
    default:
        return nullptr;
    }
}
