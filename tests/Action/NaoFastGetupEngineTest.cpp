/*
 * Checks how NaoFastGetupEngine picks a getup set by robot type, plays its frames and starts over
 * after a new fall. The tests write a tiny set as XML, put it into a scratch configuration for
 * type 3 and set the acceleration that tells how the robot lies. The engine's choice is then read
 * from the hip pitch velocity, because each frame of the tiny set has its own hip target. Joint
 * angles stay at zero throughout, as no test lets the bench follow the velocities, and that is
 * what makes this reading possible.
 */
#include "Action/NaoFastGetupEngine.h"
#include "EngineTestSupport.h"
#include "Support/ScratchConfiguration.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
typedef GetupSet S;

// A small set: two frames from the belly (3 and 8 cycles), two from the
// back and one of 8 cycles on the side. Each frame's hip pitch (lle3) target tells
// which frame plays; `gain` and `lle3Back` can be made wrong.
std::string tinySet(const std::string& name, const std::string& gain = "10",
                    const std::string& lle3Back = "30 50")
{
    // Each sequence gets a row for each of these twenty joints. The head joints are not among
    // them.
    const char* const JOINTS[] = {"lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1", "rle1",
                                  "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};
    // A null lle3 marks the sequence whose hip row comes from the lle3Back parameter, which is how
    // a test damages that one row and leaves the others correct.
    const struct
    {
        const char* sequence;
        const char* cycles;
        const char* lle3;
    } sequences[] = {{"Belly", "3 8", "10 20"}, {"Back", "3 8", nullptr}, {"Side", "8", "-20"}};
    std::string xml = "<" + name + "><Gain>" + gain + "</Gain>";
    for (const auto& s : sequences)
    {
        // A space in the cycles means two frames. The speeds and the zero rows must then hold two
        // numbers as well, since a row has to have one number per frame.
        const bool twoFrames = std::string(s.cycles).find(' ') != std::string::npos;
        xml += std::string("<") + s.sequence + "><Cycles>" + s.cycles + "</Cycles><Speed>"
               + (twoFrames ? "200 200" : "200") + "</Speed>";
        for (const char* joint : JOINTS)
        {
            const std::string lle3 = s.lle3 != nullptr ? s.lle3 : lle3Back;
            const std::string value = std::string(joint) == "lle3" ? lle3 : (twoFrames ? "0 0" : "0");
            xml += std::string("<") + joint + ">" + value + "</" + joint + ">";
        }
        xml += std::string("</") + s.sequence + ">";
    }
    return xml + "</" + name + ">";
}

// The shipped configuration with `set` added and robot type 3 getting up with `name`.
ScratchConfiguration withSetForType3(const std::string& set, const std::string& name)
{
    // Each pair replaces the first text with the second. Repeating the opening tag in the
    // replacement inserts the new element right behind it and keeps what the configuration already
    // holds there.
    return ScratchConfiguration({{"<Sets>", "<Sets>" + set}, {"<Types>", "<Types><Type3>" + name + "</Type3>"}});
}

const int HIP_PITCH = 16; // lle3

class NaoFastGetupEngineTest : public testing::Test
{
protected:
    // The player object is shared with other tests, so the destructor sets the type back to 0.
    NaoFastGetupEngineTest() { ownPlayer().mNaoType = 3; }
    ~NaoFastGetupEngineTest() override { ownPlayer().mNaoType = 0; }

    void lie(const Vector3f& acceleration)
    {
        // Sets the pitch to level too, so a test that needs another pitch must set it after this
        // call.
        ownPlayer().mAcceleration = acceleration;
        ownPlayer().mTorsoPitchAngle = 0.0f;
    }

    // The hip-pitch target the engine drives toward this cycle, from its
    // velocity with the joint at 0 (speed 200 degrees per second, gain 10).
    float hipTarget() const { return gRadToDeg(bench.velocities[HIP_PITCH]) / 10.0f; }

    EngineBench bench;
};

// Gravity shows on the axis that points up or down: y for back (positive) and belly (negative), z
// for sitting upright, and x for lying on a side.
const Vector3f ON_BACK(0.0f, 9.7f, 1.0f);
const Vector3f ON_BELLY(0.0f, -9.7f, 1.0f);
const Vector3f SITTING(0.0f, 1.0f, 9.7f);
// The reading is only about 0.6 long, against some 9.7 at rest, so it gives no direction of
// gravity to judge a fall by.
const Vector3f IN_THE_AIR(0.0f, 0.3f, 0.5f);
} // namespace

