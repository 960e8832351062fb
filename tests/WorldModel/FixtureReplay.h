/*
 * Loads recorded server messages and pairs them with the true state, for tests that replay them
 * through a world model. The messages are read line by line, and the truth table is joined to them
 * by line number. A message without a usable truth row is still returned, because a replay needs
 * the whole sequence and not just the cycles that can be measured.
 */
#ifndef TESTS_WORLDMODEL_FIXTUREREPLAY_H
#define TESTS_WORLDMODEL_FIXTUREREPLAY_H

#include "Math/Vector3f.h"
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// One recorded server message and the true state at the time it was read.
struct RecordedCycle
{
    int line = 0;          // 1-based line in the message file
    int blockMessage = 0;  // messages since the last comment line
    std::string message;
    // While this is false, pose and heading are only their defaults and must not be taken as
    // truth.
    bool hasPose = false;
    Vector3f pose;         // torso x, y, z
    float heading = 0.0f;  // degrees
    Vector3f ball;
    // Other robots by "L2", "R1", ...: x, y, z.
    std::map<std::string, Vector3f> others;
};

inline std::string fixturePath(const std::string& name)
{
    return std::string(TARNWICK_SOURCE_DIR) + "/tests/fixtures/" + name;
}

inline std::vector<std::string> splitFields(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, separator))
        fields.push_back(field);
    // getline yields nothing after a final separator, so the empty last field is added here:
    // "a,b," gives three fields. Without it a row with empty trailing columns would come out too
    // short for the column check in loadRecording. An empty text gives no fields.
    if (!text.empty() && text.back() == separator)
        fields.emplace_back();
    return fields;
}

// The messages of `<name>.txt` with the truth of `<name>.truth.tsv`;
// comment lines only restart the block count.
inline std::vector<RecordedCycle> loadRecording(const std::string& name)
{
    std::map<int, std::vector<std::string>> truth;
    std::ifstream truthFile(fixturePath(name + ".truth.tsv"));
    std::string row;
    // The first row holds the column titles and is skipped, since std::stoi below would throw on a
    // title.
    std::getline(truthFile, row);
    while (std::getline(truthFile, row))
    {
        std::vector<std::string> fields = splitFields(row, '\t');
        // Keyed by the line number in the message file; if a number occurs twice, the later row
        // wins.
        truth[std::stoi(fields[0])] = fields;
    }

    std::vector<RecordedCycle> cycles;
    std::ifstream messages(fixturePath(name + ".txt"));
    std::string text;
    int line = 0;
    int blockMessage = 0;
    while (std::getline(messages, text))
    {
        // Comment lines count as well, because the truth table refers to lines of the file and not
        // to messages.
        ++line;
        if (!text.empty() && text[0] == '#')
        {
            blockMessage = 0;
            continue;
        }
        RecordedCycle cycle;
        cycle.line = line;
        // The first message after a comment line gets 1.
        cycle.blockMessage = ++blockMessage;
        cycle.message = text;
        const auto found = truth.find(line);
        // Column 13 is the highest one read without a further check, so 14 fields are required;
        // the robot list in column 14 is optional.
        if (found != truth.end() && found->second.size() >= 14)
        {
            const std::vector<std::string>& f = found->second;
            cycle.hasPose = !f[5].empty();
            if (cycle.hasPose)
            {
                cycle.pose = Vector3f(std::stof(f[5]), std::stof(f[6]), std::stof(f[7]));
                cycle.heading = std::stof(f[8]);
            }
            // An empty ball column leaves the default position, and no flag tells that apart from
            // a known one.
            if (!f[11].empty())
                cycle.ball = Vector3f(std::stof(f[11]), std::stof(f[12]), std::stof(f[13]));
            if (f.size() > 14)
                for (const std::string& robot : splitFields(f[14], ';'))
                {
                    // An entry looks like "L2:1.0,2.0,0.3", with ';' between robots. Those without
                    // a colon or with fewer than three numbers are skipped.
                    const std::size_t colon = robot.find(':');
                    if (colon == std::string::npos)
                        continue;
                    std::vector<std::string> v = splitFields(robot.substr(colon + 1), ',');
                    if (v.size() >= 3)
                        cycle.others[robot.substr(0, colon)] = Vector3f(std::stof(v[0]), std::stof(v[1]), std::stof(v[2]));
                }
        }
        cycles.push_back(cycle);
    }
    return cycles;
}

#endif
