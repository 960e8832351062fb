#ifndef ACTION_KICKJOINTROWS_H
#define ACTION_KICKJOINTROWS_H

#include <string>
#include <vector>

class XMLParser;

// Joints the kicks' key frames drive: arms and legs, joint ids 4 to 23.
const int KICK_FIRST_JOINT = 4;
const int KICK_JOINTS = 20;

// Effector names of those joints in id order ("lae1", "rae1", ... "rle6"):
// the names of their rows in the configuration.
extern const char* const KICK_JOINT_NAMES[KICK_JOINTS];

// Reads the rows <path>/<joint name> of all kick joints, each `frames`
// numbers from `low` to `high`: rows[joint][frame]. False, with `error`
// naming the row, when one does not hold such numbers.
bool ReadKickJointRows(XMLParser& parser, const std::string& path, std::size_t frames, float low, float high,
                       std::vector<std::vector<float>>& rows, std::string& error);

// Reads the row at `path` into `row`, `frames` numbers (any number when
// 0) from `low` to `high`. False, with `error` naming the row, otherwise.
bool ReadBoundedRow(XMLParser& parser, const std::string& path, std::size_t frames, float low, float high,
                    std::vector<float>& row, std::string& error);

#endif
