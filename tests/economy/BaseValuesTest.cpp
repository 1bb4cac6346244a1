// The base values the main scene sets: sound for the level formulas at every reachable level.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "economy/Constants.h"
#include "economy/StationData.h"
#include "tests/economy/EconomyScene.h"

namespace dalvony {
namespace {

// The number of building stages of a station in the main scene's layout; the farm makes it the cap.
int Stages(const nlohmann::json& farm, const char* root) {
    return farm.at("objects").at(root).at("parts").get<int>();
}

template <class Record>
void ExpectSoundAtEveryLevel(const UpgradableItem& base, int cap, const char* station) {
    using Traits = StationTraits<Record>;
    EXPECT_GT(base.*Traits::kBaseCapacity, IdleCurrency(0)) << station;
    if constexpr (Traits::kHasEntryAndTime) {
        EXPECT_GT(base.*Traits::kBaseEntry, IdleCurrency(0)) << station;
        EXPECT_GT(base.*Traits::kBaseTime - Traits::kTimeStep * (cap - 1), 0)
            << station << ": the time at the highest level must stay positive";
    }
}

TEST(BaseValues, TheSceneValuesKeepEveryStationSoundUpToItsHighestLevel) {
    const UpgradableItem base = dalvony_test::AssetBaseValues();
    const nlohmann::json farm = nlohmann::json::parse(
        dalvony_test::FileText(std::string(DALVONY_SOURCE_DIR) + "/assets/scene/farm.json"));

    EXPECT_GT(base.breeding, IdleCurrency(0));
    ExpectSoundAtEveryLevel<FeedingData>(base, Stages(farm, "feedingRoot"), "feeding");
    ExpectSoundAtEveryLevel<MilkingData>(base, Stages(farm, "milkingRoot"), "milking");
    ExpectSoundAtEveryLevel<MilkContainerData>(base, Constants::MaxLimit_MilkContainer, "milk container");
    ExpectSoundAtEveryLevel<MeatFactoryData>(base, Stages(farm, "meatFactoryRoot"), "meat factory");
    ExpectSoundAtEveryLevel<MilkPackagingFactoryData>(base, Stages(farm, "milkPackagingRoot"),
                                                      "milk packaging");
    ExpectSoundAtEveryLevel<LeatherFactoryData>(base, Stages(farm, "leatherFactoryRoot"), "leather");
    ExpectSoundAtEveryLevel<CheeseFactoryData>(base, Stages(farm, "cheeseFactoryRoot"), "cheese");
    ExpectSoundAtEveryLevel<MilkShakeFactoryData>(base, Stages(farm, "milkShakeFactoryRoot"), "milkshake");
    // These two keep their caps of 50: the farm does not replace them.
    ExpectSoundAtEveryLevel<IceCreamFactoryData>(base, Constants::MaxLimit_IceCreamFactory, "ice cream");
    ExpectSoundAtEveryLevel<ChocolateFactoryData>(base, Constants::MaxLimit_ChocolateFactory, "chocolate");
    EXPECT_GT(base.upgradeCost_IceCreamFactory, IdleCurrency(0));
    EXPECT_GT(base.upgradeCost_ChocolateFactory, IdleCurrency(0));
}

}  // namespace
}  // namespace dalvony
