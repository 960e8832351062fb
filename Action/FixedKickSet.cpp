/*
 * Holds the fixed kick as a sequence of frames, each with a length in cycles and a target and gain
 * for each joint. The constructor fills it from the built-in tables, so a set is usable without
 * any configuration. Read replaces the values with a named set, and touches the members only after
 * all its rows have been read and checked.
 */
#include "Action/FixedKickSet.h"

#include "Action/ConfigurationRow.h"

#include <cmath>
#include <vector>

namespace
{
const char* const SET_ROOT = "/Vorant/KickEngine/FixedKick/";
const int MOST_CYCLES_PER_FRAME = 100;
const float LARGEST_ANGLE = 180.0f;
const float LARGEST_GAIN = 100.0f;

// Cycles of each frame, then target/gain per joint in the order of
// KICK_JOINT_NAMES.
const int DEFAULT_CYCLES[FixedKickSet::FRAMES] = {15, 15, 15, 10, 3};
// One line per joint, one column per frame: lle3 goes to 32, 6, 35, 5 and finally 80, with gains
// 3, 4, 4, 6 and 8. With DEFAULT_CYCLES the last column is in force for only 3 of the 58 cycles.
const ServoGoal DEFAULT_GOALS[KICK_JOINTS][FixedKickSet::FRAMES] = {
    {{-120, 3}, {-120, 1}, {-120, 1}, {-120, 1}, {-120, 1}}, // lae1
    {{-120, 3}, {-120, 1}, {-120, 1}, {-120, 1}, {-120, 1}}, // rae1
    {{20, 3}, {20, 1}, {20, 1}, {20, 1}, {20, 1}},           // lae2
    {{-10, 3}, {-10, 1}, {-10, 1}, {-10, 1}, {-10, 1}},      // rae2
    {{-80, 3}, {-80, 1}, {-80, 1}, {-80, 1}, {-80, 1}},      // lae3
    {{80, 3}, {80, 1}, {80, 1}, {80, 1}, {80, 1}},           // rae3
    {{-80, 3}, {-80, 1}, {-80, 1}, {-80, 1}, {-80, 1}},      // lae4
    {{80, 3}, {80, 1}, {80, 1}, {80, 1}, {80, 1}},           // rae4
    {{0, 3}, {0, 2}, {0, 2}, {0, 6}, {0, 2}},                // lle1
    {{0, 3}, {0, 2}, {0, 2}, {0, 4}, {0, 4}},                // rle1
    {{0, 3}, {20, 2}, {10, 0}, {-9, 4}, {-9, 0}},            // lle2
    {{0, 3}, {19, 2}, {9, 0}, {9, 0}, {9, 0}},               // rle2
    {{32, 3}, {6, 4}, {35, 4}, {5, 6}, {80, 8}},             // lle3
    {{32, 3}, {5, 6}, {5, 6}, {5, 9}, {-30, 6}},             // rle3
    {{-61, 3}, {-10, 4}, {-80, 4}, {-70, 4}, {10, 8}},       // lle4
    {{-61, 3}, {-9, 5}, {-9, 5}, {-9, 8}, {-10, 0}},         // rle4
    {{32, 3}, {6, 4}, {35, 4}, {45, 7}, {-20, 9}},           // lle5
    {{32, 3}, {5, 5}, {5, 4}, {5, 4}, {5, 0}},               // rle5
    {{0, 3}, {-20, 2}, {-10, 0}, {5, 6}, {1, 0}},            // lle6
    {{0, 3}, {-19, 3}, {-10, 0}, {-10, 0}, {-10, 0}},        // rle6
};
}

FixedKickSet::FixedKickSet()
{
    for (int frame = 0; frame < FRAMES; ++frame)
    {
        mCycles[frame] = DEFAULT_CYCLES[frame];
        for (int joint = 0; joint < KICK_JOINTS; ++joint)
            mGoals[joint][frame] = DEFAULT_GOALS[joint][frame];
    }
}

bool FixedKickSet::Read(XMLParser& parser, const std::string& set, std::string& error)
{
    std::string path;
    if (!SetPath(SET_ROOT, set, path, error))
        return false;
    std::vector<float> cycles;
    std::vector<std::vector<float>> targets, gains;
    // Targets and gains are separate rows in the configuration, unlike the pairs in DEFAULT_GOALS.
    // The first failure returns before a member is written, so the previous set stays whole.
    if (!ReadBoundedRow(parser, path + "Cycles", FRAMES, 1, MOST_CYCLES_PER_FRAME, cycles, error) ||
        !ReadKickJointRows(parser, path + "Targets/", FRAMES, -LARGEST_ANGLE, LARGEST_ANGLE, targets, error) ||
        !ReadKickJointRows(parser, path + "Gains/", FRAMES, 0, LARGEST_GAIN, gains, error))
        return false;
    for (int frame = 0; frame < FRAMES; ++frame)
    {
        // The rows hold floats, so cycles are rounded: 14.6 becomes 15. The range was checked
        // before, and rounding cannot leave 1 to 100.
        mCycles[frame] = static_cast<int>(std::lround(cycles[frame]));
        // Joins the two tables by joint and frame; targets "32 6 35 5 80" and gains "3 4 4 6 8"
        // give the pairs {32, 3}, {6, 4} and so on.
        for (int joint = 0; joint < KICK_JOINTS; ++joint)
            mGoals[joint][frame] = {targets[joint][frame], gains[joint][frame]};
    }
    return true;
}
