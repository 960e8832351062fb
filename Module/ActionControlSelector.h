/*
 * Names the selector that creates and runs the action-control solution.
 */
#ifndef MODULE_ACTIONCONTROLSELECTOR_H
#define MODULE_ACTIONCONTROLSELECTOR_H

#include "Module/ActionControlInterfaces.h"
#include "Module/ControlSelector.h"

typedef ControlSelector<ActionControlInterfaces, SolutionRequest::MODULE_ACTION_CONTROL> ActionControlSelector;

/* The specialization has to be declared before any use that would instantiate the member
   implicitly. */
template <>
std::unique_ptr<Module> ActionControlSelector::createSolution(SolutionRequest::ModuleSolutionID id);

#endif
