#include "Action/FixedWalkRequest.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"

#include <gtest/gtest.h>

TEST(FixedWalkRequest, ShippedDisabledLeavesTheRequestAloneAndEnabledMakesAWalk)
{
    if (!StaticModule<XMLParser>::exists())
        StaticModule<XMLParser>::init();
    FixedWalkRequest walkTest;
    EXPECT_FALSE(walkTest.mEnabled);

    ActionRequest request;
    request.actionID = ActionRequest::ACTION_KICK;
    EXPECT_FALSE(walkTest.Apply(request));
    EXPECT_EQ(request.actionID, ActionRequest::ACTION_KICK);

    walkTest.mEnabled = true;
    EXPECT_TRUE(walkTest.Apply(request));
    EXPECT_EQ(request.actionID, ActionRequest::ACTION_WALK);
    EXPECT_EQ(request.walkRequest.walkParams, Vector2f(0.04f, 0.0f));
    EXPECT_EQ(request.walkRequest.rotation, 0.0);
}
