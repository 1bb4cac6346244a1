// The upgrade panel in the real game: the buttons' states of every frame (nine stations, the balance
// read once), and drawing one page as opening it or a purchase does.

#include <benchmark/benchmark.h>

#include "economy/DataStructure.h"
#include "platform/core/Log.h"
#include "progression/UpgradeHandler.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
#include "tests/support/TempFolder.h"

namespace {

struct BootedGame {
    BootedGame() {
        engine::Log::SetEchoToStderr(false);
        dalvony::RegisterGameSetups();
        session.Boot();
        session.Step(1.0f / 60.0f);
    }
    ~BootedGame() { session.Quit(); }
    dalvony_test::TempFolder folder;
    dalvony::GameSession session{
        {.dataRoot = folder.Path(), .seed = 1, .frozenClockStart = dalvony::DefaultFrozenClockStart()}};
};

void BM_UpgradeButtonStates(benchmark::State& state) {
    BootedGame game;
    auto& upgrades = *dalvony::UpgradeHandler::Instance();
    for (auto _ : state) upgrades.Update();
}
BENCHMARK(BM_UpgradeButtonStates)->Unit(benchmark::kNanosecond);

void BM_DrawFeedingPage(benchmark::State& state) {
    BootedGame game;
    auto& upgrades = *dalvony::UpgradeHandler::Instance();
    dalvony::DataStructure::Instance()->FeedingInfo.currentLevel = int(state.range(0));
    upgrades.UpdateMaxValue();
    for (auto _ : state) upgrades.UpdateFeedingUpgradePanel();
}
BENCHMARK(BM_DrawFeedingPage)->Arg(0)->Arg(18)->Unit(benchmark::kMicrosecond);

}  // namespace
