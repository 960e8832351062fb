/*
 * Holds the numbers that shape the dynamic kicks, first from built-in tables and then, on request,
 * from a named set in the configuration. The constructor copies the tables into the members. Read
 * fills a second, local set through small readers that check count and range, and assigns it to
 * this object once everything has passed. Curve values are small formulas: ParseViaValue turns
 * their text into the same six coefficients that the builder functions write for the tables.
 * Names, tables and enum values are matched by index, so their orders must agree.
 */
#include "Action/DynamicKickSet.h"

#include "Action/ConfigurationRow.h"
#include "Action/KickJointRows.h"
#include "Utilities/XMLParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
typedef DynamicKickSet S;

const char* const SET_ROOT = "/Vorant/KickEngine/DynamicKick/";
// Indexed by SequenceId. Each name is a level of the configuration path, as in
// "<set>/QuickPass/FootX", so renaming one here needs the same change in the configuration.
const char* const SEQUENCE_NAMES[S::SEQUENCES] = {"Left", "Right", "Pass", "QuickPass"};
const char* const CURVE_NAMES[S::CURVES] = {"TorsoX", "TorsoY", "TorsoZ", "TorsoRotationX", "TorsoRotationY",
                                            "TorsoRotationZ", "FootX", "FootY", "FootZ", "FootRotationX",
                                            "FootRotationY", "FootRotationZ"};
const char* const PASS_END_NAMES[] = {"Torso", "LeftFoot", "RightFoot"};

// Ranges for values read from the configuration. LEAST_SECONDS keeps the time constants above
// zero.
const float MOST_CYCLES = 200.0f;
const float LEAST_SECONDS = 0.005f;
const float MOST_SECONDS = 2.0f;
const float LARGEST_ANGLE = 180.0f;
// Any via-point coefficient and any number of a pass's end pose, in
// metres or degrees, lies within this.
const float LARGEST_COEFFICIENT = 1000.0f;

// The builders fill ViaValue by position (constant, lateral, head, foot, spread, direction), so
// reordering that struct would change the meaning of the tables without a compile error.
constexpr ViaValue at(float value) { return {value, 0, 0, 0, 0, 0}; }
// b + spread*k
constexpr ViaValue ballLateral(float spread) { return {0, 1, 0, 0, spread, 0}; }
// h + offset
constexpr ViaValue headForward(float offset) { return {offset, 0, 1, 0, 0, 0}; }
// f + offset
constexpr ViaValue footForward(float offset) { return {offset, 0, 0, 1, 0, 0}; }
// share*d
constexpr ViaValue direction(float share) { return {0, 0, 0, 0, 0, share}; }

typedef ViaValue Row[S::VIA_POINTS];
const Row TORSO_X_LEFT = {at(-0.006f), at(-0.006f), at(-0.001f), at(-0.0012f), at(-0.0011f), at(-0.0055f)};
const Row TORSO_X_RIGHT = {at(-0.007f), at(-0.007f), at(-0.003f), at(-0.0032f), at(-0.0031f), at(-0.0065f)};
// With h = 0.2 the first two via-points lie at 0.2 - 0.16 = 0.04; from the third on the torso
// follows fixed values, wherever the ball is.
const Row TORSO_Y_KICK = {headForward(-0.16f), headForward(-0.16f), at(-0.0222f),
                          at(-0.0216f),        at(-0.0275f),        at(0.0f)};
const Row TORSO_Y_PASS = {at(-0.025f), at(-0.025f), at(-0.0222f), at(-0.0216f), at(-0.0275f), at(0.0f)};
const Row TORSO_Z = {at(0.366f), at(0.366f), at(0.366f), at(0.366f), at(0.366f), at(0.366f)};
const Row TORSO_ROTATION_X = {at(0), at(0), at(0), at(1.2f), at(-1.8f), at(9)};
const Row TORSO_ROTATION_Y_LEFT = {at(0), at(0), at(0), at(3.1f), at(4), at(3)};
const Row TORSO_ROTATION_Y_RIGHT = {at(0), at(0), at(0), at(-3.1f), at(-4), at(-3)};
const Row ZERO = {at(0), at(0), at(0), at(0), at(0), at(0)};
// With b = -0.05, d = 15 and a full turn of 30, k = 1 - 15/30 = 0.5, so the second via-point is
// -0.05 - 0.035 * 0.5 = -0.0675. At d = 30 k is 0 and via-points two to six all equal b.
const Row FOOT_X_LEFT = {at(-0.11f),          ballLateral(-0.035f), ballLateral(-0.03025f),
                         ballLateral(-0.025f), ballLateral(-0.015f), ballLateral(0.015f)};
