/*
 * Maps a role number to a fixed readable name by table lookup.
 */
#include "BehaviorControl/TeamRole.h"

namespace
{
// Indexed by role + 1, from ROLE_NONE to ROLE_GUARD7.
const char* const ROLE_NAMES[] = {"none",    "goalie",  "forward 1", "forward 2", "centre",  "guard 1",
                                  "guard 2", "guard 3", "guard 4",   "guard 5",   "guard 6", "guard 7"};
const int ROLE_NAME_COUNT = sizeof(ROLE_NAMES) / sizeof(ROLE_NAMES[0]);
// Fails the build when a role is added without a name: 10 - (-1) + 1 = 12 entries.
static_assert(ROLE_NAME_COUNT == ROLE_GUARD7 - ROLE_NONE + 1, "one name per role");
} // namespace

const char* TeamRoleName(int role)
{
    // ROLE_GUARD1 is 4, so it reads entry 5.
    const int index = role - ROLE_NONE;
    return index >= 0 && index < ROLE_NAME_COUNT ? ROLE_NAMES[index] : ROLE_NAMES[0];
}
