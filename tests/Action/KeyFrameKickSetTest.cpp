/*
 * Feeds long kick sets to the reader as configuration text and compares what arrives with a
 * default-constructed KeyFrameKickSet. trialConfiguration() writes the default set with one row
 * swapped, load() takes that text through a temporary file into the fixture's parser, and Read()
 * or ReadLongKickChoice() picks the set up from there. With the other rows kept at their defaults,
 * a difference or an error report can be traced to the swapped row. One test reads the shipped
 * configuration in place of a written one.
 */
#include "Action/KeyFrameKickSet.h"
#include "Action/LongKickChoice.h"
#include "Utilities/XMLParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
const char* const SHIPPED = TARNWICK_SOURCE_DIR "/Configs/configure.xml";
// Negative codes cannot collide with joint indexes, which count from 0 in the same parameter of
// defaultRow().
const int CYCLES_ROW = -1;
const int GAIN_ROW = -2;

// A row of the default set as the configuration writes it: the cycles, the
// gains or a joint's angles.
std::string defaultRow(int row)
{
    // The stream writes six significant digits. A default value that needs more would come back
    // rounded and fail the comparison in expectSameSet().
    std::ostringstream out;
    // Looping over a data member of the temporary keeps the whole temporary set alive until the
    // loop ends. Through a getter that returns a reference it would not be.
    for (const KickKeyFrame& frame : KeyFrameKickSet().mFrames)
        out << (row == CYCLES_ROW ? static_cast<float>(frame.cycles) : row == GAIN_ROW ? frame.gain : frame.targets[row])
            << " ";
    return out.str();
}

// The angles 10, -20, 30.5, 40, 50, ... of a row with a number per frame of the default set.
std::vector<float> testAngles()
{
    std::vector<float> angles;
    // The second and third values break the pattern so that a sign and a fraction also have to
    // survive the way through the text; frame 0 gives 10 and frame 3 gives 40.
    for (size_t frame = 0; frame < KeyFrameKickSet().mFrames.size(); ++frame)
        angles.push_back(frame == 1 ? -20.0f : frame == 2 ? 30.5f : 10.0f * (frame + 1));
    return angles;
}

std::string rowText(const std::vector<float>& row)
{
    std::ostringstream out;
    for (float value : row)
        out << value << " ";
    return out.str();
}

// A configuration whose long kick is set "Trial" for robot type 2: the
// default set with row `row` ("Cycles", "Gain", a joint or "Ball") replaced by `text`.
std::string trialConfiguration(const std::string& row, const std::string& text, const char* enabled = "True")
{
    std::ostringstream out;
    out << "<Vorant><KickEngine><LongKick><Enabled>" << enabled << "</Enabled><Type2>Trial</Type2><Trial>";
    out << "<Cycles>" << (row == "Cycles" ? text : defaultRow(CYCLES_ROW)) << "</Cycles>";
    out << "<Gain>" << (row == "Gain" ? text : defaultRow(GAIN_ROW)) << "</Gain>";
    for (int joint = 0; joint < KICK_JOINTS; ++joint)
    {
        const std::string name = KICK_JOINT_NAMES[joint];
        out << "<" << name << ">" << (row == name ? text : defaultRow(joint)) << "</" << name << ">";
    }
    // std::to_string writes six decimals, which limits how finely the default ball offsets can be
    // given if they are to read back equal.
    const KeyFrameKickSet d;
    out << "<Ball>" << (row == "Ball" ? text : std::to_string(d.mBallAhead) + " " + std::to_string(d.mBallInward))
        << "</Ball>";
    out << "</Trial></LongKick></KickEngine></Vorant>";
    return out.str();
}

class KeyFrameKickSetTest : public testing::Test
{
protected:
    // Can be called again within a test: the new text replaces the file and is parsed by the same
    // parser. A failed ASSERT_TRUE returns from load() only, so the test body still goes on,
    // already marked as failed.
    void load(const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the parser opens it.
        std::ofstream(mPath) << text;
        testing::internal::CaptureStdout();
        const bool loaded = mParser.readXMLFile(mPath);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded);
    }
    void TearDown() override { std::remove(mPath.c_str()); }

    // The running test's name is part of the path, so tests of this fixture that run side by side
    // do not overwrite each other's file.
    std::string mPath =
        testing::TempDir() + "kick_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    XMLParser mParser;
};

void expectSameSet(const KeyFrameKickSet& a, const KeyFrameKickSet& b, const std::string& what)
{
    EXPECT_FLOAT_EQ(a.mBallAhead, b.mBallAhead) << what;
    EXPECT_FLOAT_EQ(a.mBallInward, b.mBallInward) << what;
    // Has to be a fatal check: the loop below indexes b's frames by a's count.
    ASSERT_EQ(a.mFrames.size(), b.mFrames.size()) << what;
    for (size_t frame = 0; frame < a.mFrames.size(); ++frame)
    {
        EXPECT_EQ(a.mFrames[frame].cycles, b.mFrames[frame].cycles) << what << " frame " << frame;
        EXPECT_FLOAT_EQ(a.mFrames[frame].gain, b.mFrames[frame].gain) << what << " frame " << frame;
        for (int joint = 0; joint < KICK_JOINTS; ++joint)
            EXPECT_FLOAT_EQ(a.mFrames[frame].targets[joint], b.mFrames[frame].targets[joint])
                << what << " frame " << frame << " " << KICK_JOINT_NAMES[joint];
    }
}
}