const Row FOOT_X_RIGHT = {at(0.11f),          ballLateral(0.035f),  ballLateral(0.03025f),
                          ballLateral(0.025f), ballLateral(0.015f), ballLateral(-0.015f)};
// Constants only: the pass moves its foot along a fixed sideways track, while the quick pass below
// follows the ball through b and k.
const Row FOOT_X_PASS = {at(-0.11f), at(-0.11f), at(-0.1075f), at(-0.1f), at(-0.08f), at(-0.05f)};
const Row FOOT_X_QUICK_PASS = {at(-0.11f),         ballLateral(-0.035f), ballLateral(-0.03025f),
                               ballLateral(-0.02f), ballLateral(-0.015f), ballLateral(0.015f)};
const Row FOOT_Y = {at(0.0072f), at(0.0072f), at(0.0079f), at(-0.04f), at(0), at(0.2f)};
// With f = 0.2 the foot draws back to 0.2 - 0.18 = 0.02 at the fourth via-point and ends at 0.26,
// which is 0.06 beyond f.
const Row FOOT_Y_QUICK_PASS = {footForward(-0.14f), footForward(-0.14f),  footForward(-0.15f),
                               footForward(-0.18f), footForward(-0.135f), footForward(0.06f)};
const Row FOOT_Z = {at(0.0082f), at(0.02f), at(0.04f), at(0.07f), at(0.029f), at(0.07f)};
const Row FOOT_ROTATION_X = {at(0), at(0), at(-7), at(-12), at(7), at(12)};
// The foot turns toward the kick direction only at the end: d = 30 gives 0 up to the fourth
// via-point, then 10 and 30 degrees. The right-foot row has the opposite sign, -10 and -30.
const Row FOOT_ROTATION_Z_LEFT = {at(0), at(0), at(0), at(0), direction(1.0f / 3.0f), direction(1.0f)};
const Row FOOT_ROTATION_Z_RIGHT = {at(0), at(0), at(0), at(0), direction(-1.0f / 3.0f), direction(-1.0f)};

// Built-in form of a sequence. Curves are pointers to whole rows so that sequences can share them,
// as all four share TORSO_Z. The pointers stand in the order of CURVE_NAMES; ZERO fills
// TorsoRotationZ and FootRotationY.
struct DefaultSequence
{
    int standCycles;
    float standSeconds;
    const Row* curves[S::CURVES];
};
// By SequenceId.
const DefaultSequence DEFAULT_SEQUENCES[S::SEQUENCES] = {
    {15,
     0.15f,
     {&TORSO_X_LEFT, &TORSO_Y_KICK, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_LEFT, &ZERO, &FOOT_X_LEFT,
      &FOOT_Y, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_LEFT}},
    {15,
     0.15f,
     {&TORSO_X_RIGHT, &TORSO_Y_KICK, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_RIGHT, &ZERO, &FOOT_X_RIGHT,
      &FOOT_Y, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_RIGHT}},
    {20,
     0.2f,
     {&TORSO_X_RIGHT, &TORSO_Y_PASS, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_LEFT, &ZERO, &FOOT_X_PASS,
      &FOOT_Y, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_LEFT}},
    {10,
     0.1f,
     {&TORSO_X_RIGHT, &TORSO_Y_PASS, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_LEFT, &ZERO,
      &FOOT_X_QUICK_PASS, &FOOT_Y_QUICK_PASS, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_LEFT}},
};

const float DEFAULT_VIA_TIMES[S::VIA_POINTS] = {0.0f, 0.3f, 0.6f, 0.8f, 0.88f, 1.0f};
// Arms while preparing (slowly, limit 1) and swinging (limit 30), joints 4 to 11.
const ServoGoal DEFAULT_ARMS[S::ARM_JOINTS][2] = {
    {{-120, 1}, {-120, 30}}, {{-120, 1}, {-120, 30}}, {{20, 1}, {20, 30}}, {{-10, 1}, {-10, 30}},
    {{-80, 1}, {-80, 30}},   {{80, 1}, {80, 30}},     {{-80, 1}, {-80, 30}}, {{80, 1}, {80, 30}},
};
// Legs while a right-foot kick prepares, joints 12 to 23.
const ServoGoal DEFAULT_RIGHT_KICK_LEGS[S::LEG_JOINTS] = {
    {0, 2}, {0, 2}, {-19, 2}, {-10, 2}, {5, 6}, {6, 4}, {-9, 5}, {-10, 4}, {5, 5}, {6, 4}, {10, 3}, {10, 2},
};
// Rows of rotation and translation of the poses a pass ends in.
const float DEFAULT_PASS_END[3][12] = {
    {0.998597f, -0.00345847f, 0.0528305f, -0.0207504f, 0.00259652f, 0.999863f, 0.0163753f, 0.0024535f, -0.0528799f,
     -0.0162151f, 0.998469f, 0.331f},
    {0.998316f, -0.0273728f, 0.0511464f, -0.125051f, 0.0207842f, 0.991917f, 0.125177f, 0.0167485f, -0.0541594f,
     -0.123903f, 0.990815f, -0.00254771f},
    {1, 0, 0, -0.0175075f, 0, 1, 0, 0.024634f, 0, 0, 1, -0.0355508f},
};

