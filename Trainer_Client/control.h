#ifndef TRAINER_CLIENT_CONTROL_H
#define TRAINER_CLIENT_CONTROL_H

#include "Trainer_Client/action.h"
#include "Trainer_Client/command.h"
#include <string>

// Plays a trainer action, one call per cycle: drives the important joints of
// the current pose towards their targets and moves on to the next pose once
// they have arrived (and the pose was held long enough) or its time limit
// has passed.
class control
{
public:
    // The effector command text of this cycle.
    std::string do_action(action* act);
    // Sets the rates of the pose's important joints; true when the pose is
    // complete.
    bool go_to_state(state* st, command* cmd);
    // The rate (rad/s, at most 100) towards `target` (degrees) limited to
    // maxVel degrees per cycle (a negative maxVel stops the joint); true when
    // it is below `precision`.
    bool get_rate(float target, float current, float maxVel, float precision, float& rate);
    std::string do_command(command* cmd);
    // Starts again at the first pose, now.
    void reset();

    // The robot joint id of a trainer index.
    static int transJointAngle(int i) { return i % 2 == 1 ? i + 3 : i + 5; }

    int mStateIndex = 0;
    std::string mName;
    int mStateCount = 0;
    int mRepeat = 0;
    // Simulation time at which the current pose started (s).
    float mStateStartTime = 0.0f;
    command mCommand;
};

#endif
