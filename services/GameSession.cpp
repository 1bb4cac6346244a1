#include "services/GameSession.h"

#include "platform/ads/LocalAdKit.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/runtime/Runtime.h"
#include "scene/AssetFiles.h"
#include "scene/LoadingScene.h"
#include "scene/SceneNames.h"
#include "scene/Scenes.h"
#include "services/SaveTransfer.h"
#include "services/UnsavedRunNotice.h"
#include "services/WireAds.h"
#include "services/WireBoot.h"

namespace dalvony {
namespace {

// A frozen clock moves with the game's real (unscaled) time, as a device clock would.
class ClockFollowsFrames : public engine::EngineSystem {
public:
    explicit ClockFollowsFrames(engine::Clock& clock) : clock_(clock) {}
    void EarlyUpdate(const engine::FrameTime& time) override {
        clock_.Advance(double(time.unscaledDeltaTime));
    }

private:
    engine::Clock& clock_;
};

void InstallGameSystems(engine::Engine& engine) {
    engine::InstallRuntimeSystems(engine);
    engine::RegisterClipLengths(engine::RuntimeSystem<engine::AudioSystem>(engine));
    engine.AddSystem<engine::NavigationSystem>();
    engine.AddSystem<engine::LocalAdKit>().Configure(LoadAdKitSettings());
}

engine::Clock MakeClock(const SessionOptions& options) {
    return options.frozenClockStart ? engine::Clock::Frozen(*options.frozenClockStart) : engine::Clock();
}

}  // namespace

engine::LocalDateTime DefaultFrozenClockStart() {
    return {2026, 1, 1, 8, 0, 0};
}

GameSession::FolderLog::FolderLog(const std::filesystem::path& root) {
    // The diagnostic log goes to the data folder too, so a player's report can include it; a log grown
    // past its bound starts over rather than filling the disk.
    const std::filesystem::path log = root / std::string(kLogFile).substr(1);
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    if (std::filesystem::file_size(log, ignored) > kLogFileMaxBytes && !ignored)
        std::filesystem::remove(log, ignored);
    engine::Log::OpenFile(log);
}

GameSession::FolderLog::~FolderLog() {
    engine::Log::OpenFile({});
}

GameSession::GameSession(const SessionOptions& options, const engine::ServiceKitOptions& kits)
    : clock_(MakeClock(options)),
      log_(options.dataRoot),
      data_(options.dataRoot, &clock_),
      prefs_(data_.Root() / std::string(engine::PreferenceStore::kFileName).substr(1), &clock_),
      keeper_(data_, prefs_, clock_),
      kits_(std::make_unique<engine::ServiceKits>(kits, prefs_, data_.Root(), clock_)),
      engine_(std::make_unique<engine::Engine>(options.seed)) {
    engine::Log::Info("assets from " + AssetsRoot());
    // A store that cannot keep this run's changes: the save files must not take them either, or the
    // files would be out of step with the store's next start.
    prefs_.OnMovedToMemory([this](const std::string& why) {
        data_.HoldSaves("the preference store cannot be written: " + why);
    });
    engine_->Services() = {&prefs_, &data_, &clock_, kits_.get()};
    engine_->AddSystem<engine::ServiceKitsSystem>(*kits_);
    if (options.frozenClockStart) engine_->AddSystem<ClockFollowsFrames>(clock_);
    engine_->AddSystem<UnsavedRunNotice>(*engine_, data_);
    engine_->AddSystem<SaveTransfer>(*engine_, keeper_);
    // The pause is a save point: its files are written first, then kept as a backup.
    engine_->AddPauseListener([this](bool paused) {
        if (paused) keeper_.KeepBackup();
    });
    InstallGameSystems(*engine_);
    RegisterScenes(*engine_);
    // Every run boots through the loading scene the same way, whatever the main scene is made of.
    AddLoadingSceneSetup("boot", WireBoot);
}

GameSession::~GameSession() {
    Quit();
}

bool GameSession::InMainScene() {
    return engine_->HasScene() && engine_->CurrentScene().Name() == kMainScene;
}

void GameSession::StartLoading() {
    engine_->LoadScene(kLoadingScene);
}

bool GameSession::Boot(int maxFrames) {
    StartLoading();
    for (int frames = 0; frames < maxFrames && !InMainScene() && !WaitsForPlayer();) {
        // A fetch in flight ends by its time-out: frames go at about the game's pace meanwhile, so the
        // boot neither spins nor moves game time on faster than real time.
        if (kits_->remoteConfig.FetchInFlight())
            kits_->remoteConfig.WaitForFetch(double(engine::kFixedStep));
        else
            ++frames;
        engine_->Step(engine::kFixedStep);
    }
    if (!InMainScene() && !WaitsForPlayer()) engine::Log::Error("the main scene did not load");
    return InMainScene();
}

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    engine_->Quit();
    engine_.reset();  // the scene's teardown runs the remaining save points
    keeper_.KeepBackup();
}

}  // namespace dalvony
