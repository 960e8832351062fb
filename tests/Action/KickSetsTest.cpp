/*
 * Swaps pieces of the configuration text, lets ReadChosenKickSet() read a set from the result, and
 * compares that set field by field with a default-constructed one. Each ScratchConfiguration is
 * built before chosen() is called, because chosen() reads through the parser that the whole
 * program shares. chosen() also hands back what went to standard error, so a test can demand
 * silence for a good set and a certain message for a wrong one. The last test takes the small
 * language of the via-point values on its own.
 */
#include "Action/DynamicKickSet.h"
#include "Action/FixedKickSet.h"
#include "Action/KickSetChoice.h"
#include "Support/ScratchConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>

// The fixed and dynamic kicks' sets: the shipped Default sets are the
// built-in (specified) kicks, and a set with a wrong value is reported and
// replaced by the built-in one.

namespace
{
const char* const FIXED_KEY = "/Vorant/KickEngine/FixedKick/Set";
const char* const DYNAMIC_KEY = "/Vorant/KickEngine/DynamicKick/Set";

void expectSame(const ServoGoal& a, const ServoGoal& b, const std::string& what)
{
    EXPECT_FLOAT_EQ(a.target, b.target) << what;
    EXPECT_FLOAT_EQ(a.limit, b.limit) << what;
}

// Goals are indexed by joint first and frame second, the reverse of the long kick's frames with
// their targets.
void expectSame(const FixedKickSet& a, const FixedKickSet& b)
{
    for (int frame = 0; frame < FixedKickSet::FRAMES; ++frame)
    {
        EXPECT_EQ(a.mCycles[frame], b.mCycles[frame]) << frame;
        for (int joint = 0; joint < KICK_JOINTS; ++joint)
            expectSame(a.mGoals[joint][frame], b.mGoals[joint][frame],
                       std::string(KICK_JOINT_NAMES[joint]) + " frame " + std::to_string(frame));
    }
}

void expectSame(const Matrix& a, const Matrix& b, const std::string& what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(a(row, column), b(row, column)) << what << " " << row << "," << column;
}

// Compares field by field, so a field added to DynamicKickSet needs a line here as well; without
// it a difference in that field passes unnoticed.
void expectSame(const DynamicKickSet& a, const DynamicKickSet& b)
{
    typedef DynamicKickSet S;
    for (int i = 0; i < S::VIA_POINTS; ++i)
        EXPECT_FLOAT_EQ(a.mViaTimes[i], b.mViaTimes[i]) << i;
    EXPECT_EQ(a.mPrepareCycles, b.mPrepareCycles);
    EXPECT_EQ(a.mSwingCycles, b.mSwingCycles);
    EXPECT_EQ(a.mFastSwingCycle, b.mFastSwingCycle);
    EXPECT_FLOAT_EQ(a.mSwingSeconds, b.mSwingSeconds);
    EXPECT_FLOAT_EQ(a.mFastKickingLegSeconds, b.mFastKickingLegSeconds);
    EXPECT_FLOAT_EQ(a.mFastSupportLegSeconds, b.mFastSupportLegSeconds);
    EXPECT_FLOAT_EQ(a.mFinishSeconds, b.mFinishSeconds);
    EXPECT_FLOAT_EQ(a.mFullTurnDirection, b.mFullTurnDirection);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(a.mStandFoot[axis], b.mStandFoot[axis]) << axis;
    // The arms have a goal for each of two frames, the legs below a single one.
    for (int joint = 0; joint < S::ARM_JOINTS; ++joint)
        for (int frame = 0; frame < 2; ++frame)
            expectSame(a.mArms[joint][frame], b.mArms[joint][frame], "arm " + std::to_string(joint));
    for (int joint = 0; joint < S::LEG_JOINTS; ++joint)
        expectSame(a.mRightKickLegs[joint], b.mRightKickLegs[joint], "leg " + std::to_string(joint));
    expectSame(a.mPassEndTorso, b.mPassEndTorso, "pass end torso");
    expectSame(a.mPassEndLeftFoot, b.mPassEndLeftFoot, "pass end left foot");
    expectSame(a.mPassEndRightFoot, b.mPassEndRightFoot, "pass end right foot");
    for (int id = 0; id < S::SEQUENCES; ++id)
    {
        EXPECT_EQ(a.mSequences[id].standCycles, b.mSequences[id].standCycles) << id;
        EXPECT_FLOAT_EQ(a.mSequences[id].standSeconds, b.mSequences[id].standSeconds) << id;
        for (int curve = 0; curve < S::CURVES; ++curve)
        {
            for (int i = 0; i < S::VIA_POINTS; ++i)
            {
                // Via-points are compared by their six coefficients, not by a computed position,
                // so two formulas that agree for one ball position only still count as different.
                const ViaValue& x = a.mSequences[id].curves[curve][i];
                const ViaValue& y = b.mSequences[id].curves[curve][i];
                const std::string where = "sequence " + std::to_string(id) + " curve " + std::to_string(curve) +
                                          " via-point " + std::to_string(i);
                EXPECT_FLOAT_EQ(x.constant, y.constant) << where;
                EXPECT_FLOAT_EQ(x.lateral, y.lateral) << where;
                EXPECT_FLOAT_EQ(x.head, y.head) << where;
                EXPECT_FLOAT_EQ(x.foot, y.foot) << where;
                EXPECT_FLOAT_EQ(x.spread, y.spread) << where;
                EXPECT_FLOAT_EQ(x.direction, y.direction) << where;
            }
        }
    }
}

// The set the configuration names under `key`, with what it reported.
template <class Set> Set chosen(const char* key, const char* what, std::string& errors)
{
    // Both captures are ended within this function because googletest allows one capture per
    // stream at a time, and the tests call this in loops.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Set set = ReadChosenKickSet<Set>(StaticModule<XMLParser>::getInstance(), key, what);
    testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return set;
}
}

