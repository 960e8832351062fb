#include "Action/KeyFrameKick.h"

#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"

#include <cmath>

namespace
{
// Left and right joints alternate from id 4 on: left even, right odd.
int mirrorId(int id) { return id % 2 == 0 ? id + 1 : id - 1; }

// Joints whose angle changes sign when a left-foot frame is played with
// the right foot: the mirror image turns their axes around.
bool flipsInMirror(int id)
{
    switch ((id - KICK_FIRST_JOINT) / 2)
    {
    case 1: // shoulder roll
    case 2: // elbow yaw
    case 3: // elbow roll
    case 5: // hip roll
    case 9: // ankle roll
        return true;
    default: return false;
    }
}
}

KeyFrameKick::KeyFrameKick(const JointArray& jointAngles, const JointArray& jointVelocities)
    : mLeftFoot(true), mStartCycle(0), mJointAngles(jointAngles), mJointVelocities(jointVelocities)
{
}

void KeyFrameKick::Start(const KeyFrameKickSet& set, bool leftFoot, int32_t now)
{
    mSet = set;
    mLeftFoot = leftFoot;
    mStartCycle = now;
}

int KeyFrameKick::FrameAt(int32_t elapsed) const
{
    const int frames = static_cast<int>(mSet.mFrames.size());
    int end = 0;
    for (int frame = 0; frame < frames; ++frame)
    {
        end += mSet.mFrames[frame].cycles;
        if (elapsed < end)
            return frame;
    }
    return frames - 1;
}

float KeyFrameKick::Target(int frame, int id) const
{
    if (mLeftFoot)
        return mSet.mFrames[frame].targets[id - KICK_FIRST_JOINT];
    const float target = mSet.mFrames[frame].targets[mirrorId(id) - KICK_FIRST_JOINT];
    return flipsInMirror(id) ? -target : target;
}

bool KeyFrameKick::Play(int32_t now)
{
    const int32_t elapsed = now - mStartCycle;
    const int frame = FrameAt(elapsed);
    for (int id = KICK_FIRST_JOINT; id < KICK_FIRST_JOINT + KICK_JOINTS; ++id)
    {
        const float error = gDegToRad(Target(frame, id)) - mJointAngles[id];
        if (!std::isfinite(error))
        {
            Logger()["ActionLog"] << "NaoAction ERROR: (KeyFrameKick) angle of joint " << id << " is not finite"
                                  << std::endl;
            mJointVelocities[id] = 0.0f;
            continue;
        }
        mJointVelocities[id] = gMax(-MAX_JOINT_SPEED, gMin(error * mSet.mFrames[frame].gain, MAX_JOINT_SPEED));
    }
    return elapsed + 1 < mSet.TotalCycles();
}
