#pragma once
// One run of the game: the engine with its platform services (data folder, preference store, clock),
// the runtime systems and the two scenes. The client, the headless runner and the game's tests all
// start the game through it, so they boot the very same way.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/services/ServiceKits.h"
#include "services/SaveKeeper.h"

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

    // `kits`: the remote configuration's source (none: the defaults apply) and whether consent rules
    // apply to the player (the executable decides that from the locale or its option).
    explicit GameSession(const SessionOptions& options, const engine::ServiceKitOptions& kits = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the loading scene; its boot then runs frame by frame (the client shows it so).
    void StartLoading();
    // Opens the loading scene and steps until the main scene runs or the player is asked something
    // (the consent prompt); at most `maxFrames` frames, not counting those that wait on a fetch (it
    // ends by its own time-out). True once the main scene runs.
    bool Boot(int maxFrames = 600);
    // The boot waits for the player's answer.
    bool WaitsForPlayer() { return kits_->consent.Active(); }
    void Step(float deltaTime) { engine_->Step(deltaTime); }
    // The application closes: quit notifications (the save points), then the scene goes.
    void Quit();

    engine::Engine& Engine() { return *engine_; }
    engine::Clock& Clock() { return clock_; }
    engine::DataFolder& Data() { return data_; }
    engine::PreferenceStore& Prefs() { return prefs_; }
    SaveKeeper& Keeper() { return keeper_; }
    engine::ServiceKits& Kits() { return *kits_; }
    bool InMainScene();

    // Why this run saves nothing (the preference store cannot be written, a save file cannot be read);
    // empty while it saves. The player is told (UnsavedRunNotice).
    const std::string& ProgressNotKept() const { return data_.SavesHeld(); }

private:
    // Opens the diagnostic log in the data folder, before anything that may report damage there.
    struct FolderLog {
        explicit FolderLog(const std::filesystem::path& root);
        ~FolderLog();
    };

    engine::Clock clock_;
    FolderLog log_;
    engine::DataFolder data_;
    engine::PreferenceStore prefs_;
    // Before anything reads the save: it may restore a backup.
    SaveKeeper keeper_;
    // Declared before the engine, so that they outlive it.
    std::unique_ptr<engine::ServiceKits> kits_;
    std::unique_ptr<engine::Engine> engine_;
    bool quit_ = false;
};

// A headless session's default clock start.
engine::LocalDateTime DefaultFrozenClockStart();

}  // namespace dalvony
