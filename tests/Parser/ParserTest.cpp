/*
 * Feeds server messages as text to the parser of a world model and checks what arrives in the
 * field data, the own player, the joint table, the vision senses and the heard message. parse()
 * goes straight to the parser, while the flood of field lines is sent through Update. Tests that
 * look at warnings open a LogCapture before they parse, because text logged outside its lifetime
 * is dropped.
 */
#include "Parser/LogCapture.h"
#include "Parser/Parser.h"
#include "WorldModel/TestWorld.h"
#include <charconv>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// gtest builds a new fixture for each test, so every test starts with its own world for team
// Alpha. Some tests replace mWorld to start clean or to change the team; call the accessors again
// after that rather than keeping a reference from the old world.
class ParserTest : public ::testing::Test
{
protected:
    bool parse(const std::string& message) { return mWorld->mParser->parseAll(message); }
    FieldInfo& field() { return *mWorld->getFieldInfo(); }
    Self& self() { return *mWorld->getSelf(); }
    const VisionSense& sense(VisionObject object) { return mWorld->getVisionSense(object); }

    std::unique_ptr<WorldModel> mWorld = makeWorld("Alpha");
};

TEST_F(ParserTest, TimeSetsSimulationTimeAndStartsLogCycles)
{
    LogCapture mainLog("MainLog");
    LogCapture parserLog("ParserLog");
    // If something else had registered the stream first, the capture would stay empty and the
    // checks below would fail for the wrong reason, so this is asserted before parsing.
    ASSERT_TRUE(mainLog.active());
    ASSERT_TRUE(parserLog.active());
    EXPECT_TRUE(parse("(time (now 12.34))"));
    EXPECT_FLOAT_EQ(mWorld->getMySimTime(), 12.34f);
    // The cycle label is the time in hundredths, padded to six digits: 12.34 becomes 001234.
    EXPECT_TRUE(mainLog.contains("[001234]"));
    EXPECT_TRUE(parserLog.contains("[001234]"));
}

TEST_F(ParserTest, GameStateTakesSideAndUniformNumberOnce)
{
    EXPECT_TRUE(parse("(GS (t 0.00) (pm BeforeKickOff) (team right) (unum 7))"));
    EXPECT_EQ(field().mTeamIndex, TI_RIGHT);
    EXPECT_EQ(self().GetUnum(), 7);
    EXPECT_EQ(field().mPlayMode, PM_BEFORE_KICK_OFF);

    // Side and number were settled by the first message, so left and 3 have no effect here,
    // whereas time and play mode follow each message.
    EXPECT_TRUE(parse("(GS (sl 1) (sr 0) (t 12.5) (pm PlayOn) (team left) (unum 3))"));
    EXPECT_EQ(field().mTeamIndex, TI_RIGHT);
    EXPECT_EQ(self().GetUnum(), 7);
    EXPECT_FLOAT_EQ(field().mGameTime, 12.5f);
    EXPECT_EQ(field().mPlayMode, PM_PLAY_ON);
}

TEST_F(ParserTest, UniformNumberOutsideTheTeamIsRefused)
{
    for (const char* unum : {"0", "12", "-1", "seven"})
        parse(std::string("(GS (unum ") + unum + "))");
    // 0 is also what a new world reports before it has taken a number, so nothing was stored for
    // any of the four texts.
    EXPECT_EQ(self().GetUnum(), 0);
}

TEST_F(ParserTest, PlayModesAreLookedUpByExactName)
{
    const std::pair<const char*, TPlayMode> cases[] = {
        {"PlayOn", PM_PLAY_ON},
        {"corner_kick_left", PM_CORNER_KICK_LEFT},
        {"free_kick_right", PM_FREE_KICK_RIGHT},
        {"playon", PM_UNKNOWN},
        {"direct_free_kick_left", PM_UNKNOWN},
        {"pass_right", PM_UNKNOWN},
    };
    for (const auto& [name, mode] : cases)
    {
        // No case expects PM_GAME_OVER, so starting from it shows that the parser wrote the mode.
        // An unknown name has to replace the old mode with PM_UNKNOWN, not leave it standing.
        field().mPlayMode = PM_GAME_OVER;
        LogCapture log("ParserLog");
        ASSERT_TRUE(log.active());
        parse(std::string("(GS (pm ") + name + "))");
        EXPECT_EQ(field().mPlayMode, mode) << name;
        // The size stays the same because looking up an unknown name must not insert it, as
        // operator[] on a map would.
        EXPECT_EQ(field().mPlayModeMap.size(), 18u);
        EXPECT_EQ(log.contains(std::string("unknown play mode: ") + name), mode == PM_UNKNOWN) << name;
    }
}

