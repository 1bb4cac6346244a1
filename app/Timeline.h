#pragma once
// What the economy simulator records: one row a game minute, the moments worth a marker (stations
// bought, player levels, the first million, billion and trillion), the CSV and the milestone table.

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "services/GameSession.h"

namespace dalvony {

// Breeding to chocolate, as UpgradeType numbers them.
inline constexpr std::size_t kTimelineStations = 11;

struct TimelineRow {
    int minute = 0;
    double money = 0, gems = 0;
    double earningsPerSecond = 0;  // over the minute before, all income counted and nothing spent
    int level = 1;
    std::array<int, kTimelineStations> stationLevels{};
    int unlocks = 0;
    int cows = 0;    // on the farm: calves and cows in every place of the chain
    int trucks = 0;  // on the road
};

struct Milestone {
    double seconds = 0;  // of game time
    enum class Kind { Unlock, Level, Money } kind = Kind::Unlock;
    std::string name;
};

class Timeline {
public:
    // The game as it is now; `earningsPerSecond` is measured by the caller.
    static TimelineRow Sample(GameSession& session, int minute, double earningsPerSecond);

    void Add(const TimelineRow& row) { rows_.push_back(row); }
    // Looks for new milestones at `seconds` of game time (every second is often enough).
    void Watch(GameSession& session, double seconds);

    const std::vector<TimelineRow>& Rows() const { return rows_; }
    const std::vector<Milestone>& Milestones() const { return milestones_; }

    void WriteCsv(std::ostream& out) const;
    // Each milestone's game time, in the order they came.
    void WriteMilestoneTable(std::ostream& out) const;

private:
    std::vector<TimelineRow> rows_;
    std::vector<Milestone> milestones_;
    std::uint32_t unlocked_ = 0;  // a bit per station bought
    int level_ = 1;
    int moneyMarks_ = 0;  // million, billion, trillion reached
};

// "1:02:03" for 3723 seconds.
std::string GameTime(double seconds);

}  // namespace dalvony
