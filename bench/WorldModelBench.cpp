/*
 * Times a whole world-model update on the largest recorded message, after joining the recorded
 * game so that the side is known. The 5000 prepared copies span 99.98 s of game time; after the
 * last one the loop returns to the first and the clock jumps back.
 */
#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "bench/RecordedCycles.h"
#include "tests/Support/Singletons.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{
void BM_WorldModelUpdateLargestMessage(benchmark::State& state)
{
    ensurePlayerSingletons();
    WorldModel world;
    world.getSelf()->Init();
    joinRecordedGame(world);
    const std::vector<std::string> cycles = successiveCycles(largestMessage(), 5000);
    std::size_t next = 0;
    for (auto _ : state)
    {
        world.Update(cycles[next]);
        next = (next + 1) % cycles.size();
    }
    // Tells the state after the last update only, not how many updates could localize.
    state.counters["localized"] = world.CanLocalize();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cycles[0].size()));
}
}

BENCHMARK(BM_WorldModelUpdateLargestMessage)->Unit(benchmark::kMicrosecond);
