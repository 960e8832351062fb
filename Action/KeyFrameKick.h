#ifndef ACTION_KEYFRAMEKICK_H
#define ACTION_KEYFRAMEKICK_H

#include "Action/KeyFrameKickSet.h"
#include "Module/JointArray.h"

#include <cstdint>

// Plays a key-frame kick with either foot: each cycle every arm and leg
// joint is driven toward the current frame's angle at the frame's gain,
// the velocity capped at what the server's fastest joint can turn. A set is
// written for the left foot; for the right one every frame is mirrored
// (left and right joints swapped, the angles of the roll and yaw joints
// negated).
class KeyFrameKick
{
public:
    // Fastest joint of any NAO type (the faster ankle pitch), rad/s.
    static constexpr float MAX_JOINT_SPEED = 8.8f;

    KeyFrameKick(const JointArray& jointAngles, const JointArray& jointVelocities);

    // Starts `set` with the left or the right foot at cycle `now`.
    void Start(const KeyFrameKickSet& set, bool leftFoot, int32_t now);
    // Drives the joints for cycle `now`; false in the last cycle of the last
    // frame, which is still driven.
    bool Play(int32_t now);

    // The frame played at `elapsed` cycles after the start (the last frame
    // beyond the end).
    int FrameAt(int32_t elapsed) const;
    // Target, degrees, of joint `id` in frame `frame` for the foot kicking.
    float Target(int frame, int id) const;

    KeyFrameKickSet mSet;
    bool mLeftFoot;
    int32_t mStartCycle;

private:
    JointArray mJointAngles;
    JointArray mJointVelocities;
};

#endif
