/*
 * Checks how configuration values are read: the conversions of Str, lookup by XPath and index, and
 * the choice of a profile whose values replace those of the main document. Fixture tests write a
 * small document and read it through load(), which keeps the result and the printed text for the
 * checks. A lookup without a value ends the process, so those cases run as death tests. The last
 * test reads the shipped configuration and checks its server, field and start position values.
 */
#include "Utilities/XMLParser.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Writes a configuration document to a temporary file and reads it.
class XMLParserTest : public testing::Test
{
protected:
    void load(const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before the parser opens it. Tests call load() repeatedly on one parser, and each call
        // overwrites the file.
        std::ofstream(mPath) << text;
        testing::internal::CaptureStdout();
        mLoaded = mParser.readXMLFile(mPath);
        mOutput = testing::internal::GetCapturedStdout();
    }
    void TearDown() override { std::remove(mPath.c_str()); }

    // One file per test: ctest runs the tests of this fixture in parallel.
    std::string mPath =
        testing::TempDir() + "xmlparser_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    XMLParser mParser;
    bool mLoaded = false;
    std::string mOutput;
};
} // namespace

TEST(Str, Conversions)
{
    // Only "False" and "0", spelled just so, are false; even an empty text is true. Numbers are
    // read from the front: "12abc" gives 12, a text without a number gives 0, and -3.75 as an
    // integer is cut towards zero to -3.
    const struct { const char* text; bool b; int i; float f; } cases[] = {
        {"False", false, 0, 0.0f}, {"0", false, 0, 0.0f},   {"false", true, 0, 0.0f},
        {"FALSE", true, 0, 0.0f},  {"no", true, 0, 0.0f},   {"1", true, 1, 1.0f},
        {"", true, 0, 0.0f},       {"12abc", true, 12, 12.0f}, {"  -3.75", true, -3, -3.75f},
    };
    for (const auto& c : cases)
    {
        const Str s(c.text);
        EXPECT_EQ(s.asBool(), c.b) << c.text;
        EXPECT_EQ(s.asInt(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s.asFloat(), c.f) << c.text;
        EXPECT_EQ(s.asString(), c.text);
    }
}

TEST_F(XMLParserTest, ReadsValuesByXPathAndIndex)
{
    load("<Vorant><a> 7 </a><list><v>1</v><v>2</v><v>3</v></list><n><inner>deep</inner></n></Vorant>");
    ASSERT_TRUE(mLoaded);
    // The blanks around the 7 stay in the string and do not disturb the number.
    EXPECT_EQ(mParser.getXMLValue("/Vorant/a", 0).asString(), " 7 ");
    EXPECT_EQ(mParser.getXMLValue("/Vorant/a", 0).asInt(), 7);
    EXPECT_EQ(mParser.getXMLValueCount("/Vorant/list/v"), 3);
    // The index counts from 0, so 2 is the third element.
    EXPECT_EQ(mParser.getXMLValue("/Vorant/list/v", 2).asInt(), 3);
    // The element n has no text of its own; its value is the text of the element inside it.
    EXPECT_EQ(mParser.getXMLValue("/Vorant/n", 0).asString(), "deep");
}

TEST_F(XMLParserTest, CountOfNothingIsZero)
{
    load("<Vorant><a>1</a></Vorant>");
    // load() has already ended its own capture, so this one holds only what the count prints.
    testing::internal::CaptureStdout();
    EXPECT_EQ(mParser.getXMLValueCount("/Vorant/missing"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "nodeset is empty\n");
}

TEST_F(XMLParserTest, MalformedFileIsReported)
{
    // The closing tag of the root element is left out.
    load("<Vorant><a>1</a>");
    EXPECT_FALSE(mLoaded);
    EXPECT_EQ(mOutput, "xmlParser::readXMLFile-->Document not parsed successfully\n");
}

TEST_F(XMLParserTest, ProfileReplacesTheValuesItGives)
{
    // The opening root tag is missing here because the loop puts it in front, followed by the
    // profile choice under test.
    const std::string body = "<a>1</a><b>2</b><list><v>1</v><v>2</v></list>"
                             "<Profiles><Spec><a>10</a><list><v>7</v></list></Spec></Profiles></Vorant>";
    // With Spec, a becomes 10 and b, which the profile does not give, stays 2. The list is
    // replaced and not merged: its count is 1, where adding the profile's entry would make 3.
    // Without a choice the profile is called "Tuned", and the file's values stand.
    const struct { const char* profile; const char* expected; int a; int listCount; int b; } cases[] = {
        {"", "Tuned", 1, 2, 2},
        {"<Profile>Tuned</Profile>", "Tuned", 1, 2, 2},
        {"<Profile>Spec</Profile>", "Spec", 10, 1, 2},
    };
    for (const auto& c : cases)
    {
        load(std::string("<Vorant>") + c.profile + body);
        ASSERT_TRUE(mLoaded);
        EXPECT_EQ(mParser.profile(), c.expected) << c.profile;
        EXPECT_EQ(mParser.getXMLValue("/Vorant/a", 0).asInt(), c.a) << c.profile;
        EXPECT_EQ(mParser.getXMLValueCount("/Vorant/list/v"), c.listCount) << c.profile;
        EXPECT_EQ(mParser.getXMLValue("/Vorant/b", 0).asInt(), c.b) << c.profile;
    }
}

TEST_F(XMLParserTest, UnknownOrUnsafeProfileKeepsTheFileValues)
{
    // "Spec/.." and "Spec or 1" are valid pieces of XPath, so pasting them into a path could
    // select something. They have to be turned down like a name that does not exist.
    for (const char* name : {"Missing", "Spec/..", "Spec or 1", ""})
    {
        // load() captures standard output meanwhile; the two captures can overlap because they are
        // for different streams.
        testing::internal::CaptureStderr();
        load(std::string("<Vorant><Profile>") + name + "</Profile><a>1</a><Profiles><Spec><a>2</a></Spec>"
             "</Profiles></Vorant>");
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(mLoaded);
        EXPECT_EQ(mParser.profile(), "Tuned") << name;
        EXPECT_NE(errors.find("is not under /Vorant/Profiles"), std::string::npos) << name;
        // The Spec profile holds 2 for this value, so 1 shows that it was not applied.
        EXPECT_EQ(mParser.getXMLValue("/Vorant/a", 0).asInt(), 1) << name;
    }
}

// The failed lookup calls for exit status 1, so it runs in a child process that can end without
// taking the test program along.
TEST(XMLParserDeathTest, MissingKeyMessages)
{
    // The child writes its messages to standard output; route them to the
    // death-test matcher through standard error.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            XMLParser parser;
            parser.readXMLFile(TARNWICK_SOURCE_DIR "/Configs/configure.xml");
            parser.getXMLValue("/Vorant/server/nothing", 0);
        },
        testing::ExitedWithCode(1),
        "nodeset is empty\nYour xpath \"/Vorant/server/nothing\" returns an empty result!\n"
        "XMLParser::getXMLVal-->returns an invalid value. Xpath = /Vorant/server/nothing Exiting...");
}

