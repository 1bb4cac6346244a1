// The frame cost of a busy farm in the real scene: 200 cows walking, wandering and staying through the
// chain, and 200 product items in production, carried or queued. The third argument keeps (1) or
// switches off (0) the cows' trigger boxes, whose contact search is the collision system's.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/collision/Collider.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/farm/CowFarm.h"
#include "tests/support/TempFolder.h"

namespace {

using dalvony_test::Wiring;
using T = dalvony::CharacterType;

// A farm big enough for everyone: 200 calves at once, 200 skins at the meat factory.
void FillTheFarm(dalvony_test::CowFarm& farm, int cows, int items) {
    farm.OpenTheFarm();
    farm.Farm().CowCreatedFromBreeding.Set(20);
    for (dalvony::IdleCurrency* capacity :
         {&farm.Store().FeedingInfo.cowCapacity, &farm.Store().MilkingInfo.cowCapacity,
          &farm.Store().MeatFactoryInfo.cowCapacity})
        *capacity = dalvony::IdleCurrency(double(cows));
    for (int i = 0; i < cows; ++i) farm.BreedCalf();
    for (int i = 0; i < items; ++i) farm.Farm().UpdateCount_In(T::SkinAtMeatFactory);
}

void BM_FarmFrame(benchmark::State& state) {
    const int cows = int(state.range(0)), items = int(state.range(1));
    dalvony_test::TempFolder folder;
    dalvony_test::CowFarm farm(
        folder.Path(), {.wiring = Wiring::TheFarm, .feedingTime = 20, .milkingTime = 20, .meatTime = 30});
    FillTheFarm(farm, cows, items);
    // The cows spread over the chain: walking, in feeding, in the wait area, at the stands.
    farm.everyFrame = [&farm] {
        if (farm.Engine().Time().frameCount % 300 == 0) farm.Farm().SendAllCowToMilking();
    };
    farm.RunSeconds(60);
    // Without the cows' trigger boxes: what the agents themselves cost.
    if (state.range(2) == 0)
        for (auto* cow : farm.Cows())
            if (auto* box = cow->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    for (auto _ : state) farm.Step();
    state.counters["cows"] = double(farm.Cows().size());
    state.counters["items"] = double(farm.Items().size());
}
BENCHMARK(BM_FarmFrame)
    ->Args({0, 0, 1})
    ->Args({0, 200, 1})
    ->Args({200, 200, 1})
    ->Args({200, 200, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// A herd bred through the game (the breeding button's call, once a calf) into a feeding area that
// takes them all and keeps them (their stay outlasts the run): the frames while the calves walk there
// (second argument 1), or once every one stands in it (0; inside, a cow's agent and model are off and
// its box stays in the area's trigger). The cost per cow should not grow with the herd. The standing
// runs also say how long the whole herd took to get in (game seconds from the start of the run).
void BM_Herd(benchmark::State& state) {
    const int cows = int(state.range(0));
    const bool walking = state.range(1) == 1;
    dalvony_test::TempFolder folder;
    dalvony_test::CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm, .feedingTime = 1'000'000});
    farm.OpenTheFarm();
    farm.Farm().CowCreatedFromBreeding.Set(20);
    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(double(cows));
    for (int i = 0; i < cows; ++i) farm.Farm().CreateBlackCow();
    const std::vector<dalvony::Character_Navmesh*> herd = farm.Cows();
    std::vector<const engine::NavMeshAgent*> legs;
    for (const auto* cow : herd) legs.push_back(cow->GetComponent<engine::NavMeshAgent>());
    const auto fed = [&] { return int(farm.CowsOfKind(T::CowAtFeeding).size()); };
    if (walking) {
        farm.RunSeconds(0.5f);  // off the breeding spot
    } else if (!farm.RunUntil([&] { return fed() == cows; }, 600)) {
        state.SkipWithError(("only " + std::to_string(fed()) + " reached feeding").c_str());
        return;
    } else {
        state.counters["seconds_until_all_fed"] = farm.Now();
        farm.RunSeconds(5);  // settled
    }
    double moving = 0;
    for (auto _ : state) {
        farm.Step();
        state.PauseTiming();
        for (const auto* agent : legs)
            if (agent && agent->IsActiveAndEnabled() && agent->Velocity().Length() > 0.1f) ++moving;
        state.ResumeTiming();
    }
    const engine::NavAgentSystem& agents = engine::NavigationSystem::Current()->Agents();
    state.counters["cows"] = double(herd.size());
    state.counters["let_through"] = double(agents.HeldUpReleases());
    state.counters["replans"] = double(agents.BlockedReplans());
    state.counters["walking"] = moving / double(state.iterations());
    state.counters["us_per_cow"] = benchmark::Counter(
        double(cows) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Herd)
    ->ArgsProduct({{50, 200, 500, 1000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120);

}  // namespace
