/*
 * Plays a whole game in a loop and turns it into a report. The constructor makes the folder and
 * boots the session, Run steps player and session together and fills timeline_, and the report and
 * the milestone table are written from that timeline afterwards. A failed start is kept as text in
 * problem_, and Run does nothing when it is set.
 */
#include "app/Simulation.h"

#include <cstdlib>
#include <fstream>
#include <ostream>

#include "app/TimelinePlot.h"
#include "economy/DataStructure.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Log.h"
#include "services/GameWiring.h"

namespace dalvony {
namespace {

// Turns frame numbers into seconds and minutes, so it has to agree with engine::kFixedStep.
constexpr std::uint64_t kFramesPerSecond = 60;
constexpr std::uint64_t kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kProgressSteps = 50;

// A folder of its own under the temporary folder; empty when none can be made.
std::filesystem::path NewFolder() {
    // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
    // writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "dalvony-simulate-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

void ShowProgress(std::ostream& out, std::uint64_t frame, std::uint64_t frames) {
    // `frames` must not be 0. Multiplying before dividing keeps the fraction: frame 108000 of
    // 216000 fills 25 of the 50 steps.
    const int done = int(frame * kProgressSteps / frames);
    out << "\r[" << std::string(std::size_t(done), '#')
        << std::string(std::size_t(kProgressSteps - done), '.') << "] "
        << GameTime(double(frame) / kFramesPerSecond) << " of " << GameTime(double(frames) / kFramesPerSecond)
        << (frame == frames ? "\n" : "") << std::flush;
}

}  // namespace

Simulation::Simulation(const SimulationOptions& options) : options_(options), player_(options.player) {
    data_ = NewFolder();
    // On this early return session_ stays null, so Session() must not be used unless Started() is
    // true.
    if (data_.empty()) {
        problem_ = "no temporary folder for the simulated game";
        return;
    }
    RegisterGameSetups();
    session_ = std::make_unique<GameSession>(SessionOptions{data_, options.seed, DefaultFrozenClockStart()});
    if (!session_->Boot()) problem_ = "the game did not start";
}

Simulation::~Simulation() {
    // The session goes first, so that the game is gone before its folder is deleted.
    session_.reset();
    std::error_code ignored;
    if (!data_.empty()) std::filesystem::remove_all(data_, ignored);
}

void Simulation::Run(std::ostream* progress) {
    if (!Started()) return;
    const std::uint64_t frames = engine::HeadlessLoop::FramesIn(options_.hours * 3600);
    // At least 1, since a run of fewer than 50 frames would otherwise make the modulo below divide
    // by zero.
    const std::uint64_t progressEvery = std::max<std::uint64_t>(1, frames / kProgressSteps);
    // The farm's first frame, as every run of the game has, so that the first row shows it started.
    session_->Step(engine::kFixedStep);
    Record(0);
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
        // The player acts before the step, so a row recorded after it includes what was done in
        // that frame.
        player_.Frame(*session_, frame);
        session_->Step(engine::kFixedStep);
        if (frame % kFramesPerSecond == 0) timeline_.Watch(*session_, double(frame) / kFramesPerSecond);
        if (frame % kFramesPerMinute == 0) Record(frame);
        if (progress && (frame % progressEvery == 0 || frame == frames))
            ShowProgress(*progress, frame, frames);
    }
}

// Row 0 sets the starting balance, so money held at the start is not counted as earned. Later rows
// hold earnings per second: a balance going from 1000 to 1300 with 300 spent gives (300 + 300) /
// 60 = 10.
void Simulation::Record(std::uint64_t frame) {
    const DataStructure* store = DataStructure::Instance();
    const double money = store ? store->gameCurrency.RealValue() : 0;
    const double spent = player_.Spent().RealValue();
    // What came in over the minute: the change of the balance with the player's spending put back.
    const double earned = frame == 0 ? 0 : (money - moneyAtLastRow_ + spent - spentAtLastRow_) / 60;
    moneyAtLastRow_ = money, spentAtLastRow_ = spent;
    timeline_.Add(Timeline::Sample(*session_, int(frame / kFramesPerMinute), earned));
}

bool Simulation::WriteReport(const std::filesystem::path& folder) const {
    // The code is not looked at: without the folder the files fail to open, and the check of the
    // streams finds that.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream csv(folder / "timeline.csv", std::ios::binary),
        svg(folder / "timeline.svg", std::ios::binary);
    timeline_.WriteCsv(csv);
    const std::string title = "Dalvony Farm, " + std::string(PlayerKindName(options_.player)) +
                              " player, seed " + std::to_string(options_.seed);
    WriteTimelinePlot(timeline_, title, svg);
    // Closing flushes what is still buffered, so a write that fails only then is seen by the
    // check.
    csv.close(), svg.close();
    if (csv && svg) return true;
    engine::Log::Error("cannot write the report into " + folder.string());
    return false;
}

int RunSimulation(const SimulationOptions& options, const std::filesystem::path& report, std::ostream& out,
                  std::ostream& progress) {
    Simulation simulation(options);
    if (!simulation.Started()) {
        engine::Log::Error("simulation: " + simulation.Problem());
        return 1;
    }
    simulation.Run(&progress);
    // The table is printed before the files are written, so it is there even when the report fails
    // and the exit code is 1.
    simulation.Result().WriteMilestoneTable(out);
    return simulation.WriteReport(report) ? 0 : 1;
}

}  // namespace dalvony
