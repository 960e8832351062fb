/*
 * Reads rows of numbers from the configuration and refuses values outside a range. The reader for
 * all kick joints calls the single-row reader once per joint name and stops at the first row that
 * fails, so `error` describes that row.
 */
#include "Action/KickJointRows.h"

#include "Action/ConfigurationRow.h"

#include <cmath>
#include <sstream>

const char* const KICK_JOINT_NAMES[KICK_JOINTS] = {"lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4",
                                                   "rae4", "lle1", "rle1", "lle2", "rle2", "lle3", "rle3",
                                                   "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

bool ReadBoundedRow(XMLParser& parser, const std::string& path, std::size_t frames, float low, float high,
                    std::vector<float>& row, std::string& error)
{
    std::vector<float> read;
    if (!ReadConfigurationRow(parser, path, frames, read, error))
        return false;
    for (float value : read)
    {
        // NaN compares false with both bounds, so it needs the isfinite test; the bounds
        // themselves are accepted.
        if (!std::isfinite(value) || value < low || value > high)
        {
            std::ostringstream out;
            out << path << " holds " << value << ", outside " << low << " to " << high;
            error = out.str();
            return false;
        }
    }
    row = read;
    return true;
}

bool ReadKickJointRows(XMLParser& parser, const std::string& path, std::size_t frames, float low, float high,
                       std::vector<std::vector<float>>& rows, std::string& error)
{
    std::vector<std::vector<float>> read(KICK_JOINTS);
    for (int joint = 0; joint < KICK_JOINTS; ++joint)
    {
        // The name is appended as it stands, so `path` must already end in a slash.
        if (!ReadBoundedRow(parser, path + KICK_JOINT_NAMES[joint], frames, low, high, read[joint], error))
            return false;
    }
    // Reached only when every joint's row was good; a failure leaves `rows` untouched.
    rows = read;
    return true;
}
