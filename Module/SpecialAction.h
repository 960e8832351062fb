/*
 * Names the action-engine instantiation through which special actions are run.
 */
#ifndef MODULE_SPECIALACTION_H
#define MODULE_SPECIALACTION_H

#include "Module/ActionEngine.h"

typedef ActionEngine<SolutionRequest::MODULE_SPECIAL_ACTION> SpecialAction;

#endif