TEST_F(ParserTest, InertialSensorsFillTheOwnPlayer)
{
    EXPECT_TRUE(parse("(GYR (n torso) (rt 1.5 -2.25 3))(ACC (n torso) (a 0.01 -0.02 9.81))"));
    EXPECT_EQ(self().mGyroAngularVel, Vector3f(1.5f, -2.25f, 3.0f));
    EXPECT_EQ(self().GetAcceleration(), Vector3f(0.01f, -0.02f, 9.81f));
}

// Numbers are read exactly as the standard conversion reads them, in the
// server's short form and in every other.
TEST_F(ParserTest, NumbersReadExactlyAsTheStandardConversion)
{
    const char* const numbers[] = {"0",         "-0",       "3",        "12.34",     "-116.57",  "0.0000001",
                                   "9999999",   "999.9999", "-0.1",     "0.3",       "1234567",  "12345678",
                                   "1.23456789", "16777217", "1e3",      "-2.5e-4",   "5.",       ".5",
                                   "-.5",       "00001.50", "+7.25",    "3.4028235e38"};
    for (const char* number : numbers)
    {
        // std::from_chars takes no leading plus sign, so the reference conversion gets the text
        // without it while the parser gets the full text: +7.25 has to be read as 7.25.
        const std::string text = number[0] == '+' ? number + 1 : number;
        // A text that is not a whole number leaves the value as it was.
        float expected = -1.0f;
        float converted = 0.0f;
        const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), converted);
        // A conversion counts only if it succeeds and uses up the whole text; otherwise expected
        // stays at -1.
        if (result.ec == std::errc() && result.ptr == text.data() + text.size())
            expected = converted;
        // The preset -1 equals the fallback in expected, so one comparison covers both accepted
        // and refused numbers.
        self().mGyroAngularVel = Vector3f(-1.0f, -1.0f, -1.0f);
        parse(std::string("(GYR (n torso) (rt ") + number + " 0 0))");
        // Comparing the bytes tells -0 from 0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&self().mGyroAngularVel[0], &expected, sizeof expected), 0)
            << number << " read as " << self().mGyroAngularVel[0] << ", expected " << expected;
    }
}

TEST_F(ParserTest, JointAnglesGoToTheJointTableAndUnknownJointsAreDropped)
{
    // llj7 is not in the joint table, where its lookup gives 0. Its angle is dropped without
    // making the parse fail, and the joint after it is still stored.
    EXPECT_TRUE(parse("(HJ (n hj1) (ax 12.5))(HJ (n llj7) (ax 33))(HJ (n rlj6) (ax -4.25))"));
    EXPECT_EQ(perceivedJointAngle("hj1"), 12.5f);
    EXPECT_EQ(perceivedJointAngle("rlj6"), -4.25f);
    EXPECT_EQ(StaticModule<Nao>::getInstance().checkJointIDMap("llj7"), 0);
    EXPECT_FALSE(mWorld->mParser->parseHingeJoint(nullptr));
}

TEST_F(ParserTest, UniversalJointOnlyTraces)
{
    // The angle is compared with its value before the parse, so the test does not rely on what the
    // joint table held earlier.
    const float before = perceivedJointAngle("laj1");
    EXPECT_TRUE(parse("(UJ (n laj1_2) (ax1 10) (ax2 20))"));
    EXPECT_EQ(perceivedJointAngle("laj1"), before);
}

