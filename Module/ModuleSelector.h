#ifndef MODULE_MODULESELECTOR_H
#define MODULE_MODULESELECTOR_H

#include "Module/Module.h"
#include "Module/SolutionRequest.h"
#include <memory>
#include <string>

// Owns the selected solution of one module, creates it from its solution
// number, runs it and keeps the command it produced.
//
// A concrete selector registers itself with the ModuleHandler at the end of its
// constructor; the handler then calls init(), which creates the default
// solution through the concrete createSolution().
class ModuleSelector
{
public:
    explicit ModuleSelector(SolutionRequest::ModuleID moduleID);
    virtual ~ModuleSelector() = default;
    ModuleSelector(const ModuleSelector&) = delete;
    ModuleSelector& operator=(const ModuleSelector&) = delete;

    // A new solution object, or null when the number has no solution class.
    virtual std::unique_ptr<Module> createSolution(SolutionRequest::ModuleSolutionID id) = 0;
    // Replaces the solution (and forgets its command) unless `id` is already
    // selected. `id` must be below solutionRequestMaxNumOfSolutions.
    virtual void selectSolution(SolutionRequest::ModuleSolutionID id);
    // Runs the solution, if any, and keeps its command.
    virtual void execute();

    // Creates the selected solution and logs the outcome.
    void init();
    SolutionRequest::ModuleSolutionID getSelectedSolution() const { return selectedSolution; }

    SolutionRequest::ModuleSolutionID selectedSolution;
    std::string command;
    const SolutionRequest::ModuleID moduleID;
    std::unique_ptr<Module> solution;

protected:
    // The solution as the module class the concrete selector created it as.
    template <class ModuleClass>
    ModuleClass* solutionAs() const
    {
        return static_cast<ModuleClass*>(solution.get());
    }
};

#endif
