// The frame cost of a busy farm in the real scene: 200 cows walking, wandering and staying through the
// chain, and 200 product items in production, carried or queued. The third argument keeps (1) or
// switches off (0) the cows' trigger boxes, whose contact search is the collision system's.

#include <benchmark/benchmark.h>

#include "platform/collision/Collider.h"
#include "tests/cows/CowFarm.h"
#include "tests/support/TempFolder.h"

namespace {

using T = dalvony::CharacterType;

// A farm big enough for everyone: 200 calves at once, 200 skins at the meat factory.
void FillTheFarm(dalvony_test::CowFarm& farm, int cows, int items) {
    farm.OpenTheFarm();
    farm.Handler().CowCreatedFromBreeding.Set(20);
    for (dalvony::IdleCurrency* capacity :
         {&farm.Store().FeedingInfo.cowCapacity, &farm.Store().MilkingInfo.cowCapacity,
          &farm.Store().MeatFactoryInfo.cowCapacity})
        *capacity = dalvony::IdleCurrency(double(cows));
    for (int i = 0; i < cows; ++i) farm.BreedCalf();
    for (int i = 0; i < items; ++i) farm.Handler().UpdateCount_In(T::SkinAtMeatFactory);
}

void BM_FarmFrame(benchmark::State& state) {
    const int cows = int(state.range(0)), items = int(state.range(1));
    dalvony_test::TempFolder folder;
    dalvony_test::CowFarm farm(folder.Path(), {.feedingTime = 20, .milkingTime = 20, .meatTime = 30});
    FillTheFarm(farm, cows, items);
    // The cows spread over the chain: walking, in feeding, in the wait area, at the stands.
    farm.everyFrame = [&farm] {
        if (farm.Engine().Time().frameCount % 300 == 0) farm.Handler().SendAllCowToMilking();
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

}  // namespace