TEST_F(ParserTest, OnlyTheSolesFillTheFeetNotTheToes)
{
    // The toe readings rf1 and lf1 follow their soles with quite different numbers. A parser that
    // compared only the first two letters would overwrite the sole values with 9 or 7 and fail
    // here.
    EXPECT_TRUE(parse("(FRP (n rf) (c 0.01 -0.02 -0.01) (f 0.5 0 16.16))(FRP (n rf1) (c 9 9 9) (f 9 9 5.9))"
                      "(FRP (n lf) (c 0.03 0.02 -0.01) (f -0.5 0 15))(FRP (n lf1) (c 7 7 7) (f 7 7 7))"));
    EXPECT_EQ(self().mRFCenter, Vector3f(0.01f, -0.02f, -0.01f));
    EXPECT_EQ(self().mRFForce, Vector3f(0.5f, 0.0f, 16.16f));
    EXPECT_EQ(self().mLFCenter, Vector3f(0.03f, 0.02f, -0.01f));
    EXPECT_EQ(self().mLFForce, Vector3f(-0.5f, 0.0f, 15.0f));
}

TEST_F(ParserTest, LandmarksAreStoredAsTheLeftTeamSeesThem)
{
    // For the right team both parts of a landmark name swap, the digit and the side letter: F1L is
    // stored as F2R, and G2R as G1L.
    const std::tuple<const char*, const char*, VisionObject> cases[] = {
        {"left", "F1L", F1L}, {"right", "F1L", F2R}, {"right", "G2R", G1L}, {"right", "F1R", F2L}};
    for (const auto& [side, seen, stored] : cases)
    {
        // A world takes its side only once, so each case needs a new one.
        mWorld = makeWorld("Alpha");
        // GS stands before See so that the side is known by the time the landmark is read.
        parse(std::string("(GS (team ") + side + "))(See (" + seen + " (pol 10 20 -3)))");
        EXPECT_EQ(sense(stored).distance, 10.0) << side << " " << seen;
        EXPECT_EQ(sense(stored).theta, 20.0);
        EXPECT_EQ(sense(stored).phi, -3.0);
        EXPECT_TRUE(mWorld->getVisionState());
    }
}

TEST_F(ParserTest, SeenPlayersAreStoredByTeamNumberAndLimb)
{
    // Beta is the first foreign team name and becomes the opponent. Gamma then matches neither
    // team, so its player 2 is stored nowhere. Beta's player 3 has a position without a limb,
    // which is stored as the head.
    EXPECT_TRUE(parse("(See (P (team Alpha) (id 4) (head (pol 5 10 2)) (lfoot (pol 5.2 11 -3)))"
                      " (P (team Beta) (id 10) (head (pol 7 1 1)) (llowerarm (pol 7.1 2 2)) (rfoot (pol 7.2 3 3)))"
                      " (P (team Gamma) (id 2) (head (pol 9 9 9)))"
                      " (P (team Beta) (id 3) (pol 8 4 4))"
                      " (B (pol 3 4 5)) (L (pol 1 2 3) (pol 4 5 6)))"));
    EXPECT_EQ(sense(teammateObject(4, HEAD)).distance, 5.0);
    // Values are read as float and widened to double, so 5.2 has to be written as 5.2f to compare
    // equal. Whole numbers such as 5.0 are exact in both types.
    EXPECT_EQ(sense(teammateObject(4, LEFTFOOT)).distance, 5.2f);
    EXPECT_EQ(field().mOppTeamName, "Beta");
    EXPECT_EQ(sense(opponentObject(10, HEAD)).distance, 7.0);
    EXPECT_EQ(sense(opponentObject(10, LEFTARM)).distance, 7.1f);
    EXPECT_EQ(sense(opponentObject(10, RIGHTFOOT)).distance, 7.2f);
    EXPECT_EQ(sense(opponentObject(3, HEAD)).distance, 8.0);
    EXPECT_EQ(sense(B).distance, 3.0);
    // -1000 is the distance of an object that has not been seen.
    EXPECT_EQ(sense(teammateObject(2, HEAD)).distance, -1000.0);
    EXPECT_EQ(sense(opponentObject(2, HEAD)).distance, -1000.0);
}

