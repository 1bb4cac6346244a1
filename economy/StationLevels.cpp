// The level rule of the station records: the level-up and the level functions.

#include "economy/StationLevels.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include "economy/DataStructure.h"
#include "economy/StationData.h"
#include "farm/CharacterHandler.h"
#include "platform/core/Log.h"
#include "services/CorvaneKitAnalytics.h"

namespace dalvony {
namespace {

// The entry earning grows by 1.2 per level (single precision, like the other factors).
constexpr float kEntryEarningIncBy = 1.2f;

// The data store the records belong to; a level-up outside a scene with one is refused.
DataStructure* Store(std::string_view event) {
    // The event name serves only the error text; callers must stop on the null result before
    // changing their record.
    DataStructure* store = DataStructure::Instance();
    if (!store)
        engine::Log::Error("level-up (" + std::string(event) + ") without a DataStructure in the scene");
    return store;
}

const UpgradableItem& BaseValues() {
    // Returned by reference when there is no store, so it has to outlive the call; the level
    // functions then grow default values.
    static const UpgradableItem none;
    const DataStructure* store = DataStructure::Instance();
    return store ? store->baseValue : none;
}

// `base` multiplied by `factor` `times` times, one step at a time (none for times <= 0).
IdleCurrency Grown(IdleCurrency base, int times, const IdleCurrency& factor) {
    for (int i = 0; i < times; ++i) base = base * factor;
    return base;
}

// The level after `level`, not past the end of int.
int NextLevel(int level) {
    // Adding one to the largest int would be undefined behaviour, so the level stays there
    // instead.
    return level < std::numeric_limits<int>::max() ? level + 1 : level;
}

// The analytics event of a level-up, with the new level.
void Reported(std::string_view event, int level) {
    CorvaneKitAnalytics::LogCustomEvent(event, "currentlevel", std::to_string(level));
}

template <class Record>
void ApplyFarmEffect(int level) {
    // The effect is a compile-time constant, so each station compiles just one branch: no call at
    // all, a call with the new level, or a call without arguments. remove_cv is needed because
    // constexpr makes the type const, which would never match NoFarmEffect.
    constexpr auto effect = StationTraits<Record>::kFarmEffect;
    if constexpr (!std::is_same_v<std::remove_cv_t<decltype(effect)>, NoFarmEffect>) {
        CharacterHandler* farm = CharacterHandler::Instance();
        if (!farm) return;
        if constexpr (std::is_invocable_v<decltype(effect), CharacterHandler&, int>)
            (farm->*effect)(level);
        else
            (farm->*effect)();
    }
}

template <class Record>
int StoredGoods() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    // Without a farm in the scene nothing counts as stored, so the whole capacity appears free.
    return farm ? farm->countData.*StationTraits<Record>::kStoredGoods : 0;
}

}  // namespace

// ---- the ten stations ----

template <class Record>
void StationLevels<Record>::LevelUpgrade() {
    DataStructure* store = Store(Traits::kAnalyticsEvent);
    if (!store) return;
    Record& record = Self();
    // Must come before UpdateValueAndUpgradeCost, which raises the price: a level offered at 500
    // is charged at 500, and the one after costs 625.
    store->UpdateGameCurrency(record.currentLevelUpgradeCost, true);
    record.currentLevel = NextLevel(record.currentLevel);
    // The highest level is one below the cap: with a cap of 10, level 9 goes to 10 and is set back
    // to 9.
    if (record.currentLevel >= *Traits::kCap) record.currentLevel = *Traits::kCap - 1;
    UpdateValueAndUpgradeCost();
    // Saved only now, so that the file holds the new level together with its values and next
    // price. The farm and the analytics event follow and get the level after the cap was applied.
    store->SaveLevelData();
    ApplyFarmEffect<Record>(record.currentLevel);
    Reported(Traits::kAnalyticsEvent, record.currentLevel);
}

template <class Record>
void StationLevels<Record>::UpdateValueAndUpgradeCost() {
    // Grows the record's present values by one step instead of recomputing them from the base
    // values, so it must run exactly once per level bought.
    Record& record = Self();
    record.*Traits::kCapacity = Capacity() * valueIncBy;
    record.currentLevelUpgradeCost = record.currentLevelUpgradeCost * upgradeCostIncBy;
    // The milk container's entry earning and time grow too, though nothing reads them.
    record.entryEarning = record.entryEarning * kEntryEarningIncBy;
    record.*Traits::kTime = record.*Traits::kTime - Traits::kTimeStep;
}

