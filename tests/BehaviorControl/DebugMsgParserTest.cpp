/*
 * Feeds command texts to DebugMsgParser and checks the command type, the stored values and the
 * messages printed to stdout. The parser keeps its state from one call to the next, so several
 * tests first parse a valid command and then check what a second text replaces or leaves alone.
 * parse() does the feeding and returns the messages, and expectWayPoints() compares the whole
 * stored list.
 */
#include "BehaviorControl/DebugMsgParser.h"
#include <gtest/gtest.h>
#include <sstream>

namespace
{
// Must match the start of the parser's messages exactly: parse() drops other lines, so with a
// different prefix the checks for an empty result would pass whatever was printed.
const std::string MESSAGE_PREFIX = "DebugMsgParser::parseDebugMsg-->";

// Parses `text` and returns the parser's messages (one per line).
std::string parse(DebugMsgParser& parser, const std::string& text)
{
    // GoogleTest allows one stdout capture at a time, so each capture is ended below before the
    // next call starts one.
    testing::internal::CaptureStdout();
    parser.parseDebugMsg(text);
    std::istringstream printed(testing::internal::GetCapturedStdout());
    std::string messages, line;
    while (std::getline(printed, line))
        if (line.compare(0, MESSAGE_PREFIX.size(), MESSAGE_PREFIX) == 0)
            messages += line + "\n";
    return messages;
}

void expectWayPoints(DebugMsgParser& parser, const std::vector<Vector2f>& expected)
{
    // Stops before the loop can index past a shorter list. ASSERT leaves just this helper; the
    // calling test goes on.
    ASSERT_EQ(parser.wayPointVect().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(parser.wayPointVect()[i].pos(), expected[i]) << "point " << i;
        EXPECT_FALSE(parser.wayPointVect()[i].passed());
    }
}
} // namespace

TEST(DebugMsgParser, CommandIsChosenByTheFirstCharacterOfItsWord)
{
    const char* const wayPointWords[] = {"w", "waypoints", "wXYZ"};
    for (const char* word : wayPointWords)
    {
        // A new parser for each word, so points stored for the previous word cannot satisfy the
        // checks.
        DebugMsgParser parser;
        EXPECT_EQ(parse(parser, std::string("(") + word + " (1 0) (2 0.5))"), "") << word;
        EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_WAY_POINTS) << word;
        expectWayPoints(parser, {Vector2f(1, 0), Vector2f(2, 0.5f)});
    }
    DebugMsgParser parser;
    EXPECT_EQ(parse(parser, "(joy (0.1 -0.02 3))"), "");
    EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_JOYSTICK);
    EXPECT_FLOAT_EQ(parser.joyStickX(), 0.1f);
    EXPECT_FLOAT_EQ(parser.joyStickY(), -0.02f);
    EXPECT_FLOAT_EQ(parser.joyStickR(), 3.0f);
    EXPECT_EQ(parse(parser, "(dest (4 -1))"), "");
    EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_DESTINATION);
    EXPECT_EQ(parser.destination(), Vector2f(4, -1));
    // Two commands in one text: the second gives no message and leaves the type alone too.
    EXPECT_EQ(parse(parser, "(obstacles (2 0 0.3) (3 1 0.2)) (message_received 17)"), "");
    EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_DESTINATION) << "obstacles keep the command type";
    ASSERT_EQ(parser.obstacleVect().size(), 2u);
    EXPECT_EQ(parser.obstacleVect()[1].pos(), Vector2f(3, 1));
    EXPECT_FLOAT_EQ(parser.obstacleVect()[1].radius(), 0.2f);
}

TEST(DebugMsgParser, NullListsEndTheirCommand)
{
    DebugMsgParser parser;
    // The lists after each (NULL) are complete, so only the end marker can keep them out.
    parse(parser, "(w (1 0) (NULL) (5 5)) (o (2 0 0.3) (NULL) (9 9 9)) (d (4 0) (NULL) (7 7))");
    expectWayPoints(parser, {Vector2f(1, 0)});
    ASSERT_EQ(parser.obstacleVect().size(), 1u);
    EXPECT_EQ(parser.destination(), Vector2f(4, 0));

    // A destination command of only (NULL) keeps the destination and the
    // destination type; a way-point command of only (NULL) empties the list.
    parse(parser, "(d (NULL))");
    EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_DESTINATION);
    EXPECT_EQ(parser.destination(), Vector2f(4, 0));
    // The point is still (4, 0), so this flag is what shows that the last command brought none.
    EXPECT_FALSE(parser.destinationValid());
    parse(parser, "(o (NULL))");
    EXPECT_TRUE(parser.obstacleVect().empty());
    parse(parser, "(w (NULL))");
    EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_WAY_POINTS);
    EXPECT_TRUE(parser.wayPointVect().empty());
}