TEST_F(ParserTest, FieldLinesAreStoredWithBothEndsAndMalformedOnesDropped)
{
    // Two of the five lines survive. The second has only one end, the third has x where pol
    // belongs, and the fourth has an end with two numbers. The fifth is kept with its first two
    // ends, and its third is ignored.
    parse("(See (L (pol 1 2 3) (pol 4 5 6)) (L (pol 7 8 9)) (L (pol 1 2 3) (x 4 5 6)) (L (pol 1 2) (pol 4 5 6))"
          " (L (pol 10 -20 -30) (pol 11 21 -31) (pol 99 99 99)))");
    const std::vector<SeenLine>& lines = mWorld->getSeenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].polar[0], Vector3f(1, 2, 3));
    EXPECT_EQ(lines[0].polar[1], Vector3f(4, 5, 6));
    EXPECT_EQ(lines[1].polar[0], Vector3f(10, -20, -30));
    EXPECT_EQ(lines[1].polar[1], Vector3f(11, 21, -31));

    // No view holds more lines than the field has: a flood is cut there.
    std::string flood = "(See";
    for (int i = 0; i < 1000; ++i)
        flood += " (L (pol 1 2 3) (pol 4 5 6))";
    mWorld->Update(flood + ")");
    EXPECT_EQ(mWorld->getSeenLines().size(), mWorld->mFieldLines.GetLines().size());
}

TEST_F(ParserTest, UnknownObjectNamesAreLoggedAndNotStored)
{
    LogCapture log("ParserLog");
    ASSERT_TRUE(log.active());
    // One unknown name of each kind: F3L is no landmark, player 12 is beyond the team, and neck is
    // no limb.
    parse("(See (F3L (pol 1 2 3)) (P (team Alpha) (id 12) (head (pol 1 2 3))) (P (team Alpha) (id 1) (neck (pol 1 2 3))))");
    // Both maps keep their 119 entries, so a failed lookup has added neither a name nor a sense.
    EXPECT_EQ(mWorld->mVisionObjectMap.size(), 119u);
    EXPECT_EQ(mWorld->mVisionSenseMap.size(), 119u);
    for (const auto& entry : mWorld->mVisionSenseMap)
        EXPECT_EQ(entry.second.distance, -1000.0) << entry.first;
    EXPECT_TRUE(log.contains("[WorldModel] unknown object name: F3L"));
    EXPECT_TRUE(log.contains("[WorldModel] unknown object name: TEAMMATE12HEAD"));
    EXPECT_TRUE(log.contains("[Parser Warning]received unknown Limb: neck"));
}

TEST_F(ParserTest, AnAgentWithAnotherTeamNameSeesOnlyOpponents)
{
    mWorld = makeWorld("Vorant3D");
    // The own team does not occur in this message. Alpha is met first and becomes the opponent, so
    // Beta is a third team and its distance 4 must not replace Alpha's 1.
    parse("(See (P (team Alpha) (id 2) (head (pol 1 2 3))) (P (team Beta) (id 2) (head (pol 4 5 6))))");
    EXPECT_EQ(field().mOppTeamName, "Alpha");
    EXPECT_EQ(sense(opponentObject(2, HEAD)).distance, 1.0);
    EXPECT_EQ(sense(teammateObject(2, HEAD)).distance, -1000.0);
}

// One hear text and the values it has to leave behind. The team is empty for the form without a
// team name, and the direction is -1000 when the sender is the player itself.
struct HearCase
{
    const char* perceptor;
    const char* team;
    float time;
    const char* sender;
    float direction;
    const char* message;
};

TEST_F(ParserTest, HearReadsTheFormsWithAndWithoutTeam)
{
    const HearCase cases[] = {
        {"(hear 12.3 self labc)", "", 12.3f, "self", -1000.0f, "labc"},
        {"(hear 12.3 -35.5 labc)", "", 12.3f, "others", -35.5f, "labc"},
        {"(hear Alpha 0.00 self l2;7@@@@ABCDfYvA@@@@)", "Alpha", 0.0f, "self", -1000.0f, "l2;7@@@@ABCDfYvA@@@@"},
        {"(hear Alpha 1.50 -165.12 l02;00152@@@@@@@@@@@)", "Alpha", 1.5f, "others", -165.12f, "l02;00152@@@@@@@@@@@"},
    };
    for (const HearCase& c : cases)
    {
        mWorld = makeWorld("Alpha");
        // The message texts begin with l, the letter of the left team. A message that starts with
        // another letter than the own side's is not stored.
        field().mTeamIndex = TI_LEFT;
        EXPECT_TRUE(parse(c.perceptor));
        EXPECT_TRUE(mWorld->getHearingState()) << c.perceptor;
        const HearInfo& heard = mWorld->getHearInfo();
        EXPECT_EQ(heard.team, c.team) << c.perceptor;
        EXPECT_EQ(heard.time, c.time) << c.perceptor;
        EXPECT_EQ(heard.sender, c.sender) << c.perceptor;
        EXPECT_EQ(heard.direction, c.direction) << c.perceptor;
        EXPECT_EQ(heard.message, c.message) << c.perceptor;
    }
}

