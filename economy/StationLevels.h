#pragma once
// The level rule of the ten station records from feeding to the chocolate factory: what one level-up
// buys, and a station's values at any level (the upgrade panel's previews). What differs between the
// stations (field names, time step, cap, base values, farm effect, analytics event) is told by each
// record's StationTraits, next to the record in economy/StationData.h.

#include "economy/IdleCurrency.h"

namespace dalvony {

template <class Record>
struct StationTraits;

enum class StationShape { CowStation, Factory };

// The members' constraints read the traits through functions: a record derives from StationLevels
// before its traits are complete, and some compilers form the constraints as the base is made.
template <class Record>
constexpr bool HasShape(StationShape shape) {
    return StationTraits<Record>::kShape == shape;
}
template <class Record>
constexpr bool HasEntryAndTime() {
    return StationTraits<Record>::kHasEntryAndTime;
}
template <class Record>
constexpr bool TakesMilk() {
    return StationTraits<Record>::kTakesMilk;
}

template <class Record>
class StationLevels {
    using Traits = StationTraits<Record>;

public:
    // Buys one level. The caller has made sure that the player can afford currentLevelUpgradeCost.
    void LevelUpgrade();

    IdleCurrency GetCowCapacityValue() const requires(HasShape<Record>(StationShape::CowStation)) {
        return Capacity();
    }
    IdleCurrency GetPackingCapacity() const requires(HasShape<Record>(StationShape::Factory)) {
        return Capacity();
    }
    IdleCurrency GetCurrentEntryEarning() const { return Self().entryEarning; }
    int GetCurrentTimeToStay() const { return Self().*Traits::kTime; }
    IdleCurrency GetCurrentUpgradeCost() const { return Self().currentLevelUpgradeCost; }

    // The capacity the next level brings, and the gain over the current one.
    IdleCurrency GetNextValue() const { return Capacity() * valueIncBy; }
    IdleCurrency GetDifference() const { return GetNextValue() - Capacity(); }
    // The entry earning the next level adds, and the seconds it saves.
    IdleCurrency GetDifference_EntryEarning() const requires(HasEntryAndTime<Record>());
    int GetDifference_Time() const requires(HasEntryAndTime<Record>());

    // The station's values at `level`, from its base values, one growth step per level.
    IdleCurrency GetEntryValueOFLevel(int level) const requires(HasEntryAndTime<Record>());
    IdleCurrency GetCapacityValueOFLevel(int level) const;
    int GetTimeValueOFLevel(int level) const requires(HasEntryAndTime<Record>());

    // Factories: the packing capacity less what is stored there now, never below zero.
    IdleCurrency GetSpaceOfCapacity() const requires(HasShape<Record>(StationShape::Factory));
    // Milk factories: whether the packing capacity is greater than the milk stored there now.
    bool CheckIfMilkRequire() const requires(TakesMilk<Record>());

private:
    void UpdateValueAndUpgradeCost();

    const Record& Self() const { return static_cast<const Record&>(*this); }
    Record& Self() { return static_cast<Record&>(*this); }
    const IdleCurrency& Capacity() const { return Self().*Traits::kCapacity; }

    // Growth factors, single precision as the game has always used them; never saved.
    float valueIncBy = 1.1f;
    float upgradeCostIncBy = 1.25f;
};

}  // namespace dalvony
