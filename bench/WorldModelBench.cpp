#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "tests/Support/Singletons.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The largest recorded message of an 11 v 11 game (21 robots with all body
// parts, ball, four landmarks, three hear percepts).
std::string largestMessage()
{
    std::ifstream file(std::string(TARNWICK_SOURCE_DIR) + "/tests/fixtures/full_11v11_largest.txt");
    std::string line;
    std::string largest;
    while (std::getline(file, line))
        if (line.size() > largest.size())
            largest = line;
    return largest;
}

// Copies of `message` 0.02 s apart, so that no cycle looks like a time jump.
std::vector<std::string> successiveCycles(const std::string& message, int count)
{
    const std::size_t start = message.find("(now ") + 5;
    const std::size_t end = message.find(')', start);
    const double now = std::stod(message.substr(start, end - start));
    std::vector<std::string> cycles;
    for (int i = 0; i < count; ++i)
    {
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", now + 0.02 * i);
        cycles.push_back(message.substr(0, start) + time + message.substr(end));
    }
    return cycles;
}

void BM_WorldModelUpdateLargestMessage(benchmark::State& state)
{
    ensurePlayerSingletons();
    WorldModel world;
    world.getFieldInfo()->SetOurTeamName("Alpha");
    world.getSelf()->Init();
    // The side arrives only in the first game state after the init, which
    // the recording does not hold.
    world.getFieldInfo()->mTeamIndex = TI_LEFT;
    world.SetupVisionSenseMap();
    const std::vector<std::string> cycles = successiveCycles(largestMessage(), 5000);
    std::size_t next = 0;
    for (auto _ : state)
    {
        world.Update(cycles[next]);
        next = (next + 1) % cycles.size();
    }
    state.counters["localized"] = world.CanLocalize();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cycles[0].size()));
}
}

BENCHMARK(BM_WorldModelUpdateLargestMessage)->Unit(benchmark::kMicrosecond);
