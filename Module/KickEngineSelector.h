#ifndef MODULE_KICKENGINESELECTOR_H
#define MODULE_KICKENGINESELECTOR_H

#include "Module/KickEngine.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the KickEngine module. It is a KickEngine itself, so the action control drives
// whichever solution is selected through that interface.
class KickEngineSelector : public ModuleSelector, public KickEngine
{
public:
    KickEngineSelector(ModuleHandler& handler, const KickEngineInterfaces& interfaces);
    ~KickEngineSelector() override;

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;
    void execute() override;
    // The solution's result, or false without a solution.
    bool executeParameterized() override;

private:
    ModuleHandler& mModuleHandler;
};

#endif
