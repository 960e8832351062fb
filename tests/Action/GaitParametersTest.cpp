/*
 * Reads gait sets from XML into GaitParameters and checks which values are taken, inherited or
 * refused. The shipped configuration is read as it stands; the other tests generate a small one
 * with a complete set, change a value or add sets, and pass it through the fixture's read(). The
 * fixture keeps one GaitParameters across reads, which lets a test put a marker value in it and
 * see that a refused set left it alone.
 */
#include "Action/GaitParameters.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/Self.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
const char* const SHIPPED = TARNWICK_SOURCE_DIR "/Configs/configure.xml";

// A configuration holding the role keys and one set "Trial" with the
// default values, `key` replaced by `value`.
std::string trialConfiguration(const std::string& key, const std::string& value)
{
    // Taking the values from a default object keeps the generated set valid when the defaults
    // change.
    const GaitParameters d;
    const std::pair<const char*, float> values[] = {
        {"Tc", d.mTc}, {"WalkingSlowGain", d.mWalkingSlowGain}, {"DoubleSupportRatio", d.mDoubleSupportRatio},
        {"HighestAnkleRatio", d.mHighestAnkleRatio}, {"HipStartRatio", d.mHipStartRatio},
        {"HipEndRatio", d.mHipEndRatio}, {"HipHeight", d.mHipHeight}, {"AnkleLift", d.mAnkleLift},
        {"TorsoPitch", d.mTorsoPitch}, {"FootOffset", d.mFootOffset}, {"ForwardScale", d.mForwardScale},
        {"LateralScale", d.mLateralScale}, {"TurnScale", d.mTurnScale}, {"TurnSpread", d.mTurnSpread},
        {"HeadingGain", d.mHeadingGain},
        {"HeadingLimit", d.mHeadingLimit}, {"StopStep", d.mStopStep}, {"MaxForward", d.mMaxForward},
        {"MaxBackward", d.mMaxBackward}, {"MaxLateral", d.mMaxLateral}, {"MaxTurn", d.mMaxTurn},
        {"ForwardChange", d.mForwardChange}, {"LateralChange", d.mLateralChange}, {"TurnChange", d.mTurnChange},
        {"AnklePitchGain", d.mAnklePitchGain}, {"AnkleRollGain", d.mAnkleRollGain}, {"HipRollGain", d.mHipRollGain},
        {"StepPitchGain", d.mStepPitchGain}, {"StepRollGain", d.mStepRollGain}, {"GuardTilt", d.mGuardTilt},
        {"GuardHipHeight", d.mGuardHipHeight}, {"GuardLean", d.mGuardLean}, {"SoleEdge", d.mSoleEdge}};
    std::ostringstream out;
    // The two roles differ in both values, and neither gain equals the default 0.08, so a test can
    // tell where a value came from.
    out << "<Vorant><WalkingEngine><Golie><WalkingSlowGain>0.09</WalkingSlowGain><Tc>0.2</Tc></Golie>"
        << "<OtherPlayer><WalkingSlowGain>0.07</WalkingSlowGain><Tc>0.14</Tc></OtherPlayer><Trial>";
    for (const auto& v : values)
        out << "<" << v.first << ">" << (key == v.first ? value : std::to_string(v.second)) << "</" << v.first
            << ">";
    out << "</Trial></WalkingEngine></Vorant>";
    return out.str();
}

class GaitParametersTest : public testing::Test
{
protected:
    // Writes the text, loads it and reads one set, leaving the reason for a refusal in mError.
    // mGait isn't reset in between: what an earlier read or the test put there stays until a read
    // succeeds.
    bool read(const std::string& text, const std::string& set, bool goalie = false)
    {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the parser opens it.
        std::ofstream(mPath) << text;
        // Keeps the parser's messages out of the test output. The capture is ended before the
        // check below, since a capture left open would break the next one.
        testing::internal::CaptureStdout();
        const bool loaded = mParser.readXMLFile(mPath);
        testing::internal::GetCapturedStdout();
        // An ASSERT can't be used here, because it returns without a value and this method returns
        // bool.
        EXPECT_TRUE(loaded);
        mError.clear();
        return mGait.Read(mParser, set, goalie, mError);
    }
    void TearDown() override { std::remove(mPath.c_str()); }

    // Named after the running test, so tests run in parallel processes don't overwrite each
    // other's file.
    std::string mPath =
        testing::TempDir() + "gait_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    XMLParser mParser;
    GaitParameters mGait;
    std::string mError;
};
}