template <class Record>
IdleCurrency StationLevels<Record>::GetDifference_EntryEarning() const requires(Traits::kHasEntryAndTime) {
    // Sets the next level, computed from the base values, against the earning held in the record.
    // With a base of 10 at level 2 that is 17.28 - 14.4 = 2.88.
    return GetEntryValueOFLevel(NextLevel(Self().currentLevel)) - Self().entryEarning;
}

template <class Record>
int StationLevels<Record>::GetDifference_Time() const requires(Traits::kHasEntryAndTime) {
    // Current minus next, since time shrinks with the level: with a base of 30 and a step of 2,
    // level 3 gives 24 - 22 = 2.
    return GetCurrentTimeToStay() - GetTimeValueOFLevel(NextLevel(Self().currentLevel));
}

template <class Record>
IdleCurrency StationLevels<Record>::GetEntryValueOFLevel(int level) const requires(Traits::kHasEntryAndTime) {
    return Grown(BaseValues().*Traits::kBaseEntry, level, IdleCurrency(kEntryEarningIncBy));
}

template <class Record>
IdleCurrency StationLevels<Record>::GetCapacityValueOFLevel(int level) const {
    return Grown(BaseValues().*Traits::kBaseCapacity, level, IdleCurrency(valueIncBy));
}

template <class Record>
int StationLevels<Record>::GetTimeValueOFLevel(int level) const requires(Traits::kHasEntryAndTime) {
    // Computed in long long because step times level can exceed int for very high levels. Negative
    // levels count as level 0, matching Grown, which leaves the base unchanged for them.
    const long long time =
        (long long)(BaseValues().*Traits::kBaseTime) - (long long)Traits::kTimeStep * std::max(level, 0);
    return int(std::max<long long>(time, std::numeric_limits<int>::min()));
}

template <class Record>
IdleCurrency StationLevels<Record>::GetSpaceOfCapacity() const
    requires(Traits::kShape == StationShape::Factory) {
    return Capacity() - IdleCurrency(StoredGoods<Record>());
}

template <class Record>
bool StationLevels<Record>::CheckIfMilkRequire() const requires(Traits::kTakesMilk) {
    // A full store needs no milk: with a capacity of 50, 49 stored gives true and 50 gives false.
    return Capacity() > IdleCurrency(StoredGoods<Record>());
}

// The member bodies exist only in this source file, so every station record needs an instantiation
// here, after the definitions, or its callers fail to link. Members whose requires clause a
// station does not meet are left out of its instantiation.
template class StationLevels<FeedingData>;
template class StationLevels<MilkingData>;
template class StationLevels<MilkContainerData>;
template class StationLevels<MeatFactoryData>;
template class StationLevels<MilkPackagingFactoryData>;
template class StationLevels<LeatherFactoryData>;
template class StationLevels<CheeseFactoryData>;
template class StationLevels<IceCreamFactoryData>;
template class StationLevels<MilkShakeFactoryData>;
template class StationLevels<ChocolateFactoryData>;

// ---- breeding ----

void BreedingData::LevelUpgrade() {
    constexpr std::string_view event = "breeding_level_upgrade";
    DataStructure* store = Store(event);
    if (!store) return;
    // As with the other stations, the price is taken before it grows. There is no cap or farm
    // effect here, so the level just counts up.
    store->UpdateGameCurrency(earningPerSecUpgradeCost, true);
    currentLevel = NextLevel(currentLevel);
    UpdateValueAndUpgradeCost();
    store->SaveLevelData();
    Reported(event, currentLevel);
}

void BreedingData::UpdateValueAndUpgradeCost() {
    // Starts from the stored earning, whereas GetEarningPerKidValueOFLevel starts from the base
    // value and applies the same factor once per level.
    earningPerSecValue = earningPerSecValue * valueIncBy;
    earningPerSecUpgradeCost = earningPerSecUpgradeCost * upgradeCostIncBy;
}

IdleCurrency BreedingData::GetEarningPerKidValueOFLevel(int level) const {
    return Grown(BaseValues().breeding, level, IdleCurrency(valueIncBy));
}

}  // namespace dalvony
