// Cold start: a new run of the game on a new data folder, from opening the session through the loading
// scene (its frames included) to the first frame of the main scene. Each run starts as a new process
// would, so the remote-configuration steps are part of every one (no source: the defaults apply).

#include <benchmark/benchmark.h>

#include <optional>

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Log.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
#include "services/ProcessState.h"
#include "tests/support/TempFolder.h"

namespace {

void BM_ColdStart(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    dalvony::RegisterGameSetups();
    double bootFrames = 0;
    std::optional<dalvony::ProcessState> process;
    std::optional<dalvony_test::TempFolder> folder;
    std::optional<dalvony::GameSession> session;
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();  // the previous run's teardown and save points are not part of a start
        folder.reset();
        process.reset();
        process.emplace();
        folder.emplace();
        state.ResumeTiming();
        session.emplace(dalvony::SessionOptions{
            .dataRoot = folder->Path(), .seed = 1, .frozenClockStart = dalvony::DefaultFrozenClockStart()});
        if (!session->Boot()) state.SkipWithError("the main scene did not load");
        session->Step(engine::kFixedStep);  // the main scene's first frame: every component starts
        bootFrames = double(session->Engine().Time().frameCount);
    }
    session.reset();
    state.counters["frames"] = bootFrames;
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