TEST(KickSets, TheShippedDefaultSetsAreTheBuiltInKicksInEveryProfile)
{
    for (const char* profile : {"<Profile>Tuned</Profile>", "<Profile>Spec</Profile>"})
    {
        // In the first round the text is replaced by itself, which leaves the shipped
        // configuration as it is; the second round switches the profile.
        ScratchConfiguration configuration({{"<Profile>Tuned</Profile>", profile}});
        ASSERT_TRUE(configuration.loaded());
        std::string errors;
        expectSame(chosen<FixedKickSet>(FIXED_KEY, "fixed kick", errors), FixedKickSet());
        EXPECT_EQ(errors, "") << profile;
        expectSame(chosen<DynamicKickSet>(DYNAMIC_KEY, "dynamic kick", errors), DynamicKickSet());
        EXPECT_EQ(errors, "") << profile;
    }
    // A matching set alone does not show that the configuration holds a Default section, as the
    // fallback is the same built-in kick. Here Read() is asked for the section by name and has to
    // succeed itself.
    FixedKickSet fixed;
    DynamicKickSet dynamic;
    std::string error;
    XMLParser& parser = StaticModule<XMLParser>::getInstance();
    EXPECT_TRUE(fixed.Read(parser, "Default", error)) << error;
    EXPECT_TRUE(dynamic.Read(parser, "Default", error)) << error;
}