// Completes three rows of four numbers to a 4x4 matrix with the last row 0 0 0 1. The translation
// is the fourth number of each row: (-0.0207504, 0.0024535, 0.331) for the default torso. Taking a
// reference to an array of exactly 12 makes a table of another length a compile error.
Matrix poseOf(const float (&rows)[12])
{
    return Matrix(rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8], rows[9],
                  rows[10], rows[11], 0.0f, 0.0f, 0.0f, 1.0f);
}

// The isfinite test is needed beside the range test, because a comparison with NaN is false and
// would let it through. Sums such as "1e99-1e99" can produce one: infinity minus infinity.
bool finiteWithin(const ViaValue& v)
{
    for (float c : {v.constant, v.lateral, v.head, v.foot, v.spread, v.direction})
    {
        if (!std::isfinite(c) || std::fabs(c) > LARGEST_COEFFICIENT)
            return false;
    }
    return true;
}

// A row of six via-point values.
bool readViaRow(XMLParser& parser, const std::string& path, ViaValue (&row)[S::VIA_POINTS], std::string& error)
{
    // Cells are split at white space, so a via-point value must be written without blanks inside:
    // "h-0.16" is one cell, "h - 0.16" would be three.
    std::istringstream cells(parser.getXMLValue(path.c_str(), 0).asString());
    std::string cell;
    int count = 0;
    ViaValue read[S::VIA_POINTS];
    while (cells >> cell)
    {
        // The count is tested first, so a seventh cell is refused before read[count] could reach
        // past the array.
        if (count == S::VIA_POINTS || !ParseViaValue(cell, read[count]) || !finiteWithin(read[count]))
        {
            error = path + ": \"" + cell + "\" is not one of six via-point values (a sum of a number and " +
                    "numbers followed by b, h, f, k or d)";
            return false;
        }
        ++count;
    }
    if (count != S::VIA_POINTS)
    {
        error = path + " holds " + std::to_string(count) + " via-point values, not 6";
        return false;
    }
    // Copied only when all six cells have been read, so a bad row leaves `row` as it was.
    std::copy(read, read + S::VIA_POINTS, row);
    return true;
}

// One number at `path` from `low` to `high`.
bool readNumber(XMLParser& parser, const std::string& path, float low, float high, float& value,
                std::string& error)
{
    std::vector<float> row;
    if (!ReadBoundedRow(parser, path, 1, low, high, row, error))
        return false;
    value = row[0];
    return true;
}

bool readCycles(XMLParser& parser, const std::string& path, int& cycles, std::string& error)
{
    // The configuration gives cycles as floats. The range is checked before rounding, and as both
    // bounds are whole numbers the result stays from 1 to 200; 20.6 becomes 21.
    float value;
    if (!readNumber(parser, path, 1, MOST_CYCLES, value, error))
        return false;
    cycles = static_cast<int>(std::lround(value));
    return true;
}

// Rows of servo goals, one per joint of `names`: `goals` target/limit pairs each.
bool readGoals(XMLParser& parser, const std::string& path, const char* const* names, int joints, int goals,
               ServoGoal* out, std::string& error)
{
    for (int joint = 0; joint < joints; ++joint)
    {
        std::vector<float> row;
        // One range covers both numbers of a pair, so a limit may be as large as LARGEST_ANGLE;
        // the check below then rules out negative limits, leaving 0 to 180.
        if (!ReadBoundedRow(parser, path + names[joint], 2 * goals, -LARGEST_ANGLE, LARGEST_ANGLE, row, error))
            return false;
        for (int goal = 0; goal < goals; ++goal)
        {
            if (row[2 * goal + 1] < 0.0f)
            {
                error = path + names[joint] + " holds the negative limit " + std::to_string(row[2 * goal + 1]);
                return false;
            }
            // `out` is flat, with the goals of a joint side by side. For the arms (2 goals) the
            // row "20 1 20 30" of joint index 2 fills out[4] with {20, 1} and out[5] with {20,
            // 30}, which are mArms[2][0] and mArms[2][1].
            out[joint * goals + goal] = {row[2 * goal], row[2 * goal + 1]};
        }
    }
    return true;
}

