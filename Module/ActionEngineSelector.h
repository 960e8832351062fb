#ifndef MODULE_ACTIONENGINESELECTOR_H
#define MODULE_ACTIONENGINESELECTOR_H

#include "Module/ActionEngine.h"
#include "Module/ModuleHandler.h"
#include "Module/ModuleSelector.h"

// Selector of the getup, kick or special-action module. It is that engine
// itself, so the action control drives whichever solution is selected through
// that interface. Each module defines its own createSolution(), one case per
// solution class.
template <SolutionRequest::ModuleID module>
class ActionEngineSelector : public ModuleSelector, public ActionEngine<module>
{
public:
    ActionEngineSelector(ModuleHandler& handler, const MotionEngineInterfaces& interfaces)
        : ModuleSelector(module), ActionEngine<module>(interfaces), mModuleHandler(handler)
    {
        handler.setModuleSelector(moduleID, this);
    }
    ~ActionEngineSelector() override { mModuleHandler.releaseModuleSelector(*this); }

    std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) override;
    void execute() override { ModuleSelector::execute(); }
    bool executeParameterized() override { return executeSolution(); }

protected:
    // The solution's result, or false without a solution.
    bool executeSolution()
    {
        ActionEngine<module>* engine = solutionAs<ActionEngine<module>>();
        return engine != nullptr && engine->executeParameterized();
    }

private:
    ModuleHandler& mModuleHandler;
};

#endif
