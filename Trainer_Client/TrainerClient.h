#ifndef TRAINER_CLIENT_TRAINERCLIENT_H
#define TRAINER_CLIENT_TRAINERCLIENT_H

// Reader of scripted motions from the trainer pipe, the motion it holds and
// the control that plays it. The agent creates one of each; the match cycle
// does not drive them.
class trainer_client
{
};

class action
{
};

class control
{
};

#endif