TEST(GaitParameters, ShippedSetsAreValidAndTheDefaultIsTheFirstGait)
{
    XMLParser parser;
    ASSERT_TRUE(parser.readXMLFile(SHIPPED));
    // The two named sets, then the set each robot type is mapped to, with the highest type
    // included. A type mapped to a missing or wrong set fails here by name.
    std::vector<std::string> sets{"Default", "Optimized"};
    for (int type = 0; type <= Self::HIGHEST_NAO_TYPE; ++type)
    {
        const std::string key = "/Vorant/WalkingEngine/GaitSet/Type" + std::to_string(type);
        sets.push_back(parser.getXMLValue(key.c_str(), 0).asString());
    }
    for (const std::string& set : sets)
    {
        // The role matters for the default set, which takes its step period and gain from the
        // role's keys.
        for (const bool goalie : {false, true})
        {
            GaitParameters gait;
            std::string error;
            EXPECT_TRUE(gait.Read(parser, set, goalie, error)) << set << ": " << error;
        }
    }

    // The second object is never read into and holds the built-in defaults that the shipped
    // default set must repeat.
    GaitParameters shipped, first;
    std::string error;
    ASSERT_TRUE(shipped.Read(parser, "Default", false, error)) << error;
    // Listed by hand: a new parameter is compared only once it is added here, and it needs an
    // entry in trialConfiguration as well.
    const float GaitParameters::*members[] = {
        &GaitParameters::mTc, &GaitParameters::mWalkingSlowGain, &GaitParameters::mDoubleSupportRatio,
        &GaitParameters::mHighestAnkleRatio, &GaitParameters::mHipStartRatio, &GaitParameters::mHipEndRatio,
        &GaitParameters::mHipHeight, &GaitParameters::mAnkleLift, &GaitParameters::mTorsoPitch,
        &GaitParameters::mFootOffset, &GaitParameters::mForwardScale, &GaitParameters::mLateralScale,
        &GaitParameters::mTurnScale, &GaitParameters::mTurnSpread, &GaitParameters::mHeadingGain,
        &GaitParameters::mHeadingLimit,
        &GaitParameters::mStopStep, &GaitParameters::mMaxForward, &GaitParameters::mMaxBackward,
        &GaitParameters::mMaxLateral, &GaitParameters::mMaxTurn, &GaitParameters::mForwardChange,
        &GaitParameters::mLateralChange, &GaitParameters::mTurnChange, &GaitParameters::mAnklePitchGain,
        &GaitParameters::mAnkleRollGain, &GaitParameters::mHipRollGain, &GaitParameters::mStepPitchGain,
        &GaitParameters::mStepRollGain, &GaitParameters::mGuardTilt, &GaitParameters::mGuardHipHeight,
        &GaitParameters::mGuardLean, &GaitParameters::mSoleEdge};
    for (const auto member : members)
        EXPECT_FLOAT_EQ(shipped.*member, first.*member);
}

TEST_F(GaitParametersTest, DefaultSetTakesTheStepPeriodAndGainOfTheRole)
{
    std::string text = trialConfiguration("", "");
    // Renames the opening tag and then the closing one; the search text includes the bracket,
    // which stays in place.
    text.replace(text.find("Trial>"), 5, "Default");
    text.replace(text.rfind("Trial>"), 5, "Default");
    // The set has its own Tc and gain, yet for this name the role's win: 0.2 and 0.09 for the
    // goalie, then 0.14 and 0.07 from the same file for the others.
    ASSERT_TRUE(read(text, "Default", true)) << mError;
    EXPECT_FLOAT_EQ(mGait.mTc, 0.2f);
    EXPECT_FLOAT_EQ(mGait.mWalkingSlowGain, 0.09f);
    ASSERT_TRUE(read(text, "Default", false)) << mError;
    EXPECT_FLOAT_EQ(mGait.mTc, 0.14f);
    EXPECT_FLOAT_EQ(mGait.mWalkingSlowGain, 0.07f);

    // Any other set has its own.
    ASSERT_TRUE(read(trialConfiguration("Tc", "0.1"), "Trial", true)) << mError;
    EXPECT_FLOAT_EQ(mGait.mTc, 0.1f);
    EXPECT_FLOAT_EQ(mGait.mWalkingSlowGain, 0.08f);
}