TEST_F(NaoFastGetupEngineTest, EachRobotTypeGetsUpWithTheSetTheConfigurationNamesForIt)
{
    ScratchConfiguration config = withSetForType3(tinySet("Tiny"), "Tiny");
    ASSERT_TRUE(config.loaded());
    lie(ON_BELLY);
    NaoFastGetupEngine engine(bench.record());
    EXPECT_TRUE(bench.cycle(engine));
    EXPECT_FALSE(engine.mUseFallback);
    EXPECT_EQ(engine.mSet.mSequences[S::SEQUENCE_BELLY].size(), 2u);
    EXPECT_EQ(engine.mSequence, S::SEQUENCE_BELLY);
    EXPECT_NEAR(hipTarget(), 10.0f, 0.01f);

    // Every type names a set of the shipped configuration that reads.
    for (int type = 0; type <= Self::HIGHEST_NAO_TYPE; ++type)
    {
        GetupSet set;
        std::string name;
        std::string error;
        EXPECT_TRUE(set.ReadForType(StaticModule<XMLParser>::getInstance(), type, name, error)) << type << error;
    }
}

TEST_F(NaoFastGetupEngineTest, ASetWithAWrongValueIsReportedAndNotRead)
{
    // Each case spoils one thing. In the second, the row "30" has one number while the cycles "3
    // 8" make two frames; in the fourth, 250 is more than 180 degrees.
    const struct
    {
        const char* what;
        std::string set;
        std::string name;
        const char* reported;
    } cases[] = {
        {"gain beyond its range", tinySet("Tiny", "500"), "Tiny", "Tiny/Gain holds 500"},
        {"a row one number short", tinySet("Tiny", "10", "30"), "Tiny", "Back/lle3 holds 1 numbers for 2 frames"},
        {"a row that is not numbers", tinySet("Tiny", "10", "30 fifty"), "Tiny", "Back/lle3 holds \"30 fifty\""},
        {"an angle beyond half a turn", tinySet("Tiny", "10", "30 250"), "Tiny", "Back/lle3 holds 250"},
        {"a set that is not there", tinySet("Tiny"), "Missing", "Sets/Missing is missing"},
        {"a name that is no name", tinySet("Tiny"), "Tiny/Back", "\"Tiny/Back\" is not letters"},
    };
    for (const auto& c : cases)
    {
        ScratchConfiguration config = withSetForType3(c.set, c.name);
        ASSERT_TRUE(config.loaded()) << c.what;
        GetupSet set;
        // A value that none of the sets contains. Several of them have a valid gain of 10, so a
        // read that filled the set before finding the bad row would show up here.
        set.mGain = 7.0f;
        std::string name;
        std::string error;
        testing::internal::CaptureStdout(); // the reader's lines about a missing element
        EXPECT_FALSE(set.ReadForType(StaticModule<XMLParser>::getInstance(), 3, name, error)) << c.what;
        testing::internal::GetCapturedStdout();
        // Only part of the message is compared, so the text around it may change without breaking
        // the test.
        EXPECT_NE(error.find(c.reported), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(set.mGain, 7.0f) << c.what << ": a wrong set leaves the one read before";
    }
}

TEST_F(NaoFastGetupEngineTest, AWrongSetIsReportedOnceAndTheSpecifiedGetupPlaysInstead)
{
    ScratchConfiguration config = withSetForType3(tinySet("Tiny", "500"), "Tiny");
    lie(ON_BACK);
    // Has to follow lie(), which sets the pitch to 0.
    ownPlayer().mTorsoPitchAngle = -80.0f;
    NaoFastGetupEngine engine(bench.record());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(bench.cycle(engine));
    // The second cycle is there to show that the message is not printed again.
    EXPECT_TRUE(bench.cycle(engine));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("getup set of robot type 3: /Vorant/Getup/Sets/Tiny/Gain holds 500"), std::string::npos)
        << errors;
    // Searches on from just behind the first message. The check above has already made sure that
    // there is a first one.
    EXPECT_EQ(errors.find("getup set", errors.find("getup set") + 1), std::string::npos) << "reported once";
    EXPECT_TRUE(engine.mUseFallback);
    // The nao-Getup-Engine's first frame from the back: arms toward -120 at full speed.
    EXPECT_EQ(engine.mFallback.mFallType, KeyFrameGetupEngine::FALL_BACK);
    // Id 4 is lae1. From 0 toward -120 the error is clipped to -40 degrees, and times 10 that is
    // -400 degrees or about -6.98 rad per second.
    EXPECT_NEAR(bench.velocities[4], gDegToRad(-40.0f) * 10, 1e-4f);
}

