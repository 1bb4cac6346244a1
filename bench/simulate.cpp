// The economy simulator's speed: ten game hours of the greedy player, a new game each time (one
// iteration: it takes tens of seconds). Pin it to one core: taskset -c 0 build/release/bench/bench_simulate

#include <benchmark/benchmark.h>

#include "app/Simulation.h"
#include "platform/core/Log.h"

namespace {

void BM_GreedyTenHours(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    double money = 0;
    for (auto _ : state) {
        dalvony::Simulation simulation({.hours = 10, .player = dalvony::PlayerKind::Greedy, .seed = 1});
        simulation.Run();
        money = simulation.Result().Rows().back().money;
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(10 * 3600.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["money_at_end"] = money;
}
BENCHMARK(BM_GreedyTenHours)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
