/*
 * Reads the running game through its singletons and turns it into two records: numbered rows and
 * one-time milestones, which are then printed as CSV and as a table. Sample only reads and returns
 * a row, which reaches the CSV once it is passed to Add. Watch compares the game with what it has
 * already reported, so it has to be called repeatedly on the same object. When a singleton does
 * not exist, its part of a row keeps the defaults and its milestones wait.
 */
#include "app/Timeline.h"

#include <cstdio>
#include <limits>
#include <ostream>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "farm/CharacterType.h"
#include "logistics/ExportTruckHandler.h"
#include "presentation/TopHUD.h"
#include "progression/UpgradeStations.h"

namespace dalvony {
namespace {

using H = CharacterHandler;

// Only the exact value 1 counts as bought; 0 or any other number does not.
bool Bought(const StoredInt& flag) {
    return flag.Get() == 1;
}

// Indexed by the station type's number, like TimelineRow::stationLevels. WriteCsv matches header
// and value by position alone, so a changed order would mislabel columns.
constexpr const char* kStationNames[kTimelineStations] = {
    "breeding",          "feeding",           "milking",          "meat_factory",
    "milk_packaging",    "milk_container",    "leather_factory",  "cheese_factory",
    "milkshake_factory", "ice_cream_factory", "chocolate_factory"};

struct Lockable {
    StoredInt H::*flag;
    const char* name;
};
// An entry's position is its bit in Timeline::unlocked_, a 32-bit mask, so the table can hold at
// most 32 entries.
constexpr Lockable kLockables[] = {
    {&H::IsMilkingUnlock, "milking"},
    {&H::IsMeatFactoryUnlock, "meat factory"},
    {&H::IsMilkPackagingUnlock, "milk packaging"},
    {&H::IsLeatherFactoryUnlock, "leather factory"},
    {&H::IsCheeseFactoryUnlock, "cheese factory"},
    {&H::IsIceCreamFactoryUnlock, "ice cream factory"},
    {&H::IsMilkShakeFactoryUnlock, "milkshake factory"},
    {&H::IsChocolateFactoryUnlock, "chocolate factory"},
};

struct MoneyMark {
    double amount;
    const char* name;
};
// Amounts must ascend: Watch stops at the first mark not yet reached.
constexpr MoneyMark kMoneyMarks[] = {
    {1e6, "first million"}, {1e9, "first billion"}, {1e12, "first trillion"}};

// A missing key and a stored level below 1 both give level 1, the value Timeline::level_ starts
// from.
int PlayerLevel(GameSession& session) {
    constexpr int kNever = std::numeric_limits<int>::min();
    const int level = session.Prefs().GetInt(TopHUD::kLevelKey, kNever);
    return level == kNever || level < 1 ? 1 : level;
}

// Relies on the enumerators from Calf to CowAtMeatFactory being consecutive and all cows.
bool IsCow(CharacterType type) {
    return int(type) >= int(CharacterType::Calf) && int(type) <= int(CharacterType::CowAtMeatFactory);
}

// Keeps six significant digits, so 1234567 is written as 1.23457e+06.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

// Fractions of a second are cut off and hours do not wrap at 24: 90061.9 gives "25:01:01".
std::string GameTime(double seconds) {
    const long long whole = (long long)(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

TimelineRow Timeline::Sample(GameSession& session, int minute, double earningsPerSecond) {
    TimelineRow row;
    row.minute = minute;
    row.earningsPerSecond = earningsPerSecond;
    row.level = PlayerLevel(session);
    if (DataStructure* store = DataStructure::Instance()) {
        row.money = store->gameCurrency.RealValue();
        row.gems = store->gems.RealValue();
        // The bound check keeps a type numbered past the columns from writing outside the array.
        for (const UpgradeStation& station : UpgradeStations())
            if (std::size_t(station.type) < kTimelineStations)
                row.stationLevels[std::size_t(station.type)] = station.standing(*store).currentLevel;
    }
    if (CharacterHandler* farm = CharacterHandler::Instance()) {
        for (const Lockable& station : kLockables) row.unlocks += Bought(farm->*station.flag);
        for (const auto& record : farm->walkingCharacterData.walkingCharacterList)
            if (record && IsCow(record->characterType)) ++row.cows;
    }
    if (ExportTruckHandler* fleet = ExportTruckHandler::Instance())
        row.trucks = int(fleet->allTruckInfo.truckList.size());
    return row;
}

void Timeline::Watch(GameSession& session, double seconds) {
    if (CharacterHandler* farm = CharacterHandler::Instance())
        for (std::size_t i = 0; i < std::size(kLockables); ++i) {
            const std::uint32_t bit = 1u << i;
            // A station already in the mask is skipped, so its purchase is reported once even if
            // the flag changes later.
            if ((unlocked_ & bit) || !Bought(farm->*kLockables[i].flag)) continue;
            unlocked_ |= bit;
            milestones_.push_back(
                {seconds, Milestone::Kind::Unlock, std::string(kLockables[i].name) + " bought"});
        }
    // Each level passed gets its own milestone: a jump from 1 to 4 adds levels 2, 3 and 4 at the
    // same time. A lower level adds nothing.
    for (const int level = PlayerLevel(session); level_ < level;)
        milestones_.push_back({seconds, Milestone::Kind::Level, "level " + std::to_string(++level_)});
    // A loop, because money can pass several marks between calls: going from 500 thousand to 2
    // billion adds the million and the billion together. Spending afterwards does not bring a mark
    // back.
    if (DataStructure* store = DataStructure::Instance())
        while (moneyMarks_ < int(std::size(kMoneyMarks)) &&
               store->gameCurrency.RealValue() >= kMoneyMarks[moneyMarks_].amount)
            milestones_.push_back({seconds, Milestone::Kind::Money, kMoneyMarks[moneyMarks_++].name});
}

// The values below must follow the order of this header, with the station columns between
// player_level and unlocks.
void Timeline::WriteCsv(std::ostream& out) const {
    out << "minute,money,gems,earnings_per_second,player_level";
    for (const char* station : kStationNames) out << ',' << station << "_level";
    out << ",unlocks,cows,trucks_on_road\n";
    for (const TimelineRow& row : rows_) {
        out << row.minute << ',' << Number(row.money) << ',' << Number(row.gems) << ','
            << Number(row.earningsPerSecond) << ',' << row.level;
        for (int level : row.stationLevels) out << ',' << level;
        out << ',' << row.unlocks << ',' << row.cows << ',' << row.trucks << '\n';
    }
}

void Timeline::WriteMilestoneTable(std::ostream& out) const {
    out << "game time  milestone\n";
    for (const Milestone& m : milestones_) {
        char line[96];
        // Nine characters is the width of "game time", so the times line up right under that
        // heading.
        std::snprintf(line, sizeof line, "%9s  %s\n", GameTime(m.seconds).c_str(), m.name.c_str());
        out << line;
    }
    if (milestones_.empty()) out << "        -  none\n";
}

}  // namespace dalvony
