#ifndef ACTION_FIXEDWALKREQUEST_H
#define ACTION_FIXEDWALKREQUEST_H

#include "Module/ActionRequest.h"

// Walk test: with /Vorant/WalkTest/Enabled set, the player walks with the
// fixed step of /Vorant/WalkTest/Forward, Lateral (metres per step, lateral
// positive to the right) and Rotation (degrees per step) instead of what the
// behaviour asks for, to try the walking in a real server.
class FixedWalkRequest
{
public:
    // Reads the four keys.
    FixedWalkRequest();

    // When enabled, makes `request` a walk with the fixed step and returns
    // true; otherwise leaves it alone and returns false.
    bool Apply(ActionRequest& request) const;

    bool mEnabled;
    WalkRequest mWalkRequest;
};

#endif
