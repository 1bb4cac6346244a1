// The frame cost of the living farm: the real game's frame (`Step` of the booted main scene) with a herd
// of two hundred cows going through the chain, with and without their ambient figures, the
// milking-point figures, the milkers and the supply trucks with the grass hand. `allocs/frame` counts
// the heap allocations of the measured frames; the figures and trucks on the scene are counted at the
// end.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include "economy/DataStructure.h"
#include "farm/Character_Navmesh.h"
#include "logistics/CowBoyCharacter.h"
#include "logistics/MilkingPointCharacter.h"
#include "logistics/MovingCharacter.h"
#include "tests/logistics/LivingFarmGame.h"
#include "tests/support/TempFolder.h"

namespace {

using dalvony_test::LivingFarmGame;

void BreedHerd(LivingFarmGame& game, int cows) {
    dalvony::DataStructure& store = *dalvony::DataStructure::Instance();
    dalvony::CharacterHandler& farm = game.Farm();
    farm.IsMilkingUnlock.Set(1);
    farm.IsMeatFactoryUnlock.Set(1);
    farm.IsFirstLaunch.Set(1);
    for (dalvony::IdleCurrency* capacity :
         {&store.FeedingInfo.cowCapacity, &store.MilkingInfo.cowCapacity, &store.MeatFactoryInfo.cowCapacity})
        *capacity = dalvony::IdleCurrency(double(cows));
    for (int i = 0; i < cows; ++i) farm.CreateBlackCow();
    // The herd spreads over the chain: walking, feeding, waiting, milking; the trucks start coming.
    for (int second = 0; second < 60; ++second) {
        game.RunSeconds(1);
        if (second % 5 == 0) farm.SendAllCowToMilking();
    }
}

void BM_LivingFarmFrame(benchmark::State& state) {
    const int cows = int(state.range(0));
    dalvony_test::TempFolder folder;
    LivingFarmGame game(folder.Path(), {.livingFarm = state.range(1) != 0});
    BreedHerd(game, cows);
    long long allocations = 0;
    {
        dalvony_test::CountAllocations counter;
        for (auto _ : state) game.Step();
        allocations = counter.Count();
    }
    state.counters["cows"] = double(game.Live<dalvony::Character_Navmesh>().size());
    state.counters["figures"] = double(game.Live<dalvony::MovingCharacter>().size() +
                                       game.Live<dalvony::MilkingPointCharacter>().size());
    state.counters["hands"] = double(game.Live<dalvony::CowBoyCharacter>().size());
    state.counters["trucks"] = double(game.Live<dalvony::MovingTruck>().size());
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_LivingFarmFrame)
    ->ArgNames({"cows", "living"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

}  // namespace
