#include "Action/KeyFrameKickSet.h"

#include "Action/ConfigurationRow.h"
#include "Action/KickJointRows.h"
#include "Utilities/XMLParser.h"

#include <cmath>
#include <sstream>

const char* const KeyFrameKickSet::DEFAULT_SET = "Default";

namespace
{
const char* const SET_ROOT = "/Vorant/KickEngine/LongKick/";

const int MOST_FRAMES = 16;
const int MOST_CYCLES_PER_FRAME = 100;
// Any joint's angle, degrees, lies within this; targets beyond a joint's
// own stop just drive it against the stop.
const float LARGEST_ANGLE = 180.0f;
const float LEAST_GAIN = 1.0f;
const float LARGEST_GAIN = 100.0f;
// The ball lies within a foot's length of the kicking foot.
const float LARGEST_BALL_OFFSET = 0.16f;

// The hand-made kick: cycles and gain of each frame, then a row per joint
// in the order of KICK_JOINT_NAMES. Arms up and legs straight, the weight
// onto the right leg, the left leg lifted, drawn back, swung through the
// ball, drawn in and set down, the weight back onto both legs, the stand
// posture of the walking engine.
const int DEFAULT_FRAMES = 9;
const int DEFAULT_CYCLES[DEFAULT_FRAMES] = {20, 25, 12, 10, 8, 12, 12, 20, 20};
const float DEFAULT_GAINS[DEFAULT_FRAMES] = {8, 8, 10, 20, 40, 15, 10, 8, 8};
const float DEFAULT_TARGETS[KICK_JOINTS][DEFAULT_FRAMES] = {
    {-120, -120, -120, -120, -120, -120, -120, -120, -90}, // lae1
    {-120, -120, -120, -120, -120, -120, -120, -120, -90}, // rae1
    {20, 20, 20, 20, 20, 20, 20, 20, 7}, // lae2
    {-10, -10, -10, -10, -10, -10, -10, -10, -7}, // rae2
    {-80, -80, -80, -80, -80, -80, -80, -80, -90}, // lae3
    {80, 80, 80, 80, 80, 80, 80, 80, 90}, // rae3
    {-80, -80, -80, -80, -80, -80, -80, -80, -35}, // lae4
    {80, 80, 80, 80, 80, 80, 80, 80, 35}, // rae4
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, // lle1
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, // rle1
    {0, 10, 10, 10, 10, 10, 10, 0, 0}, // lle2
    {0, 12, 12, 12, 12, 12, 12, 0, 0}, // rle2
    {5, 5, 10, 0, 50, 22, 0, 5, 35.6}, // lle3
    {5, 0, 0, 0, 0, 0, 0, 5, 35.6}, // rle3
    {-23, -23, -60, -80, -10, -40, 0, -23, -60}, // lle4
    {-23, 0, 0, 0, 0, 0, 0, -23, -60}, // rle4
    {19, 19, 30, 60, 0, 17, -2, 19, 34.5}, // lle5
    {19, -2, -2, -2, -2, -2, -2, 19, 34.5}, // rle5
    {0, -10, -10, -10, -10, -10, -10, 0, 0}, // lle6
    {0, -12, -12, -12, -12, -12, -12, 0, 0}, // rle6
};
// Ahead and inward, metres.
const float DEFAULT_BALL[2] = {0.01f, 0.0f};
}

KeyFrameKickSet::KeyFrameKickSet() : mFrames(DEFAULT_FRAMES), mBallAhead(DEFAULT_BALL[0]), mBallInward(DEFAULT_BALL[1])
{
    for (int frame = 0; frame < DEFAULT_FRAMES; ++frame)
    {
        mFrames[frame].cycles = DEFAULT_CYCLES[frame];
        mFrames[frame].gain = DEFAULT_GAINS[frame];
        for (int joint = 0; joint < KICK_JOINTS; ++joint)
            mFrames[frame].targets[joint] = DEFAULT_TARGETS[joint][frame];
    }
}

bool KeyFrameKickSet::Read(XMLParser& parser, const std::string& set, std::string& error)
{
    std::string path;
    if (!SetPath(SET_ROOT, set, path, error))
        return false;
    std::vector<float> cycles, gains, ball;
    std::vector<std::vector<float>> targets;
    if (!ReadBoundedRow(parser, path + "Cycles", 0, 1, MOST_CYCLES_PER_FRAME, cycles, error))
        return false;
    if (cycles.empty() || cycles.size() > static_cast<size_t>(MOST_FRAMES))
    {
        std::ostringstream out;
        out << path << "Cycles holds " << cycles.size() << " frames, not 1 to " << MOST_FRAMES;
        error = out.str();
        return false;
    }
    if (!ReadBoundedRow(parser, path + "Gain", cycles.size(), LEAST_GAIN, LARGEST_GAIN, gains, error) ||
        !ReadKickJointRows(parser, path, cycles.size(), -LARGEST_ANGLE, LARGEST_ANGLE, targets, error) ||
        !ReadBoundedRow(parser, path + "Ball", 2, -LARGEST_BALL_OFFSET, LARGEST_BALL_OFFSET, ball, error))
        return false;
    mBallAhead = ball[0];
    mBallInward = ball[1];
    mFrames.assign(cycles.size(), KickKeyFrame());
    for (size_t frame = 0; frame < cycles.size(); ++frame)
    {
        mFrames[frame].cycles = static_cast<int>(std::lround(cycles[frame]));
        mFrames[frame].gain = gains[frame];
        for (int joint = 0; joint < KICK_JOINTS; ++joint)
            mFrames[frame].targets[joint] = targets[joint][frame];
    }
    return true;
}

int KeyFrameKickSet::TotalCycles() const
{
    int total = 0;
    for (const KickKeyFrame& frame : mFrames)
        total += frame.cycles;
    return total;
}
