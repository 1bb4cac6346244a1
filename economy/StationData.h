#pragma once
// The eleven station level records: a station's level, what that level buys (capacity, entry earning,
// time) and the price of the next level. Owned by the data store, which fills them from the base
// values on the first run and from "/mf_UpgradeData" afterwards, and rewrites that file after every
// level-up. The saved fields are listed with each record; the growth factors are not saved.

#include <cstddef>
#include <string_view>

#include "economy/Constants.h"
#include "economy/IdleCurrency.h"
#include "economy/IdleCurrencyRecord.h"
#include "economy/StationLevels.h"
#include "economy/UpgradableItem.h"
#include "farm/CharacterHandler.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {

// ---- breeding: the earning per calf per second; no cap of its own (the upgrade panel keeps it) ----

struct BreedingData {
    int currentLevel = 0;
    IdleCurrency earningPerSecValue;
    IdleCurrency earningPerSecUpgradeCost;

    // Buys one level. The caller has made sure that the player can afford earningPerSecUpgradeCost.
    void LevelUpgrade();
    IdleCurrency GetCurrentEarningPerSecValue() const { return earningPerSecValue; }
    IdleCurrency GetCurrentUpgradeCost() const { return earningPerSecUpgradeCost; }
    IdleCurrency GetNextValue() const { return earningPerSecValue * valueIncBy; }
    IdleCurrency GetDifference() const { return GetNextValue() - earningPerSecValue; }
    // The base breeding earning grown `level` times.
    IdleCurrency GetEarningPerKidValueOFLevel(int level) const;

private:
    void UpdateValueAndUpgradeCost();

    float valueIncBy = 1.1f;
    float upgradeCostIncBy = 1.25f;
};

DALVONY_RECORD(BreedingData, currentLevel, earningPerSecValue, earningPerSecUpgradeCost)

// ---- cow stations: capacity in cows, entry earning per cow, seconds a cow stays ----

struct FeedingData : StationLevels<FeedingData> {
    int currentLevel = 0;
    IdleCurrency entryEarning;
    IdleCurrency cowCapacity;
    int timeTostay = 0;
    IdleCurrency currentLevelUpgradeCost;
};

struct MilkingData : StationLevels<MilkingData> {
    int currentLevel = 0;
    IdleCurrency entryEarning;
    IdleCurrency cowCapacity;
    int timeToGivingMilk = 0;
    IdleCurrency currentLevelUpgradeCost;
};

// Only its capacity (units of milk) and price matter; the entry earning and time are kept and grow
// like the others', but nothing reads them.
struct MilkContainerData : StationLevels<MilkContainerData> {
    int currentLevel = 0;
    IdleCurrency entryEarning;
    IdleCurrency cowCapacity;
    int timeToGivingMilk = 0;
    IdleCurrency currentLevelUpgradeCost;
};

struct MeatFactoryData : StationLevels<MeatFactoryData> {
    int currentLevel = 0;
    IdleCurrency entryEarning;
    IdleCurrency cowCapacity;
    int meat_And_Skin_ProductionTime = 0;
    IdleCurrency currentLevelUpgradeCost;
};

// ---- factories: packing capacity in goods, earning per product, seconds per product ----

// The saved fields every factory record has.
template <class Record>
struct FactoryRecord : StationLevels<Record> {
    int currentLevel = 0;
    IdleCurrency entryEarning;
    IdleCurrency packingCapacity;
    int packingTime = 0;
    IdleCurrency currentLevelUpgradeCost;
};

struct MilkPackagingFactoryData : FactoryRecord<MilkPackagingFactoryData> {};
struct LeatherFactoryData : FactoryRecord<LeatherFactoryData> {};
struct CheeseFactoryData : FactoryRecord<CheeseFactoryData> {};
// No screen offers the ice cream and chocolate level-ups: in play they stay at level 0.
struct IceCreamFactoryData : FactoryRecord<IceCreamFactoryData> {};
struct MilkShakeFactoryData : FactoryRecord<MilkShakeFactoryData> {};
struct ChocolateFactoryData : FactoryRecord<ChocolateFactoryData> {};

DALVONY_RECORD(FeedingData, currentLevel, entryEarning, cowCapacity, timeTostay, currentLevelUpgradeCost)
DALVONY_RECORD(MilkingData, currentLevel, entryEarning, cowCapacity, timeToGivingMilk,
               currentLevelUpgradeCost)
DALVONY_RECORD(MilkContainerData, currentLevel, entryEarning, cowCapacity, timeToGivingMilk,
               currentLevelUpgradeCost)
DALVONY_RECORD(MeatFactoryData, currentLevel, entryEarning, cowCapacity, meat_And_Skin_ProductionTime,
               currentLevelUpgradeCost)
