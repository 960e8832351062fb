#ifndef TRAINER_CLIENT_COMMAND_H
#define TRAINER_CLIENT_COMMAND_H

#include "Trainer_Client/state.h"
#include <string>

// The joint rates the trainer's motion commands in this cycle, by trainer
// index.
class command
{
public:
    float power[state::JOINT_COUNT] = {};
};

// The trainer addresses 22 joints by index: arms, legs (right and left
// alternating), then the two head joints.
const int TRAINER_JOINT_COUNT = 22;
extern const char* const joint_number_to_name[TRAINER_JOINT_COUNT];

// The trainer index of a perceptor joint name ("raj1" is 0); a name outside
// the table is reported on standard error and leaves `index` unchanged.
void joint_name_to_number(const std::string& name, int& index, int&);

#endif
