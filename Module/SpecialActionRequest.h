/*
 * Carries the one special action wanted, as a numeric ID.
 */
#ifndef MODULE_SPECIALACTIONREQUEST_H
#define MODULE_SPECIALACTIONREQUEST_H

#include <cstdint>

class SpecialActionRequest
{
public:
    enum SpecialActionID : int32_t
    {
        SA_DIVING_SAVE_LEFT = 4,
        SA_DIVING_SAVE_RIGHT = 5,
        SA_INITIAL_POSITION = 6
    };

    /* 0 matches none of the enumerators, so a fresh request names no action. */
    SpecialActionID specialActionID = SpecialActionID(0);
};

#endif