TEST(KeyFrameKickSet, ShippedSetsOfEveryRobotTypeAreValidAndTheDefaultIsTheBuiltInKick)
{
    XMLParser parser;
    ASSERT_TRUE(parser.readXMLFile(SHIPPED));
    for (int type = 0; type <= 4; ++type)
    {
        const std::string set =
            parser.getXMLValue(("/Vorant/KickEngine/LongKick/Type" + std::to_string(type)).c_str(), 0).asString();
        KeyFrameKickSet kick;
        std::string error;
        EXPECT_TRUE(kick.Read(parser, set, error)) << "type " << type << ", set " << set << ": " << error;
    }
    KeyFrameKickSet shipped;
    std::string error;
    ASSERT_TRUE(shipped.Read(parser, KeyFrameKickSet::DEFAULT_SET, error)) << error;
    expectSameSet(shipped, KeyFrameKickSet(), "Default");
}

TEST_F(KeyFrameKickSetTest, ReadsEveryRowOfASet)
{
    load(trialConfiguration("lle3", rowText(testAngles())));
    KeyFrameKickSet kick;
    // The default values are spoiled first, so a match with the expected set can only come from
    // what Read() stored.
    kick.mFrames.clear();
    kick.mBallAhead = 1.0f;
    std::string error;
    ASSERT_TRUE(kick.Read(mParser, "Trial", error)) << error;
    // Row lle3 is joint index 12, so the expected set differs from the default in that one column.
    KeyFrameKickSet expected;
    for (size_t frame = 0; frame < expected.mFrames.size(); ++frame)
        expected.mFrames[frame].targets[12] = testAngles()[frame];
    expectSameSet(kick, expected, "Trial");
    EXPECT_EQ(kick.TotalCycles(), KeyFrameKickSet().TotalCycles());

    load(trialConfiguration("Ball", "0.03 -0.02"));
    ASSERT_TRUE(kick.Read(mParser, "Trial", error)) << error;
    EXPECT_FLOAT_EQ(kick.mBallAhead, 0.03f);
    EXPECT_FLOAT_EQ(kick.mBallInward, -0.02f);
}

TEST_F(KeyFrameKickSetTest, AWrongValueIsReportedAndLeavesTheSetUnchanged)
{
    // Each copy gets one wrong value at a different place: in the third, the last and the second
    // frame. The last one shows that the range check reaches the end of a row.
    std::vector<float> withNan = testAngles(), tooLarge = testAngles(), noCycles = testAngles();
    withNan[2] = NAN;
    tooLarge.back() = 500.0f;
    noCycles[1] = 0.0f;
    // errorNames is the part of the report that has to name the row and the value. The number of
    // values is expected to be judged before their range: a lone 0.5 for Gain is reported as 1
    // number, although 0.5 is out of range as well. Seventeen cycles of 1 are each in range and
    // fail by their count alone.
    const struct
    {
        std::string row;
        std::string text;
        const char* errorNames;
    } cases[] = {
        {"lle3", "10 20 x", "lle3 is \"10 20 x\", not numbers"},
        {"lle3", "10 20 30", "lle3 holds 3 numbers"},
        {"rle6", rowText(tooLarge), "rle6 holds 500, outside -180 to 180"},
        {"lae1", rowText(withNan), "lae1 holds nan"},
        {"Cycles", rowText(noCycles), "Cycles holds 0, outside 1 to 100"},
        {"Cycles", "  ", "Cycles holds 0 frames"},
        {"Cycles", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "Cycles holds 17 frames"},
        {"Gain", "0.5", "Gain holds 1 numbers"},
        {"Gain", rowText(std::vector<float>(testAngles().size(), 0.5f)), "Gain holds 0.5, outside 1 to 100"},
        {"Ball", "0.01", "Ball holds 1 numbers, not 2"},
        {"Ball", "0.5 0", "Ball holds 0.5, outside -0.16 to 0.16"},
    };
    for (const auto& c : cases)
    {
        load(trialConfiguration(c.row, c.text));
        // A fresh default set for each case; that it still equals the default afterwards shows
        // that nothing of the rejected text was taken over.
        KeyFrameKickSet kick;
        std::string error;
        EXPECT_FALSE(kick.Read(mParser, "Trial", error)) << c.row << " " << c.text;
        EXPECT_NE(error.find("/Vorant/KickEngine/LongKick/Trial/"), std::string::npos) << error;
        EXPECT_NE(error.find(c.errorNames), std::string::npos) << c.row << " " << c.text << ": " << error;
        expectSameSet(kick, KeyFrameKickSet(), c.row + " " + c.text);
    }
    KeyFrameKickSet kick;
    std::string error;
    // The set name becomes a part of the path that is looked up, so characters with a meaning in a
    // path, such as '.' and '/', are refused.
    EXPECT_FALSE(kick.Read(mParser, "../Trial", error));
    EXPECT_NE(error.find("not letters, digits and '_'"), std::string::npos) << error;
}

TEST_F(KeyFrameKickSetTest, ARobotTypeWithAWrongSetIsReportedAndKicksWithTheDefaultSet)
{
    load(trialConfiguration("lle3", "10 20 30"));
    testing::internal::CaptureStderr();
    const LongKickChoice choice = ReadLongKickChoice(mParser, 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    // A wrong set changes what is played, not whether the long kick is enabled.
    EXPECT_TRUE(choice.mEnabled);
    EXPECT_NE(errors.find("(Kick) ERROR: long kick set Trial: /Vorant/KickEngine/LongKick/Trial/lle3 holds 3 numbers"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("kicking with the default set"), std::string::npos) << errors;
    expectSameSet(choice.mSet, KeyFrameKickSet(), "the default set");

    load(trialConfiguration("lle3", rowText(testAngles()), "False"));
    testing::internal::CaptureStderr();
    const LongKickChoice off = ReadLongKickChoice(mParser, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(off.mEnabled);
    // The set is read even when the kick is disabled: the -20 of the second test angle has
    // arrived.
    EXPECT_EQ(off.mSet.mFrames[1].targets[12], -20.0f);
}
