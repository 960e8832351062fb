#include "BaseAgent.h"
#include "bench/RecordedCycles.h"
#include "tests/Support/Singletons.h"
#include <benchmark/benchmark.h>

namespace
{
// The largest recorded message as it would arrive in play-on, so that the
// match behaviour runs: world-model update, role assignment, the decision
// of the player's role, head and action control, the command text.
std::vector<std::string> playOnCycles()
{
    std::string message = largestMessage();
    const std::string recorded = "(pm BeforeKickOff)";
    const std::size_t at = message.find(recorded);
    if (at != std::string::npos)
        message.replace(at, recorded.size(), "(pm PlayOn)");
    return successiveCycles(message, 5000);
}

// One whole Think of the goalkeeper (1) or of a field player (other
// numbers) on the largest recorded 11 v 11 message.
void BM_MatchThinkLargestMessage(benchmark::State& state)
{
    ensurePlayerSingletons();
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    world.getFieldInfo()->SetOurTeamName("Alpha");
    world.getSelf()->setUnum(static_cast<int>(state.range(0)));
    // The side arrives only in the first game state after the init, which
    // the recording does not hold.
    world.getFieldInfo()->mTeamIndex = TI_LEFT;
    world.SetupVisionSenseMap();
    static BaseAgent* agent = new BaseAgent();
    static const std::vector<std::string> cycles = playOnCycles();
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(agent->Think(cycles[next]).size());
        next = (next + 1) % cycles.size();
    }
    state.counters["role"] = world.getSelf()->roleinteam;
}
} // namespace

BENCHMARK(BM_MatchThinkLargestMessage)->Arg(1)->Arg(4)->Arg(7)->Arg(9)->Unit(benchmark::kMicrosecond);
