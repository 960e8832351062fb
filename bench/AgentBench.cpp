#include "BaseAgent.h"
#include "bench/RecordedCycles.h"
#include "tests/Support/Singletons.h"
#include <benchmark/benchmark.h>

namespace
{
// One whole cycle of thinking on the largest recorded message: world-model
// update, play-mode dispatch, the modules and the command text.
void BM_AgentThinkLargestMessage(benchmark::State& state)
{
    ensurePlayerSingletons();
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    world.getSelf()->setUnum(2);
    joinRecordedGame(world);
    static BaseAgent* agent = new BaseAgent();
    const std::vector<std::string> cycles = successiveCycles(largestMessage(), 5000);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(agent->Think(cycles[next]).size());
        next = (next + 1) % cycles.size();
    }
}
} // namespace

BENCHMARK(BM_AgentThinkLargestMessage)->Unit(benchmark::kMicrosecond);
