/*
 * Carries the number of the requested kick, 0 until one is set.
 */
#ifndef MODULE_KICKREQUEST_H
#define MODULE_KICKREQUEST_H

#include <cstdint>

class KickRequest
{
public:
    int32_t kickID = 0;
};

#endif
