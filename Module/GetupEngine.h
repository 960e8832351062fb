/*
 * Names the engine base of the getup module, told apart by its module number.
 */
#ifndef MODULE_GETUPENGINE_H
#define MODULE_GETUPENGINE_H

#include "Module/ActionEngine.h"

typedef ActionEngine<SolutionRequest::MODULE_GETUP_ENGINE> GetupEngine;

#endif
