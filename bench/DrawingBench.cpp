#include "PlayerDrawings.h"
#include <benchmark/benchmark.h>

namespace
{
// The datagrams of one drawing: every layer drawn, a walk bent round one
// robot. A player with drawing on pays this once a view.
void BM_PlayerDrawingDatagrams(benchmark::State& state)
{
    PlayerDrawings::Belief belief;
    belief.team = "Tarnwick";
    belief.unum = 9;
    belief.rightSide = true;
    belief.poseKnown = true;
    belief.position = Vector2f(-3.2f, 1.4f);
    belief.heading = 37.0f;
    belief.ballKnown = true;
    belief.ball = Vector3f(-1.0f, 0.5f, 0.04f);
    belief.role = 3;
    belief.walkPath = {Vector2f(-2.0f, 0.3f), Vector2f(-1.2f, 0.5f)};
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerDrawings::Datagrams(belief).size());
}
} // namespace

BENCHMARK(BM_PlayerDrawingDatagrams)->Unit(benchmark::kMicrosecond);
