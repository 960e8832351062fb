#ifndef TESTS_BEHAVIORCONTROL_SKILLTESTSUPPORT_H
#define TESTS_BEHAVIORCONTROL_SKILLTESTSUPPORT_H

#include "BehaviorControl/Vorant3DBehaviorControl.h"
#include "WorldModel/TestWorld.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A fresh world (field 30 x 20, nobody else seen, no hulls) and a fresh
// behaviour writing into its own request records.
class SkillTest : public testing::Test
{
protected:
    SkillTest() : mWorld(makeWorld()), mBehavior(makeBehavior(mRequest, mHead)) { setPoseKnown(*mWorld, true); }

    std::unique_ptr<Vorant3DBehaviorControl> makeBehavior(ActionRequest& request, HeadMotionRequest& head)
    {
        return std::make_unique<Vorant3DBehaviorControl>(
            mHandler, BehaviorControlInterfaces(mActionInfo, request, head, mWalkPlan, ""), *mWorld);
    }

    // Own torso at (x, y) facing yaw degrees.
    void placeSelf(float x, float y, float yaw)
    {
        mWorld->getSelf()->mPos = Vector3f(x, y, 0.4f);
        mWorld->getSelf()->mTorsoYawAngle = yaw;
    }

    // Ball at (x, y) on the field, its local position as seen from the own pose.
    void placeBall(float x, float y)
    {
        Ball& ball = *mWorld->getBall();
        ball.mPos = Vector3f(x, y, 0.04f);
        ball.SetBallLocalPos(seenFromSelf(Vector2f(x, y)));
    }

    // A field point on the ground as the own body sees it.
    Vector3f seenFromSelf(const Vector2f& point) const
    {
        const Vector2f rel = point - mWorld->getSelf()->mPos.xy();
        const float yaw = gDegToRad(mWorld->getSelf()->GetTorsoYawAngle());
        return Vector3f(rel.x() * gCos(yaw) + rel.y() * gSin(yaw), -rel.x() * gSin(yaw) + rel.y() * gCos(yaw), 0.0f);
    }

    // The request a fresh behaviour writes when `skill` runs on the same world:
    // what a skill is expected to delegate to.
    ActionRequest requestOf(const std::function<void(Vorant3DBehaviorControl&)>& skill)
    {
        ActionRequest request;
        HeadMotionRequest head;
        auto behavior = makeBehavior(request, head);
        skill(*behavior);
        return request;
    }

    // Marks the request so that a skill that requests nothing shows.
    void markRequest()
    {
        mRequest.actionID = ActionRequest::ACTION_STOP;
        mRequest.walkRequest.walkParams = Vector2f(0.5f, 0.5f);
        mRequest.walkRequest.rotation = 55.0;
    }

    bool requestUntouched() const
    {
        return mRequest.actionID == ActionRequest::ACTION_STOP && mRequest.walkRequest.walkParams == Vector2f(0.5f, 0.5f)
               && mRequest.walkRequest.rotation == 55.0;
    }

    Vector2f walk() const { return mRequest.walkRequest.walkParams; }
    double rotation() const { return mRequest.walkRequest.rotation; }

    std::unique_ptr<WorldModel> mWorld;
    ModuleHandler mHandler;
    ActionInfo mActionInfo;
    ActionRequest mRequest;
    HeadMotionRequest mHead;
    WalkPlan mWalkPlan;
    std::unique_ptr<Vorant3DBehaviorControl> mBehavior;
};

inline bool isFinite(const ActionRequest& r)
{
    return std::isfinite(r.walkRequest.walkParams.x()) && std::isfinite(r.walkRequest.walkParams.y())
           && std::isfinite(r.walkRequest.rotation) && std::isfinite(r.kickDirection);
}

// The same walk to within the float arithmetic: a target worked out by hand
// to six decimals turns the robot by up to 5e-5 degrees more or less than
// the skill's own float sums do.
inline void expectSameWalk(const ActionRequest& actual, const ActionRequest& expected)
{
    EXPECT_EQ(actual.actionID, expected.actionID);
    EXPECT_NEAR(actual.walkRequest.walkParams.x(), expected.walkRequest.walkParams.x(), 1e-6);
    EXPECT_NEAR(actual.walkRequest.walkParams.y(), expected.walkRequest.walkParams.y(), 1e-6);
    EXPECT_NEAR(actual.walkRequest.rotation, expected.walkRequest.rotation, 1e-4);
}

#endif
