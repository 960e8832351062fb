/*
 * Loads a named gait from the configuration and refuses it unless each value is in range and the
 * step timing fits together. Read works on a copy of the object: readSet fills that copy, going
 * down to the base set first and then laying the set's own values over it, and consistent checks
 * the result. Only then is the copy assigned back, so a failure at any depth leaves the gait in
 * use as it was. The table GAIT_KEYS drives the reading, tying each key to its member and limits.
 */
#include "Action/GaitParameters.h"

#include "Utilities/XMLParser.h"

#include <cctype>
#include <cmath>
#include <sstream>

const char* const GaitParameters::DEFAULT_SET = "Default";

namespace
{
const char* const GAIT_ROOT = "/Vorant/WalkingEngine/";

// A step must last at least two cycles for its double support and swing.
const float SHORTEST_STEP = 0.04f;
// Least time between two via-points of the swing ankle, seconds: the curves
// through them need strictly increasing times.
const float LEAST_VIA_POINT_GAP = 0.005f;
// How many sets deep a set may be built on others.
const int DEEPEST_BASE = 4;

// The pointer to member lets one loop in readSet read, check and store any of the values.
struct GaitKey
{
    const char* name;
    float GaitParameters::*member;
    float low;
    float high;
    // Read per role (Golie / OtherPlayer) for the "Default" set.
    bool perRoleInDefault;
};

// A member without a row here is never read and keeps its value from the constructor. The limits
// are inclusive and apply to each value alone; how the timing values fit together is left to
// consistent.
const GaitKey GAIT_KEYS[] = {
    {"Tc", &GaitParameters::mTc, SHORTEST_STEP, 1.0f, true},
    {"WalkingSlowGain", &GaitParameters::mWalkingSlowGain, 0.01f, 1.0f, true},
    {"DoubleSupportRatio", &GaitParameters::mDoubleSupportRatio, 0.05f, 0.5f, false},
    {"HighestAnkleRatio", &GaitParameters::mHighestAnkleRatio, 0.1f, 0.95f, false},
    {"HipStartRatio", &GaitParameters::mHipStartRatio, 0.0f, 1.0f, false},
    {"HipEndRatio", &GaitParameters::mHipEndRatio, 0.0f, 1.0f, false},
    {"HipHeight", &GaitParameters::mHipHeight, 0.1f, 0.3f, false},
    {"AnkleLift", &GaitParameters::mAnkleLift, 0.05f, 0.15f, false},
    {"TorsoPitch", &GaitParameters::mTorsoPitch, -45.0f, 45.0f, false},
    {"FootOffset", &GaitParameters::mFootOffset, 0.02f, 0.12f, false},
    {"ForwardScale", &GaitParameters::mForwardScale, 0.0f, 4.0f, false},
    {"LateralScale", &GaitParameters::mLateralScale, 0.0f, 4.0f, false},
    {"TurnScale", &GaitParameters::mTurnScale, 0.0f, 4.0f, false},
    {"TurnSpread", &GaitParameters::mTurnSpread, 0.0f, 1.0f, false},
    {"HeadingGain", &GaitParameters::mHeadingGain, 0.0f, 5.0f, false},
    {"HeadingLimit", &GaitParameters::mHeadingLimit, 0.0f, 30.0f, false},
    {"StopStep", &GaitParameters::mStopStep, 0.0f, 1.0f, false},
    {"MaxForward", &GaitParameters::mMaxForward, 0.0f, 0.5f, false},
    {"MaxBackward", &GaitParameters::mMaxBackward, 0.0f, 0.5f, false},
    {"MaxLateral", &GaitParameters::mMaxLateral, 0.0f, 0.5f, false},
    {"MaxTurn", &GaitParameters::mMaxTurn, 0.0f, 90.0f, false},
    {"ForwardChange", &GaitParameters::mForwardChange, 0.0f, 0.5f, false},
    {"LateralChange", &GaitParameters::mLateralChange, 0.0f, 0.5f, false},
    {"TurnChange", &GaitParameters::mTurnChange, 0.0f, 90.0f, false},
    {"AnklePitchGain", &GaitParameters::mAnklePitchGain, -1.0f, 1.0f, false},
    {"AnkleRollGain", &GaitParameters::mAnkleRollGain, -1.0f, 1.0f, false},
    {"HipRollGain", &GaitParameters::mHipRollGain, -1.0f, 1.0f, false},
    {"StepPitchGain", &GaitParameters::mStepPitchGain, -0.05f, 0.05f, false},
    {"StepRollGain", &GaitParameters::mStepRollGain, -0.05f, 0.05f, false},
    {"GuardTilt", &GaitParameters::mGuardTilt, 0.0f, 80.0f, false},
    {"GuardHipHeight", &GaitParameters::mGuardHipHeight, 0.1f, 0.3f, false},
    {"GuardLean", &GaitParameters::mGuardLean, 0.0f, 45.0f, false},
    {"SoleEdge", &GaitParameters::mSoleEdge, 0.5f, 1.0f, false},
};

// The name becomes part of a configuration path, so a '/' in it would lead to other keys. The cast
// is needed because isalnum is undefined for negative char values.
bool validSetName(const std::string& set)
{
    if (set.empty())
        return false;
    for (char c : set)
    {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return true;
}
}

GaitParameters::GaitParameters()
    : mTc(0.16f), mWalkingSlowGain(0.08f), mDoubleSupportRatio(0.2f), mHighestAnkleRatio(0.5f),
      mHipStartRatio(0.48f), mHipEndRatio(0.34f), mHipHeight(0.23f), mAnkleLift(0.08f), mTorsoPitch(-10.0f),
      mFootOffset(0.055f), mForwardScale(1.0f), mLateralScale(1.0f), mTurnScale(1.0f), mTurnSpread(0.0f),
      mHeadingGain(0.0f), mHeadingLimit(0.0f), mStopStep(1.0f), mMaxForward(0.0f), mMaxBackward(0.0f),
      mMaxLateral(0.0f), mMaxTurn(0.0f), mForwardChange(0.0f), mLateralChange(0.0f), mTurnChange(0.0f),
      mAnklePitchGain(0.0f), mAnkleRollGain(0.0f), mHipRollGain(0.0f), mStepPitchGain(0.0f), mStepRollGain(0.0f),
      mGuardTilt(0.0f), mGuardHipHeight(0.23f), mGuardLean(0.0f), mSoleEdge(0.9f)
{
}

// The timing is checked once, after the whole chain of bases is read, because a set may override
// only part of its base's timing and a base need not be consistent by itself.
bool GaitParameters::Read(XMLParser& parser, const std::string& set, bool goalie, std::string& error)
{
    GaitParameters read(*this);
    if (!read.readSet(parser, set, goalie, 0, error) || !read.consistent(error))
        return false;
    *this = read;
    return true;
}

// Recursive: depth is 0 for the set asked for and grows by one per base. The deepest base writes
// first, so the set nearest to the request has the last word on a value.
bool GaitParameters::readSet(XMLParser& parser, const std::string& set, bool goalie, int depth, std::string& error)
{
    if (!validSetName(set))
    {
        error = "gait set name \"" + set + "\" is not letters, digits and '_'";
        return false;
    }
    const std::string rolePath = std::string(GAIT_ROOT) + (goalie ? "Golie/" : "OtherPlayer/");
    const std::string setPath = std::string(GAIT_ROOT) + set + "/";
    const std::string basePath = setPath + "Base";
    const bool based = parser.hasValue(basePath.c_str());
    if (based)
    {
        // This also ends a circle of bases. Four bases below the requested set are allowed; a set
        // at depth 4 that names yet another base is refused, so a set based on itself fails there.
        if (depth >= DEEPEST_BASE)
        {
            error = "gait set " + set + " is built on sets more than " + std::to_string(DEEPEST_BASE)
                    + " deep (do they go round in a circle?)";
            return false;
        }
        const std::string base = parser.getXMLValue(basePath.c_str(), 0).asString();
        // Only a well-formed name is looked up here; a malformed one goes on to readSet, which
        // reports it as such.
        if (validSetName(base) && !parser.hasValue((GAIT_ROOT + base).c_str()))
        {
            error = "gait set " + set + " is built on " + base + ", which is missing";
            return false;
        }
        if (!readSet(parser, base, goalie, depth + 1, error))
            return false;
    }
    for (const GaitKey& key : GAIT_KEYS)
    {
        // For "Default" and a goalie, Tc comes from /Vorant/WalkingEngine/Golie/Tc, but HipHeight
        // from /Vorant/WalkingEngine/Default/HipHeight. Any other set has all its keys under its
        // own path.
        const std::string path = (key.perRoleInDefault && set == DEFAULT_SET ? rolePath : setPath) + key.name;
        // A key left out of a based set keeps what the base has just stored. A set without a base
        // gets no such leave and has to give every key.
        if (based && !parser.hasValue(path.c_str()))
            continue;
        const float value = parser.getXMLValue(path.c_str(), 0).asFloat();
        // The finite test is needed because a NaN compares false with both limits and would pass
        // them.
        if (!std::isfinite(value) || value < key.low || value > key.high)
        {
            std::ostringstream out;
            out << path << " is " << value << ", outside " << key.low << " to " << key.high;
            error = out.str();
            return false;
        }
        this->*key.member = value;
    }
    return true;
}

bool GaitParameters::consistent(std::string& error) const
{
    // The swing ankle lifts off, is highest and lands in this order.
    const float doubleSupport = mDoubleSupportRatio * mTc;
    const float highest = mHighestAnkleRatio * mTc;
    if (highest - doubleSupport >= LEAST_VIA_POINT_GAP && mTc - highest >= LEAST_VIA_POINT_GAP)
        return true;
    std::ostringstream out;
    out << "gait timing does not add up: with Tc " << mTc << " the double support ends at " << doubleSupport
        << " s and the swing ankle is highest at " << highest << " s; the swing ankle must be highest at least "
        << LEAST_VIA_POINT_GAP << " s after the double support and before Tc";
    error = out.str();
    return false;
}