TEST(XMLParserDeathTest, EmptyElementHasNoValue)
{
    // The element exists here but holds no text. That is fatal just like a missing key, so an
    // optional setting cannot be given by leaving its element empty.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            XMLParser parser;
            const std::string path = testing::TempDir() + "xmlparser_empty.xml";
            std::ofstream(path) << "<Vorant><empty/></Vorant>";
            parser.readXMLFile(path);
            parser.getXMLValue("/Vorant/empty", 0);
        },
        testing::ExitedWithCode(1), "XMLParser::getXMLVal-->returns an invalid value. Xpath = /Vorant/empty Exiting...");
}

TEST(XMLParser, ShippedConfigurationHoldsTheServerSettings)
{
    XMLParser parser;
    ASSERT_TRUE(parser.readXMLFile(TARNWICK_SOURCE_DIR "/Configs/configure.xml"));
    EXPECT_EQ(parser.getXMLValue("/Vorant/server/host", 0).asString(), "127.0.0.1");
    EXPECT_EQ(parser.getXMLValue("/Vorant/server/port", 0).asInt(), 3100);
    EXPECT_FLOAT_EQ(parser.getXMLValue("/Vorant/WorldModel/FieldInfo/FieldSize/FieldLength", 0).asFloat(), 30.0f);
    EXPECT_FLOAT_EQ(parser.getXMLValue("/Vorant/WorldModel/FieldInfo/GoalSize/GoalWidth", 0).asFloat(), 2.1f);
    for (int n = 1; n <= 11; ++n)
    {
        const std::string tmm = "/Vorant/TeamFormation/TmmStart/Player" + std::to_string(n);
        const std::string opp = "/Vorant/TeamFormation/OppStart/Player" + std::to_string(n);
        // Left unset on purpose: the sscanf checks below end the test unless all three numbers
        // were read, so x and y are not used before they have values.
        float x, y, rot;
        ASSERT_EQ(std::sscanf(parser.getXMLValue(tmm.c_str(), 0).asString().c_str(), "%f %f %f", &x, &y, &rot), 3);
        // Our own players have to start in the half with negative x.
        EXPECT_LT(x, 0.0f) << tmm;
        ASSERT_EQ(std::sscanf(parser.getXMLValue(opp.c_str(), 0).asString().c_str(), "%f %f %f", &x, &y, &rot), 3);
        // Compares squares to save the root: (1.5, 1.5) gives 4.5, which is above 4 and so outside
        // the radius of 2.
        EXPECT_GT(x * x + y * y, 2.0f * 2.0f) << opp << " stands inside the centre circle";
    }
}
