/*
 * Names the special-action selector and declares the member specialisations that its source file
 * defines.
 */
#ifndef MODULE_SPECIALACTIONSELECTOR_H
#define MODULE_SPECIALACTIONSELECTOR_H

#include "Module/ActionEngineSelector.h"
#include "Module/SpecialAction.h"

typedef ActionEngineSelector<SolutionRequest::MODULE_SPECIAL_ACTION> SpecialActionSelector;

// Declared here so that no including file instantiates the generic member instead.
template <>
std::unique_ptr<Module> SpecialActionSelector::createSolution(SolutionRequest::ModuleSolutionID id);
// Logs every cycle before running the solution.
template <>
bool SpecialActionSelector::executeParameterized();

#endif
