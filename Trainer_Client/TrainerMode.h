#ifndef TRAINER_CLIENT_TRAINERMODE_H
#define TRAINER_CLIENT_TRAINERMODE_H

#include "Trainer_Client/control.h"
#include "Trainer_Client/trainer_client.h"
#include <string>

// Trainer-driven motion: with /Vorant/Trainer/Active set, the agent sends
// in play-on the joint commands of the motion read from the trainer pipe
// (/Vorant/Trainer/Pipe) instead of those of its action control.
class TrainerMode
{
public:
    // Reads the two keys.
    TrainerMode();

    // This cycle's joint commands: an action newly read from the pipe
    // replaces the one being played and starts at its first pose; before
    // any action arrives every joint holds still.
    std::string Command(trainer_client& client, action& act, control& player) const;

    bool mEnabled;
    std::string mPipePath;
};

#endif