TEST(DebugMsgParser, NewListsReplaceOldOnesAndTheLastJoystickOrDestinationWins)
{
    DebugMsgParser parser;
    parse(parser, "(w (1 0) (2 0) (3 0))");
    // expectWayPoints() wants points not yet passed, so this mark must not carry over to the new
    // first point.
    parser.wayPointVect()[0].setPassed(true);
    parse(parser, "(w (7 7))");
    expectWayPoints(parser, {Vector2f(7, 7)});
    parse(parser, "(j (1 2 3) (4 5 6))");
    EXPECT_FLOAT_EQ(parser.joyStickX(), 4.0f);
    parse(parser, "(d (1 1) (2 2))");
    EXPECT_EQ(parser.destination(), Vector2f(2, 2));
}

// Lists shorter than their command needs, or holding a number that is not
// finite, are skipped with a message; a command left with nothing usable
// changes nothing.
TEST(DebugMsgParser, IncompleteListsAreIgnoredWithAMessage)
{
    struct Case
    {
        const char* text;
        int expectedMessages;
    };
    // The counts fit one message for each unusable item plus one for the command left with
    // nothing: "(j 1 2 3)" gives 3 + 1 = 4, "(j)" just the 1.
    const Case cases[] = {
        {"(j (0.1 0.2))", 2},        {"(j)", 1},           {"(j 1 2 3)", 4},      {"(d (4))", 2},
        {"(w (1))", 2},              {"(o (1 2))", 2},     {"(j (nan 0 1))", 2},  {"(d (inf 0))", 2},
        {"(w (1 (2 3)))", 2},        {"(d ())", 2},
    };
    for (const Case& c : cases)
    {
        DebugMsgParser parser;
        // Known state for the bad command to disturb; joystick and destination stay at their
        // initial zeros.
        parse(parser, "(w (1 0)) (o (2 0 0.3))");
        const std::string output = parse(parser, c.text);
        EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_WAY_POINTS) << c.text;
        expectWayPoints(parser, {Vector2f(1, 0)});
        EXPECT_EQ(parser.obstacleVect().size(), 1u) << c.text;
        EXPECT_EQ(parser.joyStickX(), 0.0f) << c.text;
        EXPECT_EQ(parser.destination(), Vector2f()) << c.text;
        // parse() ends each message with a newline, so counting newlines counts messages.
        std::size_t lines = 0;
        for (char ch : output)
            lines += ch == '\n';
        EXPECT_EQ(lines, static_cast<std::size_t>(c.expectedMessages)) << c.text << ":\n" << output;
    }
    // The complete lists of a command are still used.
    DebugMsgParser parser;
    // One message only, for (5): two usable points remain, so the command itself is not reported.
    const std::string output = parse(parser, "(w (1 0) (5) (2 0))");
    expectWayPoints(parser, {Vector2f(1, 0), Vector2f(2, 0)});
    EXPECT_EQ(output, "DebugMsgParser::parseDebugMsg-->Incomplete list in command w ignored\n");
}

TEST(DebugMsgParser, InvalidWordsAndOtherShapesAreSkippedAndTheRestIsRead)
{
    DebugMsgParser parser;
    EXPECT_EQ(parse(parser, "(x (1 2)) (w (1 0))"), "DebugMsgParser::parseDebugMsg-->Invalid command\n");
    expectWayPoints(parser, {Vector2f(1, 0)});
    // Not a list, or a list not starting with a word: skipped silently.
    EXPECT_EQ(parse(parser, "hello ((w) (3 3)) (d (abc 2))"), "");
    // Text that is no number reads as 0.
    EXPECT_EQ(parser.destination(), Vector2f(0, 2));
    // The complete destination command takes effect although the text after it is cut off; the
    // unclosed way-point command leaves (1, 0) in place.
    EXPECT_EQ(parse(parser, "(d (5 5)) (w (9 9)"), "DebugMsgParser::parseDebugMsg-->Unfinished expression ignored\n");
    EXPECT_EQ(parser.destination(), Vector2f(5, 5));
    expectWayPoints(parser, {Vector2f(1, 0)});
}

TEST(DebugMsgParser, EmptyTextChangesNothing)
{
    DebugMsgParser parser;
    parse(parser, "(j (1 2 3))");
    EXPECT_EQ(parse(parser, ""), "");
    EXPECT_EQ(parser.cmdType(), DebugMsgParser::CT_JOYSTICK);
    EXPECT_FLOAT_EQ(parser.joyStickR(), 3.0f);
}
