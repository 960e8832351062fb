#include "Action/NaoWalkingEngine.h"
#include "RobotModel/Nao.h"
#include "tests/Support/Singletons.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/Self.h"
#include "WorldModel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

// One walking cycle in the middle of a walk: request smoothing, curve
// generation, the pose of the instant and both legs' inverse kinematics.
static void BM_WalkingEngineCycle(benchmark::State& state)
{
    ensurePlayerSingletons();
    ActionRequest::ActionID executed = ActionRequest::ACTION_STAND;
    ActionInfo info;
    JointArray angles(new float[24]());
    JointArray velocities(new float[24]());
    NaoWalkingEngine engine(WalkingEngineInterfaces(0, true, executed, info, angles, velocities));
    WalkRequest request;
    request.walkParams = Vector2f(0.05f, 0.01f);
    request.rotation = 5.0;

    Self& self = *StaticModule<WorldModel>::getInstance().getSelf();
    const std::shared_ptr<float[]> solved = StaticModule<Nao>::getInstance().GetIKJointAngle();
    for (auto _ : state)
    {
        ++self.CurrentCycle;
        benchmark::DoNotOptimize(engine.executeParameterized(request, 0.0));
        executed = ActionRequest::ACTION_WALK;
        // The legs follow, so the engine keeps stepping.
        for (int id = 12; id <= 23; ++id)
            angles[id] = solved[id];
    }
}
BENCHMARK(BM_WalkingEngineCycle)->Unit(benchmark::kMicrosecond);