DALVONY_RECORD(MilkPackagingFactoryData, currentLevel, entryEarning, packingCapacity, packingTime,
               currentLevelUpgradeCost)
DALVONY_RECORD(LeatherFactoryData, currentLevel, entryEarning, packingCapacity, packingTime,
               currentLevelUpgradeCost)
DALVONY_RECORD(CheeseFactoryData, currentLevel, entryEarning, packingCapacity, packingTime,
               currentLevelUpgradeCost)
DALVONY_RECORD(IceCreamFactoryData, currentLevel, entryEarning, packingCapacity, packingTime,
               currentLevelUpgradeCost)
DALVONY_RECORD(MilkShakeFactoryData, currentLevel, entryEarning, packingCapacity, packingTime,
               currentLevelUpgradeCost)
DALVONY_RECORD(ChocolateFactoryData, currentLevel, entryEarning, packingCapacity, packingTime,
               currentLevelUpgradeCost)

// ---- what differs between the stations ----
//
//   kCapacity, kTime         the record's capacity and time fields
//   kTimeStep                seconds one level takes off the time
//   kCap                     the station's cap in Constants (the level stays below it)
//   kBaseCapacity, kBaseEntry, kBaseTime, kBaseUpgradeCost
//                            the station's fields in UpgradableItem: level 0 on the first run, and
//                            where the level functions start from
//   kHasEntryAndTime         whether the station has an entry earning and a time of its own (all
//                            but the milk container): their level functions, first-run values and
//                            saved values
//   kStoredGoods, kTakesMilk factories: the farm counter of goods stored there; milk factories
//   kFarmEffect              the farm controller's operation run with the new level (or none)
//   kAnalyticsEvent          sent with the new level after every level-up

struct NoFarmEffect {};

template <class Record>
struct CowStationTraits {
    static constexpr StationShape kShape = StationShape::CowStation;
    static constexpr auto kCapacity = &Record::cowCapacity;
    static constexpr bool kTakesMilk = false;
};

template <class Record>
struct FactoryTraits {
    static constexpr StationShape kShape = StationShape::Factory;
    static constexpr auto kCapacity = &Record::packingCapacity;
    static constexpr auto kTime = &Record::packingTime;
    static constexpr int kTimeStep = 1;
    static constexpr bool kHasEntryAndTime = true;
};

template <>
struct StationTraits<FeedingData> : CowStationTraits<FeedingData> {
    static constexpr auto kTime = &FeedingData::timeTostay;
    static constexpr int kTimeStep = 1;
    static constexpr int* kCap = &Constants::MaxLimit_Feeding;
    static constexpr auto kBaseCapacity = &UpgradableItem::feeding;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_Feeding;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningFeeding;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_Feeding;
    static constexpr bool kHasEntryAndTime = true;
    static constexpr auto kFarmEffect = &CharacterHandler::UpgradeFeeding;
    static constexpr std::string_view kAnalyticsEvent = "feeding_level_upgrade";
};

template <>
struct StationTraits<MilkingData> : CowStationTraits<MilkingData> {
    static constexpr auto kTime = &MilkingData::timeToGivingMilk;
    static constexpr int kTimeStep = 2;
    static constexpr int* kCap = &Constants::MaxLimit_Milking;
    static constexpr auto kBaseCapacity = &UpgradableItem::milking;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_milking;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningMilking;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_Milking;
    static constexpr bool kHasEntryAndTime = true;
    static constexpr auto kFarmEffect = &CharacterHandler::UpgradeMilking;
    static constexpr std::string_view kAnalyticsEvent = "milking_level_upgrade";
};

template <>
struct StationTraits<MilkContainerData> : CowStationTraits<MilkContainerData> {
    static constexpr auto kTime = &MilkContainerData::timeToGivingMilk;
    static constexpr int kTimeStep = 2;
    static constexpr int* kCap = &Constants::MaxLimit_MilkContainer;
    static constexpr auto kBaseCapacity = &UpgradableItem::milkContainer;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_milkContainer;
    static constexpr bool kHasEntryAndTime = false;
    static constexpr auto kFarmEffect = &CharacterHandler::SetMilkLevel;
    static constexpr std::string_view kAnalyticsEvent = "milkcontainer_level_upgrade";
};

template <>
struct StationTraits<MeatFactoryData> : CowStationTraits<MeatFactoryData> {
    static constexpr auto kTime = &MeatFactoryData::meat_And_Skin_ProductionTime;
    static constexpr int kTimeStep = 2;
    static constexpr int* kCap = &Constants::MaxLimit_MeatFactory;
    static constexpr auto kBaseCapacity = &UpgradableItem::meatFactory;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_meatFactory;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningMeatFactory;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_MeatFactory;
    static constexpr bool kHasEntryAndTime = true;
    static constexpr auto kFarmEffect = &CharacterHandler::UpgradeMeatFactory;
    static constexpr std::string_view kAnalyticsEvent = "meat_factory_level_upgrade";
};

