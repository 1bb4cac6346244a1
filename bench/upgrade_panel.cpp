// The upgrade panel in the real game: the buttons' states of every frame (nine stations, the balance
// read once), and drawing one page as opening it or a purchase does.

#include <benchmark/benchmark.h>

#include "economy/DataStructure.h"
#include "platform/core/Log.h"
#include "progression/UpgradeHandler.h"
#include "tests/support/RealGame.h"

namespace {

void BM_UpgradeButtonStates(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    dalvony_test::RealGame game{dalvony_test::GameSteps{}};
    auto& upgrades = *dalvony::UpgradeHandler::Instance();
    for (auto _ : state) upgrades.Update();
}
BENCHMARK(BM_UpgradeButtonStates)->Unit(benchmark::kNanosecond);

void BM_DrawFeedingPage(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    dalvony_test::RealGame game{dalvony_test::GameSteps{}};
    auto& upgrades = *dalvony::UpgradeHandler::Instance();
    dalvony::DataStructure::Instance()->FeedingInfo.currentLevel = int(state.range(0));
    upgrades.UpdateMaxValue();
    for (auto _ : state) upgrades.UpdateFeedingUpgradePanel();
}
BENCHMARK(BM_DrawFeedingPage)->Arg(0)->Arg(18)->Unit(benchmark::kMicrosecond);

}  // namespace
