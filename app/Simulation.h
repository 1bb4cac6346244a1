#pragma once
// The economy simulator: a new game, headless at the fixed step as fast as the machine goes, played by
// a simulated player for a number of game hours, recorded a row a game minute. The game's own data
// folder is a temporary one, removed at the end: every run starts a new game.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/SimulatedPlayer.h"
#include "app/Timeline.h"
#include "services/GameSession.h"

namespace dalvony {

struct SimulationOptions {
    double hours = 1;
    PlayerKind player = PlayerKind::Casual;
    std::uint64_t seed = 1;
};

class Simulation {
public:
    static constexpr double kMostHours = 1000;

    explicit Simulation(const SimulationOptions& options);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // False (with `problem` set) when the game did not start.
    bool Started() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // Plays the hours; a progress bar goes to `progress` when given.
    void Run(std::ostream* progress = nullptr);
    const Timeline& Result() const { return timeline_; }
    GameSession& Session() { return *session_; }
    const std::filesystem::path& DataFolder() const { return data_; }

    // timeline.csv and timeline.svg into `folder` (created if missing); false (logged) when they
    // cannot be written.
    bool WriteReport(const std::filesystem::path& folder) const;

private:
    void Record(std::uint64_t frame);

    SimulationOptions options_;
    std::filesystem::path data_;
    std::unique_ptr<GameSession> session_;
    SimulatedPlayer player_;
    Timeline timeline_;
    std::string problem_;
    double moneyAtLastRow_ = 0, spentAtLastRow_ = 0;
};

// `dalvony --simulate`: runs, writes the report and prints the milestone table to `out`; the exit code.
int RunSimulation(const SimulationOptions& options, const std::filesystem::path& report, std::ostream& out,
                  std::ostream& progress);

}  // namespace dalvony
