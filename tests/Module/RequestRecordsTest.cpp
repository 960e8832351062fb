/*
 * Pins the default values of the three request and info records and the text that getActionName
 * gives for action numbers. Both tests build the records directly and need nothing set up first.
 * Numbers and strings are written out as literals, so a renumbered action or a reworded name shows
 * up as a failure.
 */
#include "Module/ActionInfo.h"
#include "Module/ActionRequest.h"
#include "Module/HeadMotionRequest.h"
#include <gtest/gtest.h>

TEST(RequestRecords, NewRecordsAskForStandAndAutoHead)
{
    const ActionRequest request;
    EXPECT_EQ(request.actionID, ActionRequest::ACTION_STAND);
    EXPECT_EQ(request.walkRequest.walkParams.x(), 0.0f);
    EXPECT_EQ(request.walkRequest.walkParams.y(), 0.0f);
    EXPECT_EQ(request.walkRequest.rotation, 0.0);
    EXPECT_EQ(request.specialActionRequest.specialActionID, 0);
    EXPECT_EQ(request.kickRequest.kickID, 0);
    EXPECT_EQ(request.kickDirection, 0.0f);
    EXPECT_EQ(request.kickParam, 0.0f);
    EXPECT_EQ(request.kickType, ActionRequest::KICK_RIGHT_FOOT);

    const ActionInfo info;
    EXPECT_EQ(info.actionID, ActionRequest::ACTION_STAND);
    EXPECT_EQ(info.walkParam, 0.0);
    EXPECT_FALSE(info.stopWalking);

    const HeadMotionRequest head;
    EXPECT_EQ(head.headMotionType, HeadMotionRequest::HM_AUTO_MODE);
    EXPECT_EQ(head.tilt, 0.0f);
    EXPECT_EQ(head.pan, 0.0f);
}

TEST(RequestRecords, ActionNames)
{
    const char* const unknown = "Unknown action name, please edit ActionRequest::getActionName";
    const struct
    {
        int id;
        const char* name;
    } cases[] = {
        {0, "stand"}, {1, "walk"},  {2, "kick"},   {3, "specialAction"}, {4, "getup"},
        {5, "stop"},  {6, unknown}, {-1, unknown}, {1000, unknown},
    };
    // Every number goes through the static lookup and through a record's own actionID, so both
    // forms have to agree, also for 6, -1 and 1000, which have no name.
    for (const auto& c : cases)
    {
        EXPECT_EQ(ActionRequest::getActionName(ActionRequest::ActionID(c.id)), c.name) << c.id;
        ActionRequest request;
        request.actionID = ActionRequest::ActionID(c.id);
        EXPECT_EQ(request.getActionName(), c.name) << c.id;
    }
}
