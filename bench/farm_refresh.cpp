// The farm controller's per-frame refresh on a full farm: labels, manager button, locks, whistles,
// pop-ups and progress bars, with every progress list full. `allocs_per_frame` counts heap
// allocations: 0 while no label text changes.

// The counter replaces operator new and delete in this file; in an optimised build GCC 12 then sees
// the new of one inlined call site meet the free() of the replaced delete and warns, wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include "tests/farm/FullFarm.h"

namespace {

void Report(benchmark::State& state, const dalvony_test::CountAllocations& counter) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(counter.Count()), benchmark::Counter::kAvgIterations);
}

// Stays count down, counts stay: the steady state of a running farm.
void BM_FarmRefresh(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    dalvony_test::FarmScene farm;
    dalvony_test::FillFarm(farm, int(state.range(0)));
    dalvony::CharacterHandler& h = farm.Handler();
    h.Update();
    dalvony_test::CountAllocations counter;
    for (auto _ : state) {
        dalvony_test::CountDown(h, 1.0f / 60.0f);
        h.Update();
    }
    Report(state, counter);
}
BENCHMARK(BM_FarmRefresh)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// A count label changes every frame (a cow arrives or leaves each frame): the cost of rebuilding it.
void BM_FarmRefreshLabelChanging(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    dalvony_test::FarmScene farm;
    dalvony_test::FillFarm(farm, 50);
    dalvony::CharacterHandler& h = farm.Handler();
    h.Update();
    dalvony_test::CountAllocations counter;
    int frame = 0;
    for (auto _ : state) {
        h.countData.milkQuantityAt_Packaging = 10 + (++frame % 2);
        h.Update();
    }
    Report(state, counter);
}
BENCHMARK(BM_FarmRefreshLabelChanging)->Unit(benchmark::kMicrosecond);

}  // namespace
