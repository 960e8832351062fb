/*
 * Binds the engine selector template to the kick module and declares the factory specialization
 * that picks its solution class.
 */
#ifndef MODULE_KICKENGINESELECTOR_H
#define MODULE_KICKENGINESELECTOR_H

#include "Module/ActionEngineSelector.h"
#include "Module/KickEngine.h"

typedef ActionEngineSelector<SolutionRequest::MODULE_KICK_ENGINE> KickEngineSelector;

template <>
std::unique_ptr<Module> KickEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id);

#endif
