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

TEST(RequestRecords, AssignmentCopiesEveryField)
{
    HeadMotionRequest head;
    head.tilt = -20.0f;
    head.pan = 35.0f;
    head.headMotionType = HeadMotionRequest::HM_LOOK_AT_BALL;
    HeadMotionRequest copy;
    copy = head;
    EXPECT_EQ(copy.tilt, -20.0f);
    EXPECT_EQ(copy.pan, 35.0f);
    EXPECT_EQ(copy.headMotionType, HeadMotionRequest::HM_LOOK_AT_BALL);

    ActionRequest request;
    request.actionID = ActionRequest::ACTION_KICK;
    request.walkRequest.walkParams = Vector2f(0.04f, -0.01f);
    request.walkRequest.rotation = 12.5;
    request.specialActionRequest.specialActionID = SpecialActionRequest::SA_DIVING_SAVE_RIGHT;
    request.kickDirection = 7.5f;
    request.kickParam = 1.0f;
    request.kickType = ActionRequest::KICK_PASS;
    ActionInfo info;
    static_cast<ActionRequest&>(info) = request;
    EXPECT_EQ(info.getActionName(), "kick");
    EXPECT_EQ(info.walkRequest.walkParams.x(), 0.04f);
    EXPECT_EQ(info.walkRequest.walkParams.y(), -0.01f);
    EXPECT_EQ(info.walkRequest.rotation, 12.5);
    EXPECT_EQ(info.specialActionRequest.specialActionID, SpecialActionRequest::SA_DIVING_SAVE_RIGHT);
    EXPECT_EQ(info.kickDirection, 7.5f);
    EXPECT_EQ(info.kickParam, 1.0f);
    EXPECT_EQ(info.kickType, ActionRequest::KICK_PASS);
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
    for (const auto& c : cases)
    {
        EXPECT_EQ(ActionRequest::getActionName(ActionRequest::ActionID(c.id)), c.name) << c.id;
        ActionRequest request;
        request.actionID = ActionRequest::ActionID(c.id);
        EXPECT_EQ(request.getActionName(), c.name) << c.id;
    }
}
