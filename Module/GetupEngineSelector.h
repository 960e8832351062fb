#ifndef MODULE_GETUPENGINESELECTOR_H
#define MODULE_GETUPENGINESELECTOR_H

#include "Module/GetupEngine.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the GetupEngine module. It is a GetupEngine itself, so the action control drives
// whichever solution is selected through that interface.
class GetupEngineSelector : public ModuleSelector, public GetupEngine
{
public:
    GetupEngineSelector(ModuleHandler& handler, const GetupEngineInterfaces& interfaces);
    ~GetupEngineSelector() override;

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;
    void execute() override;
    // The solution's result, or false without a solution.
    bool executeParameterized() override;

private:
    ModuleHandler& mModuleHandler;
};

#endif