TEST(KickSets, AFixedKickSetWithAWrongValueIsReportedAndTheBuiltInKickPlayed)
{
    // `shipped` is looked for as literal text, line breaks and spaces included, so these rows have
    // to follow when the configuration file is edited. The last row does not change a number: it
    // puts a Set element with a '/' in its name in front of the comment, so the choice of the set
    // fails before any value matters.
    const struct
    {
        const char* shipped;
        const char* wrong;
        const char* report;
    } cases[] = {
        {"<Cycles>15 15 15 10 3</Cycles>", "<Cycles>15 15 15 10</Cycles>", "FixedKick/Default/Cycles holds 4 numbers"},
        {"<lle3>32 6 35 5 80</lle3>", "<lle3>32 6 35 5 800</lle3>", "Targets/lle3 holds 800, outside -180 to 180"},
        {"<rle4>3 5 5 8 0</rle4>", "<rle4>3 5 5 -8 0</rle4>", "Gains/rle4 holds -8, outside 0 to 100"},
        {"<FixedKick>\n      <!--", "<FixedKick>\n      <Set>No/Set</Set><!--", "set name \"No/Set\""},
    };
    for (const auto& c : cases)
    {
        ScratchConfiguration configuration({{c.shipped, c.wrong}});
        ASSERT_TRUE(configuration.loaded()) << c.wrong;
        std::string errors;
        const FixedKickSet set = chosen<FixedKickSet>(FIXED_KEY, "fixed kick", errors);
        EXPECT_NE(errors.find("(Kick) ERROR: fixed kick set "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
        EXPECT_NE(errors.find("; kicking with the default set"), std::string::npos) << errors;
        // The fallback is the kick built into the code, not the configuration's Default section,
        // which is the broken one in the rows above.
        expectSame(set, FixedKickSet());
    }
}

TEST(KickSets, ADynamicKickSetWithAWrongValueIsReportedAndTheBuiltInKicksPlayed)
{
    // Each row breaks a different rule. Two equal times of 0.3 are enough to fail, so the times
    // have to increase strictly. Arm rows alternate target and limit, which is why the -1 in
    // second place is a negative limit while the -120 beside it is a valid target. The unknown
    // letter q is reported with its whole term, and "nan" is rejected by its value.
    const struct
    {
        const char* shipped;
        const char* wrong;
        const char* report;
    } cases[] = {
        {"<ViaTimes>0 0.3 0.6 0.8 0.88 1</ViaTimes>", "<ViaTimes>0 0.3 0.3 0.8 0.88 1</ViaTimes>",
         "ViaTimes does not increase"},
        {"<FastSwingCycle>40</FastSwingCycle>", "<FastSwingCycle>60</FastSwingCycle>",
         "FastSwingCycle comes after the swing's last cycle"},
        {"<SwingSeconds>0.1</SwingSeconds>", "<SwingSeconds>0</SwingSeconds>", "SwingSeconds holds 0, outside"},
        {"<lae1>-120 1 -120 30</lae1>", "<lae1>-120 -1 -120 30</lae1>", "Arms/lae1 holds the negative limit"},
        {"<FootX>-0.11 b-0.035k b-0.03025k b-0.025k b-0.015k b+0.015k</FootX>",
         "<FootX>-0.11 b-0.035q b-0.03025k b-0.025k b-0.015k b+0.015k</FootX>", "Left/FootX: \"b-0.035q\""},
        {"<TorsoZ>0.366 0.366 0.366 0.366 0.366 0.366</TorsoZ>", "<TorsoZ>0.366 0.366 0.366</TorsoZ>",
         "Left/TorsoZ holds 3 via-point values"},
        {"<StandCycles>10</StandCycles>", "<StandCycles>nan</StandCycles>", "QuickPass/StandCycles holds nan"},
    };
    for (const auto& c : cases)
    {
        ScratchConfiguration configuration({{c.shipped, c.wrong}});
        ASSERT_TRUE(configuration.loaded()) << c.wrong;
        std::string errors;
        const DynamicKickSet set = chosen<DynamicKickSet>(DYNAMIC_KEY, "dynamic kick", errors);
        // The full path in the message tells which set was read, so a report about some other
        // section would not satisfy the check.
        EXPECT_NE(errors.find("(Kick) ERROR: dynamic kick set Default: /Vorant/KickEngine/DynamicKick/Default/"),
                  std::string::npos)
            << errors;
        EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
        expectSame(set, DynamicKickSet());
    }
}

TEST(KickSets, ViaPointValuesAreSumsOfTermsOfTheBallQuantities)
{
    // The slots hold the plain number first and then the factors of b, h, f, k and d. Terms of the
    // same kind add up: "2b+1e-3-b" gives 2 - 1 = 1 for b, and the minus in "1e-3" belongs to the
    // exponent, which leaves 0.001 as the constant. A letter without a number counts as 1, so "-d"
    // gives -1.
    const struct
    {
        const char* text;
        ViaValue value;
    } valid[] = {
        {"-0.006", {-0.006f, 0, 0, 0, 0, 0}},
        {"h-0.16", {-0.16f, 0, 1, 0, 0, 0}},
        {"b-0.035k", {0, 1, 0, 0, -0.035f, 0}},
        {"b+0.015k", {0, 1, 0, 0, 0.015f, 0}},
        {"f+0.06", {0.06f, 0, 0, 1, 0, 0}},
        {"-0.5d", {0, 0, 0, 0, 0, -0.5f}},
        {"-d", {0, 0, 0, 0, 0, -1}},
        {"2b+1e-3-b", {0.001f, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : valid)
    {
        // Starting from 9 everywhere shows that the parser sets every slot, including those the
        // text does not mention, and does not add to what was there.
        ViaValue v{9, 9, 9, 9, 9, 9};
        ASSERT_TRUE(ParseViaValue(c.text, v)) << c.text;
        EXPECT_FLOAT_EQ(v.constant, c.value.constant) << c.text;
        EXPECT_FLOAT_EQ(v.lateral, c.value.lateral) << c.text;
        EXPECT_FLOAT_EQ(v.head, c.value.head) << c.text;
        EXPECT_FLOAT_EQ(v.foot, c.value.foot) << c.text;
        EXPECT_FLOAT_EQ(v.spread, c.value.spread) << c.text;
        EXPECT_FLOAT_EQ(v.direction, c.value.direction) << c.text;
    }
    // Covers missing operators ("bh", "0.5b0.3"), signs without a term ("b-", "+"), an unfinished
    // exponent ("2e"), a number too large for a float ("1e40") and even a trailing space.
    for (const char* text : {"", "x", "bh", "0.5b0.3", "b-", "+", "nan", "inf", "1e40", "0.1 ", "b*2", "2e"})
    {
        ViaValue v{9, 9, 9, 9, 9, 9};
        EXPECT_FALSE(ParseViaValue(text, v)) << "\"" << text << "\"";
        // A rejected text leaves the caller's value as it was.
        EXPECT_EQ(v.constant, 9) << text;
    }
}
