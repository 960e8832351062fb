/*
 * Binds the generic control selector to the behaviour interfaces and module id.
 */
#ifndef BEHAVIORCONTROL_BEHAVIORCONTROLSELECTOR_H
#define BEHAVIORCONTROL_BEHAVIORCONTROLSELECTOR_H

#include "Module/BehaviorControlInterfaces.h"
#include "Module/ControlSelector.h"

typedef ControlSelector<BehaviorControlInterfaces, SolutionRequest::MODULE_BEHAVIOR_CONTROL> BehaviorControlSelector;

/* Has to be declared before any use that would instantiate the generic createSolution. */
template <>
std::unique_ptr<Module> BehaviorControlSelector::createSolution(SolutionRequest::ModuleSolutionID id);

#endif
