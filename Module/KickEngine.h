/*
 * Names the engine base of the kick module, told apart by its module number.
 */
#ifndef MODULE_KICKENGINE_H
#define MODULE_KICKENGINE_H

#include "Module/ActionEngine.h"

typedef ActionEngine<SolutionRequest::MODULE_KICK_ENGINE> KickEngine;

#endif
