// The frame step of a busy scene: objects with an updating component, running routines and tweens.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "tests/support/BusyScene.h"

namespace {

void BM_FrameStep(benchmark::State& state) {
    const int objects = int(state.range(0));
    engine::Engine engine;
    engine::testing::BuildBusyScene(engine.CurrentScene(),
                                    {.objects = objects, .routines = 1000, .tweens = 1000, .timers = 100});
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["ns_per_object"] = benchmark::Counter(
        double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
