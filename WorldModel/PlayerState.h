#ifndef WORLDMODEL_PLAYERSTATE_H
#define WORLDMODEL_PLAYERSTATE_H

// Motion state of a seen player.
enum PlayerState
{
    PS_STAND = 0,
    PS_WALK = 1,
    PS_RUN = 2,
    PS_FALLEN = 3,
    PS_UNSEEN = 4 // the head is not seen
};

#endif
