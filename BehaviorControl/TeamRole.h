#ifndef BEHAVIORCONTROL_TEAMROLE_H
#define BEHAVIORCONTROL_TEAMROLE_H

// The role the world model assigns the own player in its team
// (Self::roleinteam).
enum TeamRole : int
{
    ROLE_NONE = -1,
    ROLE_GOALIE = 0,
    ROLE_FORWARD1 = 1,
    ROLE_FORWARD2 = 2,
    ROLE_CENTER = 3,
    ROLE_GUARD1 = 4,
    ROLE_GUARD2 = 5,
    ROLE_GUARD3 = 6,
    ROLE_GUARD4 = 7,
    ROLE_GUARD5 = 8,
    ROLE_GUARD6 = 9,
    ROLE_GUARD7 = 10
};

// The role as a person reads it ("goalie", "forward 1", "guard 3"); "none"
// for ROLE_NONE and for a number outside the table.
const char* TeamRoleName(int role);

#endif
