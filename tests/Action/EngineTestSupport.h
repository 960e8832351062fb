#ifndef TESTS_ACTION_ENGINETESTSUPPORT_H
#define TESTS_ACTION_ENGINETESTSUPPORT_H

#include "Math/MathFunctions.h"
#include "Module/MotionEngineInterfaces.h"
#include "MotionTestSupport.h"

#include <cmath>

// The records the action control gives its getup, kick and special-action
// engines, with joint arrays of their own, and the own player lying or
// standing as a test needs it.
class EngineBench
{
public:
    static const int JOINTS = 24;

    EngineBench()
    {
        ensureMotionSingletons();
        Self& me = ownPlayer();
        me.mTorsoPitchAngle = 0.0f;
        me.mTorsoRollAngle = 0.0f;
        me.mAcceleration = Vector3f(0.0f, 0.0f, 9.81f);
    }

    MotionEngineInterfaces record() { return MotionEngineInterfaces(executed, request, info, angles, velocities); }

    // One cycle as the action control runs an engine: the clock moves on,
    // every velocity starts at 0, the engine runs. Its result.
    template <class Engine> bool cycle(Engine& engine)
    {
        ++ownPlayer().CurrentCycle;
        for (int id = 0; id < JOINTS; ++id)
            velocities[id] = 0.0f;
        return engine.executeParameterized();
    }

    // The joints move for one cycle at their commanded velocities.
    void follow()
    {
        for (int id = 2; id < JOINTS; ++id)
            angles[id] += velocities[id] * 0.02f;
    }

    // Runs `engine` with the joints following until it ends or `limit`
    // cycles have passed; the number of calls, the last one included.
    template <class Engine> int runToEnd(Engine& engine, int limit)
    {
        for (int calls = 1; calls <= limit; ++calls)
        {
            const bool busy = cycle(engine);
            follow();
            if (!busy)
                return calls;
        }
        return limit + 1;
    }

    bool allVelocitiesFinite() const
    {
        for (int id = 0; id < JOINTS; ++id)
        {
            if (!std::isfinite(velocities[id]))
                return false;
        }
        return true;
    }

    void setAngleDeg(int id, float degrees) { angles[id] = gDegToRad(degrees); }

    ActionRequest request;
    ActionInfo info;
    ActionRequest::ActionID executed = ActionRequest::ACTION_STAND;
    JointArray angles{new float[JOINTS]()};
    JointArray velocities{new float[JOINTS]()};
};

#endif
