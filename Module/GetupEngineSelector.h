/*
 * Binds the engine selector template to the getup module and declares the factory specialization
 * that picks its solution class.
 */
#ifndef MODULE_GETUPENGINESELECTOR_H
#define MODULE_GETUPENGINESELECTOR_H

#include "Module/ActionEngineSelector.h"
#include "Module/GetupEngine.h"

typedef ActionEngineSelector<SolutionRequest::MODULE_GETUP_ENGINE> GetupEngineSelector;

template <>
std::unique_ptr<Module> GetupEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id);

#endif