TEST_F(NaoFastGetupEngineTest, PlaysEachFrameForItsCyclesAndEnds)
{
    ScratchConfiguration config = withSetForType3(tinySet("Tiny"), "Tiny");
    lie(ON_BELLY);
    NaoFastGetupEngine engine(bench.record());
    // Three cycles of the first belly frame and eight of the second, which makes eleven calls that
    // return true. The twelfth returns false.
    const float expected[] = {10, 10, 10, 20, 20, 20, 20, 20, 20, 20, 20};
    for (float target : expected)
    {
        ASSERT_TRUE(bench.cycle(engine));
        // The target can be read back only up to 20 degrees: 20 times the gain of 10 just reaches
        // the speed of 200, and a target of 30 would be capped and read as 20 too.
        EXPECT_NEAR(hipTarget(), target, 0.01f);
    }
    EXPECT_FALSE(bench.cycle(engine));
    // The next getup starts from the first frame.
    EXPECT_TRUE(bench.cycle(engine));
    EXPECT_NEAR(hipTarget(), 10.0f, 0.01f);
}

TEST_F(NaoFastGetupEngineTest, TheFrameSpeedCapsTheServo)
{
    ScratchConfiguration config = withSetForType3(tinySet("Tiny", "10", "80 80"), "Tiny");
    lie(ON_BACK);
    NaoFastGetupEngine engine(bench.record());
    bench.cycle(engine);
    // 80 degrees off at gain 10 would be 800 degrees per second; the frame allows 200.
    EXPECT_NEAR(bench.velocities[HIP_PITCH], gDegToRad(200.0f), 1e-4f);
}

TEST_F(NaoFastGetupEngineTest, AskedWhileUprightItEndsWithoutMoving)
{
    ScratchConfiguration config = withSetForType3(tinySet("Tiny"), "Tiny");
    lie(SITTING);
    NaoFastGetupEngine engine(bench.record());
    // With gravity along z there is no side to get up from, so the very first call reports the
    // end.
    EXPECT_FALSE(bench.cycle(engine));
    for (int id = 0; id < EngineBench::JOINTS; ++id)
        EXPECT_EQ(bench.velocities[id], 0.0f) << id;
}

TEST_F(NaoFastGetupEngineTest, AFallDuringTheGetupStartsItOverFromTheSideTheRobotNowLiesOn)
{
    ScratchConfiguration config = withSetForType3(tinySet("Tiny"), "Tiny");
    // The cases fix the limits from both sides. Five readings in a row on another side start the
    // getup over, four do not. A fall back onto the same side counts only after the robot had
    // risen: three upright readings are enough for that, one is not.
    const struct
    {
        const char* what;
        Vector3f start;
        // Readings after the first cycle, one per cycle.
        std::vector<Vector3f> readings;
        bool startsOver;
        S::Sequence sequence;
    } cases[] = {
        {"still on the back it began from", ON_BACK, std::vector<Vector3f>(4, ON_BACK), false, S::SEQUENCE_BACK},
        {"tipped onto the belly", ON_BACK, std::vector<Vector3f>(5, ON_BELLY), true, S::SEQUENCE_BELLY},
        {"a jolt onto the belly too short to count", ON_BACK, std::vector<Vector3f>(4, ON_BELLY), false,
         S::SEQUENCE_BACK},
        {"sat up, then fell back onto the back", ON_BACK,
         {SITTING, SITTING, SITTING, ON_BACK, ON_BACK, ON_BACK, ON_BACK, ON_BACK}, true, S::SEQUENCE_BACK},
        {"in the air after a quick rise: no gravity, no fall", ON_BACK,
         {SITTING, SITTING, SITTING, IN_THE_AIR, IN_THE_AIR, IN_THE_AIR, IN_THE_AIR, IN_THE_AIR}, false,
         S::SEQUENCE_BACK},
        {"upright for a cycle of an impact is no rising", ON_BACK,
         {SITTING, ON_BACK, ON_BACK, ON_BACK, ON_BACK, ON_BACK}, false, S::SEQUENCE_BACK},
        {"rolled off the side onto the back", Vector3f(9.7f, 0.0f, 1.0f), std::vector<Vector3f>(5, ON_BACK), true,
         S::SEQUENCE_BACK},
    };
    for (const auto& c : cases)
    {
        lie(c.start);
        // A new engine for each case, so that no count of readings is carried over from the case
        // before.
        NaoFastGetupEngine engine(bench.record());
        ASSERT_TRUE(bench.cycle(engine)) << c.what;
        for (const Vector3f& reading : c.readings)
        {
            // The reading has to be in place before the cycle that is to judge it. The longest
            // case makes nine calls, fewer than the eleven a getup from the back takes, so the
            // engine must still be busy.
            lie(reading);
            ASSERT_TRUE(bench.cycle(engine)) << c.what;
        }
        // The sequence alone cannot show a restart from back to back, so the frame is checked as
        // well. The first frame lasts three cycles; without a restart the second one is playing by
        // now.
        EXPECT_EQ(engine.mSequence, c.sequence) << c.what;
        // Started over, the first frame plays again although its cycles were over.
        EXPECT_EQ(engine.mFrame, c.startsOver ? 0u : 1u) << c.what;
    }
}
