/*
 * Maps an action number to a fixed text; a number without a case, such as ACTION_COUNT, yields a
 * hint text instead of an error.
 */
#include "Module/ActionRequest.h"

std::string ActionRequest::getActionName(ActionID id)
{
    switch (id)
    {
    case ACTION_STAND:
        return "stand";
    case ACTION_WALK:
        return "walk";
    case ACTION_KICK:
        return "kick";
    case ACTION_SPECIAL_ACTION:
        return "specialAction";
    case ACTION_GETUP:
        return "getup";
    case ACTION_STOP:
        return "stop";
    default:
        return "Unknown action name, please edit ActionRequest::getActionName";
    }
}
