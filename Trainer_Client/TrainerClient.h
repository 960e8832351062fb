#ifndef TRAINER_CLIENT_TRAINERCLIENT_H
#define TRAINER_CLIENT_TRAINERCLIENT_H

// The trainer objects the agent owns: the reader of scripted motions from
// the trainer pipe, the motion it holds, the control that plays it and the
// switch that lets it drive the robot.
#include "Trainer_Client/TrainerMode.h"
#include "Trainer_Client/action.h"
#include "Trainer_Client/control.h"
#include "Trainer_Client/trainer_client.h"

#endif
