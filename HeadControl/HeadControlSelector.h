/*
 * Binds the generic selector to head control and declares its createSolution specialization, so
 * that including code does not instantiate the generic one.
 */
#ifndef HEADCONTROL_HEADCONTROLSELECTOR_H
#define HEADCONTROL_HEADCONTROLSELECTOR_H

#include "Module/ControlSelector.h"
#include "Module/HeadControlInterfaces.h"

typedef ControlSelector<HeadControlInterfaces, SolutionRequest::MODULE_HEAD_CONTROL> HeadControlSelector;

template <>
std::unique_ptr<Module> HeadControlSelector::createSolution(SolutionRequest::ModuleSolutionID id);

#endif