// `path` must already end in "/". Values are written into `sequence` as they are read, so a
// failure can leave it partly filled; Read passes in its local set, which is dropped in that case.
bool readSequence(XMLParser& parser, const std::string& path, S::Sequence& sequence, std::string& error)
{
    if (!readCycles(parser, path + "StandCycles", sequence.standCycles, error) ||
        !readNumber(parser, path + "StandSeconds", LEAST_SECONDS, MOST_SECONDS, sequence.standSeconds, error))
        return false;
    for (int curve = 0; curve < S::CURVES; ++curve)
    {
        if (!readViaRow(parser, path + CURVE_NAMES[curve], sequence.curves[curve], error))
            return false;
    }
    return true;
}
}

// Walks the text term by term: an optional sign, an optional number, an optional letter, with at
// least a number or a letter. "b-0.035k" first adds 1 to lateral, then -0.035 to spread. Terms of
// the same kind add up, so "0.1-0.3" gives a constant of about -0.2. `value` is written only on
// success.
bool ParseViaValue(const std::string& text, ViaValue& value)
{
    ViaValue read{0, 0, 0, 0, 0, 0};
    const char* cursor = text.c_str();
    bool first = true;
    while (*cursor != '\0')
    {
        float sign = 1.0f;
        // Only the first term may go without a sign. In "bh" the h follows with none, so the text
        // is refused.
        if (*cursor == '+' || *cursor == '-')
            sign = *cursor++ == '-' ? -1.0f : 1.0f;
        else if (!first)
            return false;
        first = false;
        float number = 1.0f;
        // strtof is called only at a digit or a point, so words such as "nan" and a second sign
        // are not taken for numbers. It also consumes an exponent: "1e-3h" is 0.001 times h. A
        // term with just a letter keeps the factor 1.
        if (std::isdigit(static_cast<unsigned char>(*cursor)) || *cursor == '.')
        {
            char* end = nullptr;
            number = std::strtof(cursor, &end);
            cursor = end;
        }
        else if (!std::isalpha(static_cast<unsigned char>(*cursor)))
            return false;
        // A number without a letter goes to the constant; a letter after it redirects the term to
        // its quantity.
        float* coefficient = &read.constant;
        if (std::isalpha(static_cast<unsigned char>(*cursor)))
        {
            switch (*cursor++)
            {
            case 'b': coefficient = &read.lateral; break;
            case 'h': coefficient = &read.head; break;
            case 'f': coefficient = &read.foot; break;
            case 'k': coefficient = &read.spread; break;
            case 'd': coefficient = &read.direction; break;
            default: return false;
            }
        }
        *coefficient += sign * number;
    }
    // `first` is still true only when the text was empty. The sums are checked here rather than
    // each term, so overflow in a term or in the adding is caught too.
    if (first || !finiteWithin(read))
        return false;
    value = read;
    return true;
}

// The timing defaults belong together: at 0.02 s a cycle, 51 swing cycles last 1.02 s, just beyond
// the last via time of 1.0 s, and 40 cycles last 0.8 s, the time of the fourth via-point. Changing
// one calls for a look at the others and at DEFAULT_VIA_TIMES.
DynamicKickSet::DynamicKickSet()
    : mPrepareCycles(21), mSwingCycles(51), mFastSwingCycle(40), mSwingSeconds(0.1f), mFastKickingLegSeconds(0.04f),
      mFastSupportLegSeconds(0.02f), mFinishSeconds(0.05f), mFullTurnDirection(30.0f),
      mStandFoot(0.055f, 0.0f, -0.36f), mPassEndTorso(poseOf(DEFAULT_PASS_END[0])),
      mPassEndLeftFoot(poseOf(DEFAULT_PASS_END[1])), mPassEndRightFoot(poseOf(DEFAULT_PASS_END[2]))
{
    std::copy(DEFAULT_VIA_TIMES, DEFAULT_VIA_TIMES + VIA_POINTS, mViaTimes);
    for (int joint = 0; joint < ARM_JOINTS; ++joint)
        std::copy(DEFAULT_ARMS[joint], DEFAULT_ARMS[joint] + 2, mArms[joint]);
    std::copy(DEFAULT_RIGHT_KICK_LEGS, DEFAULT_RIGHT_KICK_LEGS + LEG_JOINTS, mRightKickLegs);
    // Each set gets its own copy of the shared rows, so changing a curve of one sequence does not
    // touch another that was built from the same row.
    for (int id = 0; id < SEQUENCES; ++id)
    {
        mSequences[id].standCycles = DEFAULT_SEQUENCES[id].standCycles;
        mSequences[id].standSeconds = DEFAULT_SEQUENCES[id].standSeconds;
        for (int curve = 0; curve < CURVES; ++curve)
            std::copy(*DEFAULT_SEQUENCES[id].curves[curve], *DEFAULT_SEQUENCES[id].curves[curve] + VIA_POINTS,
                      mSequences[id].curves[curve]);
    }
}