TEST_F(GaitParametersTest, WrongValuesAreRefusedAndNamed)
{
    // One value is wrong at a time, the rest are defaults. Text that is no number arrives as 0 and
    // is refused by the range of Tc. The last ratio is refused by its relation to the other
    // timings, so the message names no single key.
    const struct
    {
        const char* key;
        const char* value;
        const char* named;
    } cases[] = {
        {"Tc", "0.02", "/Vorant/WalkingEngine/Trial/Tc is 0.02"},
        {"Tc", "fast", "/Vorant/WalkingEngine/Trial/Tc is 0"},
        {"WalkingSlowGain", "nan", "WalkingSlowGain is nan"},
        {"HipHeight", "inf", "HipHeight is inf"},
        {"TorsoPitch", "-60", "TorsoPitch is -60"},
        {"TurnScale", "-1", "TurnScale is -1"},
        // The swing ankle would be highest before the double support ends.
        {"HighestAnkleRatio", "0.2", "gait timing does not add up"},
    };
    for (const auto& c : cases)
    {
        // A marker that occurs in none of these configurations, so any partial write would show.
        mGait.mTc = 0.5f;
        EXPECT_FALSE(read(trialConfiguration(c.key, c.value), "Trial")) << c.key << " " << c.value;
        EXPECT_NE(mError.find(c.named), std::string::npos) << mError;
        EXPECT_FLOAT_EQ(mGait.mTc, 0.5f) << "a refused set changes nothing";
    }
}

TEST_F(GaitParametersTest, ASetWithABaseIsThatSetWithItsOwnValues)
{
    // Tc is 0.1 in the base, so a value inherited from it can't be mistaken for a default.
    std::string text = trialConfiguration("Tc", "0.1");
    const std::string sets = "<Child><Base>Trial</Base><HipHeight>0.2</HipHeight></Child>"
                             "<Grandchild><Base>Child</Base><Tc>0.12</Tc></Grandchild>"
                             "<Wrong><Base>Trial</Base><HipHeight>0.5</HipHeight></Wrong>"
                             "<Missing><Base>Nowhere</Base></Missing>"
                             "<RoundA><Base>RoundB</Base></RoundA><RoundB><Base>RoundA</Base></RoundB>";
    // The sets go in beside Trial, under the same parent, where a base name is looked up.
    text.insert(text.find("</WalkingEngine>"), sets);
    const GaitParameters d;
    ASSERT_TRUE(read(text, "Child")) << mError;
    EXPECT_FLOAT_EQ(mGait.mHipHeight, 0.2f);
    EXPECT_FLOAT_EQ(mGait.mTc, 0.1f);
    EXPECT_FLOAT_EQ(mGait.mFootOffset, d.mFootOffset);
    ASSERT_TRUE(read(text, "Grandchild")) << mError;
    // The height comes from Child and not from Trial: the nearest set in the chain that has a
    // value wins.
    EXPECT_FLOAT_EQ(mGait.mHipHeight, 0.2f);
    EXPECT_FLOAT_EQ(mGait.mTc, 0.12f);

    // A bad value is reported under the set that holds it, not under its base. RoundA and RoundB
    // name each other and would be followed forever without a limit on the length of the chain.
    const struct
    {
        const char* set;
        const char* named;
    } refused[] = {
        {"Wrong", "/Vorant/WalkingEngine/Wrong/HipHeight is 0.5"},
        {"Missing", "gait set Missing is built on Nowhere, which is missing"},
        {"RoundA", "built on sets more than"},
    };
    for (const auto& c : refused)
    {
        mGait.mTc = 0.5f;
        EXPECT_FALSE(read(text, c.set)) << c.set;
        EXPECT_NE(mError.find(c.named), std::string::npos) << mError;
        EXPECT_FLOAT_EQ(mGait.mTc, 0.5f) << "a refused set changes nothing";
    }
}

TEST_F(GaitParametersTest, SetNameCannotReachOutsideTheWalkingEngine)
{
    // The name becomes one step of a path such as /Vorant/WalkingEngine/Trial/Tc. There ".." would
    // climb out of the walking engine, and an operator or wildcard could select something other
    // than one named set.
    for (const char* set : {"", "Trial/../../server", "Trial or 1", "*"})
    {
        EXPECT_FALSE(read(trialConfiguration("", ""), set)) << set;
        EXPECT_NE(mError.find("is not letters, digits and '_'"), std::string::npos) << mError;
    }
}
