// The frame cost of the real game with forty route trucks on the road (driving their Bezier segments,
// keeping apart through their end triggers) and, in the second case, two hundred cows going through the
// chain. The trucks come from a saved fleet spread over nine roads; `allocs/frame` counts the heap
// allocations of the measured frames.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "farm/Character_Navmesh.h"
#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace {

using dalvony_test::TruckGame;

// Route and leg of each road: the export roads to the supermarket and the import roads away.
constexpr std::pair<int, int> kRoads[] = {{6, 1}, {7, 1}, {8, 1}, {9, 1}, {0, 2},
                                          {1, 2}, {3, 2}, {5, 2}, {6, 2}};

std::string SavedFleet(int trucks) {
    std::string list;
    for (int k = 0; k < trucks; ++k) {
        const auto [route, stage] = kRoads[std::size_t(k) % std::size(kRoads)];
        const float time = float((k * 37) % 400) / 100.0f;
        if (k > 0) list += ",";
        list += R"({"truckType":)" + std::to_string(route) + R"(,"pathStage":)" + std::to_string(stage) +
                R"(,"currentPath":0,"loadedQuantity":0,"currentTime":)" + std::to_string(time) +
                R"(,"isLoading":false,"_position":{"x":-60,"y":0,"z":0},"_rotation":{"x":0,"y":270,"z":0}})";
    }
    return R"({"truckList":[)" + list + "]}";
}

void BreedHerd(TruckGame& game, int cows) {
    if (cows == 0) return;
    dalvony::DataStructure& store = game.Store();
    for (dalvony::IdleCurrency* capacity :
         {&store.FeedingInfo.cowCapacity, &store.MilkingInfo.cowCapacity, &store.MeatFactoryInfo.cowCapacity})
        *capacity = dalvony::IdleCurrency(double(cows));
    for (int i = 0; i < cows; ++i) game.Farm().CreateBlackCow();
    // The herd spreads over the chain: walking, feeding, waiting, milking.
    for (int second = 0; second < 60; ++second) {
        game.RunSeconds(1);
        if (second % 5 == 0) game.Farm().SendAllCowToMilking();
    }
}

void BM_TruckFrame(benchmark::State& state) {
    const int trucks = int(state.range(0)), cows = int(state.range(1));
    dalvony_test::TempFolder folder;
    {
        TruckGame first(folder.Path(), {.fleetStarted = true});
        first.OpenEveryStation();
    }
    TruckGame game(folder.Path(), {.fleetStarted = true});
    game.Farm().CowCreatedFromBreeding.Set(20);
    // The herd first, then the fleet from its file as a start restores it.
    BreedHerd(game, cows);
    std::ofstream(folder.Path() / "AllTruckData", std::ios::trunc) << SavedFleet(trucks);
    game.Fleet().ReadLevelData();
    game.Step(2);
    long long allocations = 0;
    {
        dalvony_test::CountAllocations counter;
        for (auto _ : state) game.Step();
        allocations = counter.Count();
    }
    state.counters["trucks"] = double(game.Trucks().size());
    state.counters["cows"] = double(game.Scene().FindObjectsOfType<dalvony::Character_Navmesh>().size());
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TruckFrame)
    ->Args({0, 0})
    ->Args({40, 0})
    ->Args({0, 200})
    ->Args({40, 200})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace
