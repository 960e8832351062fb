/*
 * Checks a switchable override that replaces the behaviour's request with a fixed walk or with a
 * timed course of legs. Apply tells by its result whether it took the request over, and
 * ParseCourse turns text into the legs that Apply later plays. The tests set the enabled flag and
 * the course directly on the object instead of writing a configuration.
 */
#include "Action/FixedWalkRequest.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"

#include <gtest/gtest.h>

TEST(FixedWalkRequest, ShippedDisabledLeavesTheRequestAloneAndEnabledMakesAWalk)
{
    // The parser has to exist before the object is made; an earlier test in the same process may
    // already have created it.
    if (!StaticModule<XMLParser>::exists())
        StaticModule<XMLParser>::init();
    FixedWalkRequest walkTest;
    EXPECT_FALSE(walkTest.mEnabled);
    EXPECT_TRUE(walkTest.mCourse.empty());

    // A kick stands in for the behaviour's wish: it must survive while disabled and be overwritten
    // by the same call once enabled.
    ActionRequest request;
    request.actionID = ActionRequest::ACTION_KICK;
    EXPECT_FALSE(walkTest.Apply(request, 3.0f));
    EXPECT_EQ(request.actionID, ActionRequest::ACTION_KICK);

    walkTest.mEnabled = true;
    EXPECT_TRUE(walkTest.Apply(request, 3.0f));
    EXPECT_EQ(request.actionID, ActionRequest::ACTION_WALK);
    EXPECT_EQ(request.walkRequest.walkParams, Vector2f(0.04f, 0.0f));
    EXPECT_EQ(request.walkRequest.rotation, 0.0);
}

TEST(FixedWalkRequest, CourseLegsAreReadOrRefusedWithTheLegNamed)
{
    std::vector<FixedWalkRequest::Leg> legs;
    std::string error;
    ASSERT_TRUE(FixedWalkRequest::ParseCourse(" 8 0.1 0 0;4 0 0.05 -2 ; 1.5 stop;2 stand", legs, error)) << error;
    ASSERT_EQ(legs.size(), 4u);
    EXPECT_EQ(legs[0].action, ActionRequest::ACTION_WALK);
    EXPECT_EQ(legs[0].walk.walkParams, Vector2f(0.1f, 0.0f));
    EXPECT_EQ(legs[1].walk.walkParams, Vector2f(0.0f, 0.05f));
    EXPECT_EQ(legs[1].walk.rotation, -2.0);
    EXPECT_EQ(legs[2].action, ActionRequest::ACTION_STOP);
    EXPECT_FLOAT_EQ(legs[2].seconds, 1.5f);
    EXPECT_EQ(legs[3].action, ActionRequest::ACTION_STAND);

    // The message quotes the leg as written, leading space included, and an empty leg between two
    // semicolons still counts as a leg.
    const struct
    {
        const char* text;
        const char* named;
    } wrong[] = {
        {"8 0.1 0", "leg 1 \"8 0.1 0\""},
        {"8 0.1 0 0 7", "leg 1"},
        {"8 0.1 0 0; 0 stop", "leg 2 \" 0 stop\""},
        {"8 0.1 0 0;; 1 stop", "leg 2 \"\""},
        {"-1 stand", "leg 1"},
        {"nan stand", "leg 1"},
        {"2 walk 0 0", "leg 1"},
        {"2 0.1x 0 0", "leg 1"},
        {"2 0.1 inf 0", "leg 1"},
        {"", "no leg"},
    };
    for (const auto& w : wrong)
    {
        // Legs of an earlier parse are dropped first, so the check below shows that a refused
        // course leaves nothing behind, not even a correct first leg as in the row with "0 stop".
        legs.clear();
        EXPECT_FALSE(FixedWalkRequest::ParseCourse(w.text, legs, error)) << w.text;
        EXPECT_NE(error.find(w.named), std::string::npos) << error;
        EXPECT_TRUE(legs.empty());
    }
}

TEST(FixedWalkRequest, CourseIsTimedFromTheFirstCycleAndItsLastLegGoesOn)
{
    if (!StaticModule<XMLParser>::exists())
        StaticModule<XMLParser>::init();
    FixedWalkRequest walkTest;
    walkTest.mEnabled = true;
    std::string error;
    ASSERT_TRUE(FixedWalkRequest::ParseCourse("1 stand; 2 0.1 0 5; 1 stop", walkTest.mCourse, error));

    // The first time passed, 100, becomes the start. The stand then covers 100 to 101, the walk
    // 101 to 103, and a boundary belongs to the later leg. The stop asks for 1 s but still runs at
    // 200.
    const struct
    {
        float time;
        ActionRequest::ActionID action;
        float forward;
    } expected[] = {
        {100.0f, ActionRequest::ACTION_STAND, 0.0f}, {100.98f, ActionRequest::ACTION_STAND, 0.0f},
        {101.0f, ActionRequest::ACTION_WALK, 0.1f},  {102.98f, ActionRequest::ACTION_WALK, 0.1f},
        {103.0f, ActionRequest::ACTION_STOP, 0.1f},  {200.0f, ActionRequest::ACTION_STOP, 0.1f},
    };
    // One request goes through all rows in rising time, so a leg meets what the leg before it left
    // there.
    ActionRequest request;
    for (const auto& e : expected)
    {
        ASSERT_TRUE(walkTest.Apply(request, e.time));
        EXPECT_EQ(request.actionID, e.action) << e.time;
        // A stop keeps the step of the last walk for the walking engine to finish.
        EXPECT_FLOAT_EQ(request.walkRequest.walkParams.x(), e.forward) << e.time;
    }
}
