#pragma once
// One run of the game: the engine with its platform services (data folder, preference store, clock),
// the runtime systems and the two scenes. The client, the headless runner and the game's tests all
// start the game through it, so they boot the very same way.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/PreferenceStore.h"

namespace dalvony {

struct SessionOptions {
    std::filesystem::path dataRoot;
    std::uint64_t seed = 1;
    // Where a frozen clock starts. Headless runs freeze the clock (it then moves with game time and
    // by hand only), so that the same script gives the same files; the client reads the real clock.
    std::optional<engine::LocalDateTime> frozenClockStart;
};

class GameSession {
public:
    // The diagnostic log's copy in the data folder (appended to across runs).
    static constexpr std::string_view kLogFile = "/dalvony.log";
    static constexpr std::uintmax_t kLogFileMaxBytes = 4u << 20;

    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the loading scene and steps until the main scene runs (at most `maxFrames` frames).
    bool Boot(int maxFrames = 600);
    void Step(float deltaTime) { engine_->Step(deltaTime); }
    // The application closes: quit notifications (the save points), then the scene goes.
    void Quit();

    engine::Engine& Engine() { return *engine_; }
    engine::Clock& Clock() { return clock_; }
    engine::DataFolder& Data() { return data_; }
    engine::PreferenceStore& Prefs() { return prefs_; }
    bool InMainScene();

private:
    engine::Clock clock_;
    engine::DataFolder data_;
    engine::PreferenceStore prefs_;
    std::unique_ptr<engine::Engine> engine_;
    bool quit_ = false;
};

// A headless session's default clock start.
engine::LocalDateTime DefaultFrozenClockStart();

}  // namespace dalvony