bool DynamicKickSet::Read(XMLParser& parser, const std::string& set, std::string& error)
{
    std::string path;
    if (!SetPath(SET_ROOT, set, path, error))
        return false;
    // Everything is read into this local set, and *this is assigned at the very end, which is what
    // keeps the object unchanged when any step fails.
    DynamicKickSet read;
    std::vector<float> times, foot;
    // The chain stops at the first failing reader, so `error` describes that value.
    // FullTurnDirection starts at 1 because k = 1 - d/FullTurnDirection divides by it.
    // KICK_JOINT_NAMES lists the eight arm joints first, hence the offset ARM_JOINTS for the legs.
    if (!ReadBoundedRow(parser, path + "ViaTimes", VIA_POINTS, 0.0f, 10.0f, times, error) ||
        !readCycles(parser, path + "PrepareCycles", read.mPrepareCycles, error) ||
        !readCycles(parser, path + "SwingCycles", read.mSwingCycles, error) ||
        !readCycles(parser, path + "FastSwingCycle", read.mFastSwingCycle, error) ||
        !readNumber(parser, path + "SwingSeconds", LEAST_SECONDS, MOST_SECONDS, read.mSwingSeconds, error) ||
        !readNumber(parser, path + "FastKickingLegSeconds", LEAST_SECONDS, MOST_SECONDS,
                    read.mFastKickingLegSeconds, error) ||
        !readNumber(parser, path + "FastSupportLegSeconds", LEAST_SECONDS, MOST_SECONDS,
                    read.mFastSupportLegSeconds, error) ||
        !readNumber(parser, path + "FinishSeconds", LEAST_SECONDS, MOST_SECONDS, read.mFinishSeconds, error) ||
        !readNumber(parser, path + "FullTurnDirection", 1.0f, LARGEST_ANGLE, read.mFullTurnDirection, error) ||
        !ReadBoundedRow(parser, path + "StandFoot", 3, -1.0f, 1.0f, foot, error) ||
        !readGoals(parser, path + "Arms/", KICK_JOINT_NAMES, ARM_JOINTS, 2, &read.mArms[0][0], error) ||
        !readGoals(parser, path + "RightKickLegs/", KICK_JOINT_NAMES + ARM_JOINTS, LEG_JOINTS, 1,
                   read.mRightKickLegs, error))
        return false;
    // Equal times are refused as well: "0 0.3 0.3 ..." fails at i = 2. The loop may index all six
    // because ViaTimes was read with VIA_POINTS as its expected count.
    for (int i = 1; i < VIA_POINTS; ++i)
    {
        if (times[i] <= times[i - 1])
        {
            error = path + "ViaTimes does not increase";
            return false;
        }
    }
    std::copy(times.begin(), times.end(), read.mViaTimes);
    read.mStandFoot = Vector3f(foot[0], foot[1], foot[2]);
    // Compared after rounding, in whole cycles. Equal values pass: the faster following then
    // covers just the last cycle.
    if (read.mFastSwingCycle > read.mSwingCycles)
    {
        error = path + "FastSwingCycle comes after the swing's last cycle (SwingCycles)";
        return false;
    }
    // In the order of PASS_END_NAMES; swapping entries in one list alone would put a foot's pose
    // on the torso.
    Matrix* poses[] = {&read.mPassEndTorso, &read.mPassEndLeftFoot, &read.mPassEndRightFoot};
    for (int pose = 0; pose < 3; ++pose)
    {
        std::vector<float> row;
        if (!ReadBoundedRow(parser, path + "PassEnd/" + PASS_END_NAMES[pose], 12, -LARGEST_COEFFICIENT,
                            LARGEST_COEFFICIENT, row, error))
            return false;
        float rows[12];
        std::copy(row.begin(), row.end(), rows);
        *poses[pose] = poseOf(rows);
    }
    for (int id = 0; id < SEQUENCES; ++id)
    {
        if (!readSequence(parser, path + SEQUENCE_NAMES[id] + "/", read.mSequences[id], error))
            return false;
    }
    *this = read;
    return true;
}
