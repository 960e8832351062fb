#ifndef MODULE_WALKINGENGINESELECTOR_H
#define MODULE_WALKINGENGINESELECTOR_H

#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"
#include "Module/WalkingEngine.h"

// Selector of the walking engine. It is a WalkingEngine itself, so the action
// control drives whichever solution is selected through that interface.
class WalkingEngineSelector : public ModuleSelector, public WalkingEngine
{
public:
    WalkingEngineSelector(ModuleHandler& handler, SolutionRequest::ModuleID moduleID,
                          const WalkingEngineInterfaces& interfaces);
    ~WalkingEngineSelector() override;

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;
    void execute() override;
    // The solution's result, or false without a solution.
    bool executeParameterized(const WalkRequest& request, double param) override;

private:
    ModuleHandler& mModuleHandler;
};

#endif
