/*
 * Reads a getup set from text rows into key frames, checking every number on the way. Read takes
 * the gain and then the three sequences; for each, readSequence lets the Cycles row fix the number
 * of frames and holds the speed row and all joint rows to that number. Everything is collected in
 * a local set that replaces this one only at the very end. ReadForType merely looks up the set's
 * name for a robot type and hands over to Read.
 */
#include "Action/GetupSet.h"

#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

// Indexed by Sequence, so the order has to match the enum.
const char* const GetupSet::SEQUENCE_NAMES[SEQUENCE_COUNT] = {"Belly", "Back", "Side"};

namespace
{
const char* const GETUP_ROOT = "/Vorant/Getup/";
const char* const NAME_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
const std::size_t MOST_FRAMES = 16;

// Ranges of the values of a set.
const float LEAST_GAIN = 1.0f;
const float MOST_GAIN = 100.0f;
const float LEAST_CYCLES = 1.0f;
const float MOST_CYCLES = 250.0f;
const float LEAST_SPEED = 10.0f;
const float MOST_SPEED = 1000.0f;
const float MOST_ANGLE = 180.0f;

std::string outside(const std::string& path, float value, float low, float high)
{
    std::ostringstream out;
    out << path << " holds " << value << ", outside " << low << " to " << high;
    return out.str();
}

// The numbers of a row, each within [low, high] (and whole with `whole`).
bool readRow(XMLParser& parser, const std::string& path, float low, float high, bool whole,
             std::vector<float>& values, std::string& error)
{
    // Walks through the text with strtof, each number starting where the last one ended. A blank
    // row gives no values and still succeeds; the callers check the count.
    const std::string text = parser.getXMLValue(path.c_str(), 0).asString();
    values.clear();
    const char* next = text.c_str();
    while (true)
    {
        // Blanks are skipped here so that trailing ones end the loop instead of failing as a
        // number.
        while (*next == ' ' || *next == '\t' || *next == '\n' || *next == '\r')
            ++next;
        if (*next == '\0')
            break;
        char* end = nullptr;
        // strtof sets errno on a range error but never clears it, so an old value would spoil a
        // good number.
        errno = 0;
        const float value = std::strtof(next, &end);
        // end == next means nothing was converted, as at the comma of "1,2". strtof also accepts
        // "nan" and "inf", which the finite test refuses.
        if (end == next || errno != 0 || !std::isfinite(value))
        {
            error = path + " holds \"" + text + "\", not numbers";
            return false;
        }
        if (value < low || value > high || (whole && value != std::floor(value)))
        {
            error = outside(path, value, low, high) + (whole ? " or not whole" : "");
            return false;
        }
        values.push_back(value);
        next = end;
    }
    return true;
}

// A row of `frames` numbers within [low, high].
bool readFrameRow(XMLParser& parser, const std::string& path, float low, float high, std::size_t frames,
                  std::vector<float>& values, std::string& error)
{
    if (!readRow(parser, path, low, high, false, values, error))
        return false;
    if (values.size() == frames)
        return true;
    std::ostringstream out;
    out << path << " holds " << values.size() << " numbers for " << frames << " frames";
    error = out.str();
    return false;
}

bool readSequence(XMLParser& parser, const std::string& path, std::vector<GetupSet::Frame>& frames,
                  std::string& error)
{
    // Read first because its length is the frame count the other rows are measured against.
    std::vector<float> cycles;
    if (!readRow(parser, path + "Cycles", LEAST_CYCLES, MOST_CYCLES, true, cycles, error))
        return false;
    if (cycles.empty() || cycles.size() > MOST_FRAMES)
    {
        std::ostringstream out;
        out << path << "Cycles holds " << cycles.size() << " frames, not 1 to " << MOST_FRAMES;
        error = out.str();
        return false;
    }
    std::vector<float> speeds;
    if (!readFrameRow(parser, path + "Speed", LEAST_SPEED, MOST_SPEED, cycles.size(), speeds, error))
        return false;
    std::vector<GetupSet::Frame> read(cycles.size());
    for (std::size_t frame = 0; frame < read.size(); ++frame)
    {
        // The cast loses nothing, since readRow has accepted only whole numbers from 1 to 250.
        read[frame].cycles = static_cast<int32_t>(cycles[frame]);
        read[frame].speed = speeds[frame];
    }
    const Nao& nao = StaticModule<Nao>::getInstance();
    std::vector<float> targets;
    for (int joint = 0; joint < GetupSet::JOINTS; ++joint)
    {
        // The row is named by the link's effector: joint 0 is link 4, "lae1". The order of rows in
        // the configuration therefore does not matter.
        const std::string row = path + nao.GetLink()[GetupSet::FIRST_JOINT + joint].effector;
        if (!readFrameRow(parser, row, -MOST_ANGLE, MOST_ANGLE, read.size(), targets, error))
            return false;
        // Rows run over the frames of one joint, while a Frame holds all joints of one moment, so
        // the table is turned round here.
        for (std::size_t frame = 0; frame < read.size(); ++frame)
            read[frame].targets[joint] = targets[frame];
    }
    frames = read;
    return true;
}
} // namespace

bool GetupSet::Read(XMLParser& parser, const std::string& name, std::string& error)
{
    if (name.empty() || name.find_first_not_of(NAME_CHARACTERS) != std::string::npos)
    {
        error = "getup set name \"" + name + "\" is not letters, digits and '_'";
        return false;
    }
    const std::string path = std::string(GETUP_ROOT) + "Sets/" + name;
    // Asked beforehand so that a missing set comes back as an error; a missing key inside the set
    // ends the process.
    if (!parser.hasValue(path.c_str()))
    {
        error = "getup set " + path + " is missing";
        return false;
    }
    GetupSet read;
    read.mGain = parser.getXMLValue((path + "/Gain").c_str(), 0).asFloat();
    if (!std::isfinite(read.mGain) || read.mGain < LEAST_GAIN || read.mGain > MOST_GAIN)
    {
        error = outside(path + "/Gain", read.mGain, LEAST_GAIN, MOST_GAIN);
        return false;
    }
    for (int sequence = 0; sequence < SEQUENCE_COUNT; ++sequence)
    {
        if (!readSequence(parser, path + "/" + SEQUENCE_NAMES[sequence] + "/", read.mSequences[sequence], error))
            return false;
    }
    *this = read;
    return true;
}

bool GetupSet::ReadForType(XMLParser& parser, int type, std::string& name, std::string& error)
{
    const std::string key = std::string(GETUP_ROOT) + "Types/Type" + std::to_string(type);
    // name is filled in before the set is read, so the caller has it even when Read fails.
    name = parser.getXMLValue(key.c_str(), 0).asString();
    return Read(parser, name, error);
}
