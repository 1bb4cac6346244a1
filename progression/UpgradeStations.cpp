/*
 * Describes the upgrade stations as a constant table whose rows hold function pointers for
 * standing, figures, milestone values and level-up. Most rows are generated from a pointer to the
 * store's record, with StationTraits supplying what differs between record types; breeding has
 * hand-written readers because its cap and getters differ. A caller finds a row by type or walks
 * them all, then passes the store to the row's functions. Nothing is cached, so each call reflects
 * the store at that moment. MilestoneLevel supplies the level to hand to milestoneAt.
 */
#include "progression/UpgradeStations.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <type_traits>

#include "economy/Constants.h"
#include "economy/DataStructure.h"

namespace dalvony {
namespace {

// Deduces the record's type from the member pointer, so the traits can be chosen without naming
// the type. The declval expression is never evaluated, so no store is created.
template <auto Field>
using RecordOf = std::remove_cvref_t<decltype(std::declval<DataStructure&>().*Field)>;

// Every record but breeding: the level rule's getters, through the record's traits.
template <auto Field>
StationStanding LevelStanding(const DataStructure& store) {
    const auto& record = store.*Field;
    // The cap itself is never reached by buying: with a cap of 50 the last level is 49, and
    // AtLastLevel is already true there.
    return {record.currentLevel, *StationTraits<RecordOf<Field>>::kCap - 1, record.GetCurrentUpgradeCost()};
}

template <auto Field>
StationFigures LevelFigures(const DataStructure& store) {
    using Traits = StationTraits<RecordOf<Field>>;
    const auto& record = store.*Field;
    StationFigures f;
    // Assigns only the base part, so a page's level and price come from the same rule that
    // CanBuyUpgrade uses.
    static_cast<StationStanding&>(f) = LevelStanding<Field>(store);
    f.capacity = record.*Traits::kCapacity;
    f.capacityGain = record.GetDifference();
    // The branch is dropped at compile time for records without entry and time, so they need not
    // have these getters. Their fields keep the defaults.
    if constexpr (Traits::kHasEntryAndTime) {
        f.entryEarning = record.GetCurrentEntryEarning();
        f.entryEarningGain = record.GetDifference_EntryEarning();
        f.time = record.GetCurrentTimeToStay();
        f.timeGain = record.GetDifference_Time();
        f.baseTime = store.baseValue.*Traits::kBaseTime;
    }
    return f;
}

// Evaluates the record's rules at the level passed in, not at the station's current level.
template <auto Field>
UpgradeMilestone LevelMilestone(const DataStructure& store, int level) {
    const auto& record = store.*Field;
    UpgradeMilestone m;
    m.maxCapacity = record.GetCapacityValueOFLevel(level);
    if constexpr (StationTraits<RecordOf<Field>>::kHasEntryAndTime) {
        m.maxEntryEarning = record.GetEntryValueOFLevel(level);
        m.maxWaitTime = record.GetTimeValueOFLevel(level);
    }
    return m;
}

template <auto Field>
void LevelUp(DataStructure& store) {
    (store.*Field).LevelUpgrade();
}

// Breeding has no cap of its own; the panel keeps it below MaxLimit_Breeding.
StationStanding BreedingStanding(const DataStructure& store) {
    const BreedingData& record = store.BreedingInfo;
    return {record.currentLevel, Constants::MaxLimit_Breeding - 1, record.GetCurrentUpgradeCost()};
}

StationFigures BreedingFigures(const DataStructure& store) {
    const BreedingData& record = store.BreedingInfo;
    StationFigures f;
    static_cast<StationStanding&>(f) = BreedingStanding(store);
    f.entryEarning = record.GetCurrentEarningPerSecValue();
    f.entryEarningGain = record.GetDifference();
    return f;
}

UpgradeMilestone BreedingMilestone(const DataStructure& store, int level) {
    UpgradeMilestone m;
    m.maxEntryEarning = store.BreedingInfo.GetEarningPerKidValueOFLevel(level);
    return m;
}

// Takes all four functions from one Field, so a row cannot mix two records by mistake.
template <auto Field>
constexpr UpgradeStation Station(UpgradeType type, PageShape shape, bool offered = true) {
    return {
        type,           shape, offered, &LevelStanding<Field>, &LevelFigures<Field>, &LevelMilestone<Field>,
        &LevelUp<Field>};
}

using D = DataStructure;
using U = UpgradeType;
using P = PageShape;

// UpgradeStations hands the rows out in this order, while FindUpgradeStation compares types and
// does not depend on it. The table has static storage, so pointers and spans into it stay valid.
constexpr UpgradeStation kStations[] = {
    {U::Breeding, P::Breeding, true, &BreedingStanding, &BreedingFigures, &BreedingMilestone,
     &LevelUp<&D::BreedingInfo>},
    Station<&D::FeedingInfo>(U::Feeding, P::Station),
    Station<&D::MilkingInfo>(U::Milking, P::Station),
    Station<&D::MeatFactoryInfo>(U::MeatFactory, P::Station),
    Station<&D::MilkPackagingInfo>(U::MilkPackaging, P::Station),
    Station<&D::MilkContainerInfo>(U::MilkContainer, P::MilkContainer),
    Station<&D::LeatherFactoryInfo>(U::LeatherFactory, P::Station),
    Station<&D::CheeseFactoryInfo>(U::CheeseFactory, P::Station),
    Station<&D::MilkShakefactoryInfo>(U::MilkShakeFactory, P::Station),
    Station<&D::IceCreamFactoryInfo>(U::IceCreamFactory, P::Station, false),
    Station<&D::ChocolateFactoryInfo>(U::ChocolateFactory, P::Station, false),
};

}  // namespace

// Integer division drops the last digit before ten is added: 14 gives 1 * 10 + 10 = 20. A negative
// level counts as 0 and gives 10.
int MilestoneLevel(int level) {
    // A damaged save's level near the end of int keeps its own level rather than wrap.
    const long long next = (std::max(level, 0) / 10) * 10LL + 10;
    // For 2147483647 the sum is 2147483650, which fits in long long and is then cut back to the
    // int maximum.
    return int(std::min<long long>(next, std::numeric_limits<int>::max()));
}

std::span<const UpgradeStation> UpgradeStations() {
    return kStations;
}

// A row being found does not mean its levels are sold; a caller must also look at offered, as
// CanBuyUpgrade does.
const UpgradeStation* FindUpgradeStation(UpgradeType type) {
    const auto* found = std::find_if(std::begin(kStations), std::end(kStations),
                                     [type](const UpgradeStation& s) { return s.type == type; });
    return found == std::end(kStations) ? nullptr : found;
}

}  // namespace dalvony
