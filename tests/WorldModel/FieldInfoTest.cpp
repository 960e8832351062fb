/*
 * Checks what the field description takes from the configuration and what it learns from
 * sightings. The constructor supplies dimensions, goal centres, play mode names and the circle's
 * segment count; UpdateFieldInfo later copies seen goal posts out of the world's vision entries.
 * The tests write those entries directly, so no server message has to be parsed.
 */
#include "Support/ScratchConfiguration.h"
#include "WorldModel/TestWorld.h"
#include <gtest/gtest.h>

namespace
{
TEST(FieldInfoTest, DimensionsAndLandmarksComeFromTheConfiguration)
{
    auto world = makeWorld();
    const FieldInfo& field = *world->getFieldInfo();
    EXPECT_FLOAT_EQ(field.mFieldLength, 30.0f);
    EXPECT_FLOAT_EQ(field.mFieldWidth, 20.0f);
    EXPECT_EQ(field.mOurGoalCenter, Vector3f(-15.0f, 0.0f, 0.0f));
    EXPECT_EQ(field.mOppGoalCenter, Vector3f(15.0f, 0.0f, 0.0f));
    EXPECT_EQ(field.mPlayMode, PM_UNKNOWN);
    EXPECT_EQ(field.mTeamIndex, TI_NONE);
    EXPECT_EQ(field.mPlayModeMap.size(), 18u);

    // The landmarks' global positions are read only after this call. The corner flags follow from
    // half the field size, 30 / 2 = 15 and 20 / 2 = 10.
    world->SetupVisionSenseMap();
    const Vector3f g1r = world->getVisionSense(G1R).globalPos;
    EXPECT_FLOAT_EQ(g1r.x(), 15.0f);
    EXPECT_FLOAT_EQ(g1r.y(), 1.05f);
    EXPECT_FLOAT_EQ(g1r.z(), 0.8f);
    EXPECT_EQ(world->getVisionSense(F2L).globalPos, Vector3f(-15.0f, -10.0f, 0.0f));
    EXPECT_EQ(world->getVisionSense(F1R).globalPos, Vector3f(15.0f, 10.0f, 0.0f));
    EXPECT_EQ(world->getVisionSense(B).globalPos, Vector3f());
}

TEST(FieldInfoTest, PlayModeTableHoldsTheServerNames)
{
    auto world = makeWorld();
    const FieldInfo& field = *world->getFieldInfo();
    EXPECT_EQ(field.mPlayModeMap.at("BeforeKickOff"), PM_BEFORE_KICK_OFF);
    EXPECT_EQ(field.mPlayModeMap.at("corner_kick_left"), PM_CORNER_KICK_LEFT);
    EXPECT_EQ(field.mPlayModeMap.at("Goal_Right"), PM_GOAL_RIGHT);
    EXPECT_EQ(field.mPlayModeMap.at("unknown"), PM_UNKNOWN);
    // Keys are matched by exact spelling and case. count is used because, unlike at, it does not
    // throw for a key that is absent.
    EXPECT_EQ(field.mPlayModeMap.count("playon"), 0u);
}

TEST(FieldInfoTest, GoalPostsSeenThisCycleAreTakenTheOthersKept)
{
    auto world = makeWorld();
    FieldInfo& field = *world->getFieldInfo();
    world->getVisionSense(G1R) = VisionSense{5.0, 0.0, 0.0, Vector3f(5.0f, 1.0f, 0.5f), Vector3f(), Vector3f()};
    world->getVisionSense(G2R) = VisionSense{5.0, 0.0, 0.0, Vector3f(5.0f, -1.0f, 0.5f), Vector3f(), Vector3f()};
    world->UpdateFieldInfo();
    EXPECT_TRUE(field.mSeeOppLeftGoal);
    EXPECT_TRUE(field.mSeeOppRightGoal);

    // Next cycle only G1R is seen, at a new place; G2R keeps its last position.
    world->getVisionSense(G1R).localPos = Vector3f(4.0f, 2.0f, 0.5f);
    // A distance of -1000 marks the landmark as not seen in this cycle, although the entry still
    // carries its old local position.
    world->getVisionSense(G2R).distance = -1000.0;
    world->UpdateFieldInfo();
    EXPECT_TRUE(field.mSeeOppLeftGoal);
    EXPECT_FALSE(field.mSeeOppRightGoal);
    EXPECT_EQ(field.mOppLeftGoalLocal, Vector3f(4.0f, 2.0f, 0.5f));
    EXPECT_EQ(field.mOppRightGoalLocal, Vector3f(5.0f, -1.0f, 0.5f));
    // The centre is the midpoint of the fresh left post and the kept right one: (4 + 5) / 2 = 4.5
    // and (2 - 1) / 2 = 0.5.
    EXPECT_EQ(field.mOppGoalCenterLocal, Vector3f(4.5f, 0.5f, 0.5f));
}

// A centre-circle count the field-line table cannot hold (beyond int, a
// billion lines, negative, not a number) is reported and the server's 10
// is used; a count in range is taken as it stands.
TEST(FieldInfoTest, CenterCircleSegmentsOutsideTheTableGiveTheStandardCircle)
{
    // 1e9 would fit an int and is still turned down, so the limit is that of the table and not of
    // the type. 0 is the lowest count accepted.
    const struct
    {
        const char* text;
        int segments;
    } cases[] = {{"41e396", 10}, {"1e9", 10}, {"-3", 10}, {"nan", 10}, {"36", 36}, {"0", 0}};
    for (const auto& c : cases)
    {
        // The altered configuration must be loaded before the FieldInfo below is built, because
        // the count is read during construction.
        ScratchConfiguration config({{"<Segments>10</Segments>", std::string("<Segments>") + c.text + "</Segments>"}});
        ASSERT_TRUE(config.loaded());
        // Capturing keeps the report of a rejected count out of the test output; the text is
        // dropped and only the resulting count is compared.
        testing::internal::CaptureStderr();
        const FieldInfo field;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(field.mCenterCircleSegments, c.segments) << c.text;
    }
}
}
