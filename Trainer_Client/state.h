#ifndef TRAINER_CLIENT_STATE_H
#define TRAINER_CLIENT_STATE_H

// One key pose of a trainer action: for each of the 20 arm and leg joints
// (trainer index 0 to 19) a target angle, the largest step per cycle
// towards it, the rate below which the joint has arrived, and whether the
// pose waits for it.
class state
{
public:
    static constexpr int JOINT_COUNT = 20;

    // Traces the (default) values of every joint to "TrainerLog".
    state();

    // Least time the pose is held (s); negative for none.
    double min_time = -1.0;
    // Time after which the next pose starts in any case (s); 0 or less for none.
    double arr = -1.0;
    float angle[JOINT_COUNT] = {};     // degrees
    float gain[JOINT_COUNT] = {};      // degrees per cycle
    float precision[JOINT_COUNT] = {}; // commanded rate counting as arrived
    bool imp[JOINT_COUNT] = {};
};

#endif