TEST_F(ParserTest, EmptyOrMalformedHearIsIgnored)
{
    // With the side set to match the letter l, a text can be refused only for its form: no
    // message, one atom too many, a time that is no number, a sender that is neither self nor a
    // direction, or a list in place of the message.
    field().mTeamIndex = TI_LEFT;
    for (const char* perceptor : {"(hear Alpha 0.00 self)", "(hear Alpha 0.00 -12.5)", "(hear)", "(hear 1.0 self)",
                                  "(hear Alpha 0.00 self la b)", "(hear Alpha zero self labc)",
                                  "(hear Alpha 0.00 north labc)", "(hear Alpha 0.00 self (labc))"})
    {
        parse(perceptor);
        EXPECT_FALSE(mWorld->getHearingState()) << perceptor;
        EXPECT_EQ(mWorld->getHearInfo().message, "") << perceptor;
    }
}

TEST_F(ParserTest, AnUnknownPerceptorIsSkippedAndTheRestApplied)
{
    LogCapture log("ParserLog");
    ASSERT_TRUE(log.active());
    // The result is false because of XYZ and mypos, yet the perceptors before and after them take
    // effect.
    EXPECT_FALSE(parse("(time (now 5.5))(XYZ 1)(mypos 1 2 3)(GYR (n torso) (rt 1 2 3))"));
    EXPECT_FLOAT_EQ(mWorld->getMySimTime(), 5.5f);
    EXPECT_EQ(self().mGyroAngularVel, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(log.contains("[Parser Warning]received unknown data: XYZ"));
    EXPECT_TRUE(log.contains("[Parser Warning]received unknown data: mypos"));
}

TEST_F(ParserTest, TheOtherGPerceptorsAreIgnoredSilently)
{
    // These names begin like GS and GYR but are neither. A result of true means they do not count
    // as unknown data.
    EXPECT_TRUE(parse("(GPS (n torso) (pos 1 2 3))(G)"));
}

// Inputs that are not what the server sends: none may crash or read outside
// the text, and none may change a value it cannot read completely.
TEST_F(ParserTest, MalformedInputChangesNothingItCannotRead)
{
    // Each value gets a known setting first, so that check can tell a kept value from an
    // overwritten one.
    parse("(time (now 1.0))(GS (t 2.0) (pm PlayOn) (team left) (unum 5))(GYR (n torso) (rt 1 2 3))"
          "(ACC (n torso) (a 4 5 6))(HJ (n hj1) (ax 7))(FRP (n lf) (c 1 1 1) (f 2 2 2))");
    const std::string longAtom(200000, 'x');
    // Among these, 1e40 is beyond the largest float, about 3.4e38, and nan must not reach the time
    // although std::from_chars would accept it. In "(time (now 2.0)" the number itself is
    // readable, but the list around it is never closed, so the old time 1.0 stays.
    const char* inputs[] = {
        "",
        "   ",
        "()",
        "(())",
        ")))(((",
        "(time (now 2.0)",
        "(time (now abc))",
        "(time (now 1e40))",
        "(time (now nan))",
        "(time (now (2.0)))",
        "(time now 2.0)",
        "(time (now))",
        "((time) (now 3))",
        "(GS (t) (pm) (team) (unum))",
        "(GS (t x) (pm (PlayOn)) (team (left)) (unum 99999999999999999999))",
        "(GYR (n torso) (rt 9 9))",
        "(GYR (n torso) (rt 9 9 x))",
        "(GYR (n) (rt (9 9 9)))",
        "(ACC (a 9 9))",
        "(ACC a 9 9 9)",
        "(HJ (n hj1))",
        "(HJ (n hj1) (ax))",
        "(HJ (n hj1) (ax seven))",
        "(HJ (ax 9))",
        "(HJ)",
        "(HJ (n) (ax 9))",
        "(FRP (n lf) (c 9 9) (f 9 x 9))",
        "(FRP (c 9 9 9) (f 9 9 9))",
        "(FRP (n) (c 9 9 9))",
        "(UJ (n) (a) (ax1) (ax2 (1)))",
        "(See)",
        "(See F1L B)",
        "(See () (()) ((F1L)) (F1L) (F1L (pol 1 2)) (F) (G1) (B (pol x y z)) (P) (P (team)) (P (team Alpha) (id)))",
        "(See (P (team Alpha) (id x) (head)) (P (team Alpha) (id 2) (h) (l) (r) (x (pol 1 2 3))))",
        "(See (P (team Alpha) (id 2) (head (pol 1 2)) (lfoot pol 1 2 3) (rfoot (pol (1) 2 3))))",
        "(hear)",
        "(hear (a) (b) (c))",
        "'(time (now 3))",
        "\"(time (now 3))\"",
        "#b#5#abcde",
        "(time (now 3x))(GS (pm \xff(",
        "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((",
    };
    // All inputs run against the same world, so a value damaged by one input is reported for the
    // following ones too; the first failure is the one to look at. The trace is cut to 80
    // characters because some inputs have 200000.
    auto check = [&](const std::string& input) {
        SCOPED_TRACE(input.substr(0, 80));
        parse(input);
        EXPECT_FLOAT_EQ(mWorld->getMySimTime(), 1.0f);
        EXPECT_FLOAT_EQ(field().mGameTime, 2.0f);
        EXPECT_EQ(field().mPlayMode, PM_PLAY_ON);
        EXPECT_EQ(field().mTeamIndex, TI_LEFT);
        EXPECT_EQ(self().GetUnum(), 5);
        EXPECT_EQ(self().mGyroAngularVel, Vector3f(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(self().GetAcceleration(), Vector3f(4.0f, 5.0f, 6.0f));
        EXPECT_EQ(perceivedJointAngle("hj1"), 7.0f);
        EXPECT_EQ(self().mLFForce, Vector3f(2.0f, 2.0f, 2.0f));
        EXPECT_EQ(self().mLFCenter, Vector3f(1.0f, 1.0f, 1.0f));
        // No input holds a complete sighting, so every distance must still be negative, and no
        // object may have been added.
        for (const auto& entry : mWorld->mVisionSenseMap)
            EXPECT_LT(entry.second.distance, 0.0) << entry.first;
        EXPECT_EQ(mWorld->mVisionSenseMap.size(), 119u);
        EXPECT_FALSE(mWorld->getHearingState());
    };
    for (const char* input : inputs)
        check(input);
    // The long atom is tried as perceptor name, as object name and as number.
    check("(" + longAtom + " 1)");
    check("(See (" + longAtom + " (pol 1 2 3)))");
    check("(time (now " + longAtom + "))");
    // Nesting 100000 lists deep could exhaust the stack of a parser that called itself for each
    // level.
    check(std::string(100000, '(') + std::string(100000, ')'));
}

TEST_F(ParserTest, TruncatedMessageKeepsWhatCameBeforeTheCut)
{
    // The cut falls after two of the three ACC numbers. The unclosed list is dropped as a whole,
    // so the acceleration keeps its starting value instead of taking up 4 and 5.
    EXPECT_FALSE(parse("(time (now 3.5))(GYR (n torso) (rt 1 2 3))(ACC (n torso) (a 4 5"));
    EXPECT_FLOAT_EQ(mWorld->getMySimTime(), 3.5f);
    EXPECT_EQ(self().mGyroAngularVel, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(self().GetAcceleration(), Vector3f(0.0f, 0.0f, 9.8f));
}

TEST_F(ParserTest, WayPointsAreTracedToTheMainLog)
{
    LogCapture log("MainLog");
    ASSERT_TRUE(log.active());
    // Only w items inside W are traced: x is skipped, and so is the whole V list. At most four
    // numbers of an item are written, so the 5 in the first one does not appear.
    EXPECT_TRUE(mWorld->mParser->parserWayPoints("(W (w 1 2 3 4 5) (x 9) (w 6 7))(V (w 8 8 8 8))"));
    EXPECT_TRUE(log.contains("Parser::parserWayPoints-->Begin parsing..."));
    EXPECT_TRUE(log.contains("1 2 3 4 \n"));
    EXPECT_TRUE(log.contains("6 7 \n"));
    EXPECT_FALSE(log.contains("8 8"));
    EXPECT_TRUE(log.contains("Parser::parserWayPoints-->Parser finished"));
}
}
