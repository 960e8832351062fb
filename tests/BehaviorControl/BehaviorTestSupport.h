/*
 * Gives behaviour tests one object to build on: construction readies the shared singletons and
 * puts the own player at the origin, and interfaces() bundles this object's records for a
 * behaviour under test.
 */
#ifndef TESTS_BEHAVIORCONTROL_BEHAVIORTESTSUPPORT_H
#define TESTS_BEHAVIORCONTROL_BEHAVIORTESTSUPPORT_H

#include "AdvancedAgent/PlanningSingletons.h"
#include "Module/BehaviorControlInterfaces.h"
#include "Module/ModuleHandler.h"
#include "WorldModel/WorldModel.h"

// The records a behaviour writes, and the world singleton it reads with the
// own player upright at a given pose.
struct BehaviorRecords
{
    BehaviorRecords()
    {
        ensurePlanningSingletons();
        // The agent singleton outlives this object, so messages left by an earlier test are
        // dropped here.
        StaticModule<AdvancedAgent>::getInstance().mDebuggerMessage.clear();
        StaticModule<AdvancedAgent>::getInstance().mSendInfo = true;
        standAt(Vector2f(0, 0), 0.0f);
    }

    static WorldModel& world() { return StaticModule<WorldModel>::getInstance(); }

    // Sets just position and torso angles; the player's other fields keep what earlier code left.
    void standAt(const Vector2f& pos, float yawDeg)
    {
        Self& self = *world().getSelf();
        self.mPos = Vector3f(pos.x(), pos.y(), 0.35f);
        self.mTorsoYawAngle = yawDeg;
        self.mTorsoPitchAngle = 0.0f;
        self.mTorsoRollAngle = 0.0f;
    }

    BehaviorControlInterfaces interfaces() { return BehaviorControlInterfaces(info, request, head, walkPlan, ""); }

    ModuleHandler handler;
    ActionInfo info;
    ActionRequest request;
    HeadMotionRequest head;
    WalkPlan walkPlan;
};

#endif
