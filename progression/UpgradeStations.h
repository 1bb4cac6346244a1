#pragma once
// The stations of the upgrade panel as the panel reads them: what a page shows (level, values, gains,
// price) and the values at a milestone level, always taken from the data store's records and their
// level rules at the time of asking, so that the panel keeps no copy that could drift.

#include <span>

#include "economy/IdleCurrency.h"
#include "presentation/UpgradeType.h"

namespace dalvony {

class DataStructure;

// Where a station stands: its level, its last level and the price of the next one.
struct StationStanding {
    int currentLevel = 0;
    int lastLevel = 0;  // the cap − 1: no purchase from here on
    IdleCurrency price;

    bool AtLastLevel() const { return currentLevel >= lastLevel; }
};

// What a station's page shows. Breeding fills the entry row with its earning per calf per second; the
// milk container fills the capacity row only.
struct StationFigures : StationStanding {
    IdleCurrency entryEarning, entryEarningGain;
    IdleCurrency capacity, capacityGain;
    int time = 0, timeGain = 0;
    int baseTime = 0;  // the station's level-0 time, where the time bar starts
};

// A station's values at its next milestone level, which scale the page's progress bars.
struct UpgradeMilestone {
    IdleCurrency maxEntryEarning;  // breeding: the earning per calf
    IdleCurrency maxCapacity;
    int maxWaitTime = 0;
};

// How a page lays out its values.
enum class PageShape { Breeding, MilkContainer, Station };

struct UpgradeStation {
    UpgradeType type;
    PageShape shape;
    // The panel sells this station's levels (ice cream and chocolate have records, but no sale).
    bool offered;
    StationStanding (*standing)(const DataStructure& store);
    StationFigures (*figures)(const DataStructure& store);
    UpgradeMilestone (*milestoneAt)(const DataStructure& store, int level);
    // The record's own level-up: takes the price, raises the level, saves, drops the building part.
    void (*levelUpgrade)(DataStructure& store);
};

// The milestone above `level`: the next multiple of ten (0…9 → 10, 10 → 20).
int MilestoneLevel(int level);

// Breeding to chocolate (UpgradeType 0 to 10), in that order; the supermarket has no record.
std::span<const UpgradeStation> UpgradeStations();
// The station of `type`, or null (the supermarket, or a value out of range).
const UpgradeStation* FindUpgradeStation(UpgradeType type);

}  // namespace dalvony
