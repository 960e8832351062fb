#include "Action/NaoDynamicKickEngine.h"
#include "Action/NaoGetupEngine.h"
#include "Action/Vorant3DGetupEngine.h"
#include "tests/Support/Singletons.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

namespace
{
// The records the action control gives an engine, with arrays of their own.
struct EngineRecord
{
    EngineRecord() { ensurePlayerSingletons(); }

    MotionEngineInterfaces record() { return MotionEngineInterfaces(executed, request, info, angles, velocities); }

    ActionRequest request;
    ActionInfo info;
    ActionRequest::ActionID executed = ActionRequest::ACTION_KICK;
    JointArray angles{new float[24]()};
    JointArray velocities{new float[24]()};
};

Self& self() { return *StaticModule<WorldModel>::getInstance().getSelf(); }

// One getup cycle in the middle of the sequence from the back, the phase
// held so that the engine never ends.
template <class Engine> void getupCycle(benchmark::State& state)
{
    EngineRecord record;
    self().mTorsoPitchAngle = -80.0f;
    self().mAcceleration = Vector3f(0.0f, 9.8f, 0.0f);
    Engine engine(record.record());
    ++self().CurrentCycle;
    engine.executeParameterized();
    for (auto _ : state)
    {
        ++self().CurrentCycle;
        engine.mGetUpFromBackPhase = KeyFrameGetupEngine::GETUPFB3;
        engine.mPhaseStartCycle = self().CurrentCycle;
        benchmark::DoNotOptimize(engine.executeParameterized());
    }
    self().mTorsoPitchAngle = 0.0f;
}
} // namespace

static void BM_NaoGetupCycle(benchmark::State& state)
{
    getupCycle<NaoGetupEngine>(state);
}
BENCHMARK(BM_NaoGetupCycle)->Unit(benchmark::kMicrosecond);

static void BM_Vorant3DGetupCycle(benchmark::State& state)
{
    getupCycle<Vorant3DGetupEngine>(state);
}
BENCHMARK(BM_Vorant3DGetupCycle)->Unit(benchmark::kMicrosecond);

// The dynamic kick's planning cycle: the last cycle of the preparation,
// which measures the ball and plans the twelve curves.
static void BM_DynamicKickPlanningCycle(benchmark::State& state)
{
    EngineRecord record;
    record.request.kickType = ActionRequest::KICK_LEFT_FOOT;
    record.request.kickDirection = 10.0f;
    StaticModule<WorldModel>::getInstance().getBall()->SetBallLocalPos(Vector3f(0.2f, 0.05f, 0.0f));
    NaoDynamicKickEngine engine(record.record());
    // The stand phase writes a line to standard output every cycle.
    std::ostringstream discarded;
    std::streambuf* out = std::cout.rdbuf(discarded.rdbuf());
    ++self().CurrentCycle;
    engine.executeParameterized();
    std::cout.rdbuf(out);
    for (auto _ : state)
    {
        ++self().CurrentCycle;
        engine.mKickLeftPhase = NaoDynamicKickEngine::KICK_PHASE_PREPARE;
        engine.mPhaseStartCycle = self().CurrentCycle - 20;
        benchmark::DoNotOptimize(engine.executeParameterized());
    }
}
BENCHMARK(BM_DynamicKickPlanningCycle)->Unit(benchmark::kMicrosecond);
