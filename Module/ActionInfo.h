#ifndef MODULE_ACTIONINFO_H
#define MODULE_ACTIONINFO_H

#include "Module/ActionRequest.h"

// What the action control executed: the executed request plus walking feedback.
class ActionInfo : public ActionRequest
{
public:
    double walkParam = 0.0;
    // True exactly while the action control is stopping the walk.
    bool stopWalking = false;
};

#endif