template <>
struct StationTraits<MilkPackagingFactoryData> : FactoryTraits<MilkPackagingFactoryData> {
    static constexpr int* kCap = &Constants::MaxLimit_MilkPackaging;
    static constexpr auto kBaseCapacity = &UpgradableItem::milkPackaging;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_milkPackaging;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningMilkPackaging;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_MilkPackaging;
    static constexpr auto kStoredGoods = &CountData::milkQuantityAt_Packaging;
    static constexpr bool kTakesMilk = true;
    static constexpr auto kFarmEffect = &CharacterHandler::UpgradeMilkPackaging;
    static constexpr std::string_view kAnalyticsEvent = "milk_packaging_level_upgrade";
};

template <>
struct StationTraits<LeatherFactoryData> : FactoryTraits<LeatherFactoryData> {
    static constexpr int* kCap = &Constants::MaxLimit_LeatherFactory;
    static constexpr auto kBaseCapacity = &UpgradableItem::leatherFactory;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_LeatherFactory;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningLeatherFactory;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_LeatherFactory;
    static constexpr auto kStoredGoods = &CountData::leatherQuantityAt_LeatherFactory;
    static constexpr bool kTakesMilk = false;
    static constexpr auto kFarmEffect = &CharacterHandler::UpgradeLeatherFactory;
    static constexpr std::string_view kAnalyticsEvent = "leatherfactory_level_upgrade";
};

template <>
struct StationTraits<CheeseFactoryData> : FactoryTraits<CheeseFactoryData> {
    static constexpr int* kCap = &Constants::MaxLimit_CheeseFactory;
    static constexpr auto kBaseCapacity = &UpgradableItem::cheesefactory;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_CheeseFactory;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningCheeseFactory;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_CheeseFactory;
    static constexpr auto kStoredGoods = &CountData::milkQuantityAt_CheeseFactory;
    static constexpr bool kTakesMilk = true;
    static constexpr auto kFarmEffect = &CharacterHandler::UpgradeCheeseFactory;
    static constexpr std::string_view kAnalyticsEvent = "cheesefactory_level_upgrade";
};

template <>
struct StationTraits<IceCreamFactoryData> : FactoryTraits<IceCreamFactoryData> {
    static constexpr int* kCap = &Constants::MaxLimit_IceCreamFactory;
    static constexpr auto kBaseCapacity = &UpgradableItem::iceCreamFactory;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_IceCreamFactory;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningIceCreamFactory;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_IceCreamFactory;
    static constexpr auto kStoredGoods = &CountData::milkQuantityAt_IceCreamFactory;
    static constexpr bool kTakesMilk = false;
    // The farm has building stages for it but no upgrade effect.
    static constexpr NoFarmEffect kFarmEffect{};
    static constexpr std::string_view kAnalyticsEvent = "icecreamfactory_level_upgrade";
};

template <>
struct StationTraits<MilkShakeFactoryData> : FactoryTraits<MilkShakeFactoryData> {
    static constexpr int* kCap = &Constants::MaxLimit_MilkShakeFactory;
    static constexpr auto kBaseCapacity = &UpgradableItem::milkShakeFactory;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_MilkShakeFactory;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningMilkShakeFactory;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_MilkShakeFactory;
    static constexpr auto kStoredGoods = &CountData::milkQuantityAt_MilkShakeFactory;
    static constexpr bool kTakesMilk = true;
    static constexpr auto kFarmEffect = &CharacterHandler::UpgradeMilkShakeFactory;
    static constexpr std::string_view kAnalyticsEvent = "milkshakefactory_level_upgrade";
};

template <>
struct StationTraits<ChocolateFactoryData> : FactoryTraits<ChocolateFactoryData> {
    static constexpr int* kCap = &Constants::MaxLimit_ChocolateFactory;
    static constexpr auto kBaseCapacity = &UpgradableItem::chocolateFactory;
    static constexpr auto kBaseUpgradeCost = &UpgradableItem::upgradeCost_ChocolateFactory;
    static constexpr auto kBaseEntry = &UpgradableItem::entry_EarningChocolateFactory;
    static constexpr auto kBaseTime = &UpgradableItem::timeToStay_ChocolateFactory;
    static constexpr auto kStoredGoods = &CountData::milkQuantityAt_ChocolateFactory;
    static constexpr bool kTakesMilk = false;
    static constexpr NoFarmEffect kFarmEffect{};
    static constexpr std::string_view kAnalyticsEvent = "chocolatefactory_level_upgrade";
};

}  // namespace dalvony
