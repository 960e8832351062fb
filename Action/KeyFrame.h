#ifndef ACTION_KEYFRAME_H
#define ACTION_KEYFRAME_H

#include <cstddef>

// Goal of one joint in one key frame: a target angle and the limit (or gain)
// the engine's servo is given, both in degrees.
struct ServoGoal
{
    float target;
    float limit;
};

// One row of a key-frame table: a joint and its goal in each key frame of a
// sequence, so a table reads like the sequence, a column per key frame.
template <class Goal, std::size_t FRAMES>
struct KeyFrameRow
{
    int joint;
    Goal goals[FRAMES];
};

// Plays key frame `frame` of `table`: servo(joint, goal) for every row in
// table order. A frame beyond the table commands nothing.
template <class Goal, std::size_t FRAMES, std::size_t ROWS, class Servo>
void PlayKeyFrame(const KeyFrameRow<Goal, FRAMES> (&table)[ROWS], std::size_t frame, Servo servo)
{
    if (frame >= FRAMES)
        return;
    for (const KeyFrameRow<Goal, FRAMES>& row : table)
        servo(row.joint, row.goals[frame]);
}

#endif
