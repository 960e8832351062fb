#include "bench/RecordedCycles.h"
#include "tests/Support/Singletons.h"
#include "WorldModel/WorldModel.h"
#include <benchmark/benchmark.h>

namespace
{
// One localization of the view in the largest 11 v 11 message (four
// landmarks, 17 field lines): closed form, tilt fit, least-squares
// refinement over every landmark and line, filter update.
void BM_LocalizeLargestMessage(benchmark::State& state)
{
    ensurePlayerSingletons();
    WorldModel world;
    world.getSelf()->Init();
    joinRecordedGame(world);
    world.Update(largestMessage());
    bool localized = false;
    for (auto _ : state)
    {
        localized = world.Localize();
        benchmark::DoNotOptimize(world.mRobotMatrix);
    }
    state.counters["localized"] = localized;
    state.counters["lines"] = static_cast<double>(world.getSeenLines().size());
}
}

BENCHMARK(BM_LocalizeLargestMessage)->Unit(benchmark::kMicrosecond);
