#pragma once
// What the economy core asks of the parts of the game around it: the farm controller, the ad facade,
// the sound controller, the store, the truck fleet and the analytics entry point. Each hook stands for
// the operation it is named after; the owner of that class fills it when its object wakes (or the
// call becomes a direct one once the class is there). An empty hook does nothing, an empty counter
// reads 0.

#include <functional>
#include <string_view>

namespace dalvony {

// CharacterHandler's operations and counters that the data store and the station records use.
struct FarmHooks {
    // Start-up, in this order: the milk-stand pool, the walking characters and product counters, Init.
    std::function<void()> InitializaMilkingStandData;
    std::function<void()> ReadLevelData;
    std::function<void()> Init;

    // The counter of cows created from breeding ("cowcreatedfrombreeding").
    std::function<int()> CowCreatedFromBreeding;
    // The goods stored at each factory (countData).
    std::function<int()> milkQuantityAt_Packaging;
    std::function<int()> leatherQuantityAt_LeatherFactory;
    std::function<int()> milkQuantityAt_CheeseFactory;
    std::function<int()> milkQuantityAt_IceCreamFactory;
    std::function<int()> milkQuantityAt_MilkShakeFactory;
    std::function<int()> milkQuantityAt_ChocolateFactory;

    // The building stages up to a station's level, shown when the scene starts.
    std::function<void(int level)> ResetFeeding_UptoUpgrade;
    std::function<void(int level)> ResetMilking_UptoUpgrade;
    std::function<void(int level)> ResetMeatFactory_UptoUpgrade;
    std::function<void(int level)> ResetMilkPackaging_UptoUpgrade;
    std::function<void(int level)> ResetLeatherFactory_UptoUpgrade;
    std::function<void(int level)> ResetCheeseFactory_UptoUpgrade;
    std::function<void(int level)> ResetMilkShakeFactory_UptoUpgrade;

    // The farm effect of a station's new level.
    std::function<void(int level)> UpgradeFeeding;
    std::function<void(int level)> UpgradeMilking;
    std::function<void()> SetMilkLevel;
    std::function<void(int level)> UpgradeMeatFactory;
    std::function<void(int level)> UpgradeMilkPackaging;
    std::function<void(int level)> UpgradeLeatherFactory;
    std::function<void(int level)> UpgradeCheeseFactory;
    std::function<void(int level)> UpgradeMilkShakeFactory;
};

struct DataStructureHooks {
    FarmHooks farm;
    // AdsManager.Init.
    std::function<void()> InitAds;
    // SoundController: start the background track.
    std::function<void()> PlayBackgroundMusic;
    // The HUD controller's store handler: StoreHandler.InitStore.
    std::function<void()> InitStore;
    // ExportTruckHandler.Init: restores the trucks on the road.
    std::function<void()> InitTruckFleet;
    // The publisher kit's analytics entry point: event name, parameter name, parameter value.
    std::function<void(std::string_view event, std::string_view parameter, std::string_view value)> LogEvent;
};

}  // namespace dalvony
