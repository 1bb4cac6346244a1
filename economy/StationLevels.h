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

template <class Record>
class StationLevels {
    using Traits = StationTraits<Record>;

public:
    // Buys one level. The caller has made sure that the player can afford currentLevelUpgradeCost.
    void LevelUpgrade();

    IdleCurrency GetCowCapacityValue() const requires(Traits::kShape == StationShape::CowStation) {
        return Capacity();
    }
    IdleCurrency GetPackingCapacity() const requires(Traits::kShape == StationShape::Factory) {
        return Capacity();
    }
    IdleCurrency GetCurrentEntryEarning() const { return Self().entryEarning; }
    int GetCurrentTimeToStay() const { return Self().*Traits::kTime; }
    IdleCurrency GetCurrentUpgradeCost() const { return Self().currentLevelUpgradeCost; }

    // The capacity the next level brings, and the gain over the current one.
    IdleCurrency GetNextValue() const { return Capacity() * valueIncBy; }
    IdleCurrency GetDifference() const { return GetNextValue() - Capacity(); }
    // The entry earning the next level adds, and the seconds it saves.
    IdleCurrency GetDifference_EntryEarning() const requires(Traits::kHasEntryAndTime);
    int GetDifference_Time() const requires(Traits::kHasEntryAndTime);

    // The station's values at `level`, from its base values, one growth step per level.
    IdleCurrency GetEntryValueOFLevel(int level) const requires(Traits::kHasEntryAndTime);
    IdleCurrency GetCapacityValueOFLevel(int level) const;
    int GetTimeValueOFLevel(int level) const requires(Traits::kHasEntryAndTime);

    // Factories: the packing capacity less what is stored there now, never below zero.
    IdleCurrency GetSpaceOfCapacity() const requires(Traits::kShape == StationShape::Factory);
    // Milk factories: whether the packing capacity is greater than the milk stored there now.
    bool CheckIfMilkRequire() const requires(Traits::kTakesMilk);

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
