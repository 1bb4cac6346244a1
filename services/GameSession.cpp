#include "services/GameSession.h"

#include "platform/core/Log.h"
#include "platform/input/Runtime.h"
#include "platform/navigation/NavigationSystem.h"
#include "scene/AssetFiles.h"
#include "scene/SceneNames.h"
#include "scene/Scenes.h"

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
    engine.AddSystem<engine::NavigationSystem>();
}

engine::Clock MakeClock(const SessionOptions& options) {
    return options.frozenClockStart ? engine::Clock::Frozen(*options.frozenClockStart) : engine::Clock();
}

}  // namespace

engine::LocalDateTime DefaultFrozenClockStart() {
    return {2026, 1, 1, 8, 0, 0};
}

GameSession::GameSession(const SessionOptions& options)
    : clock_(MakeClock(options)),
      data_(options.dataRoot, &clock_),
      prefs_(data_.Root() / std::string(engine::PreferenceStore::kFileName).substr(1), &clock_),
      engine_(std::make_unique<engine::Engine>(options.seed)) {
    // The diagnostic log goes to the data folder too, so a player's report can include it; a log grown
    // past its bound starts over rather than filling the disk.
    const std::filesystem::path log = data_.Root() / std::string(kLogFile).substr(1);
    std::error_code ignored;
    if (std::filesystem::file_size(log, ignored) > kLogFileMaxBytes && !ignored)
        std::filesystem::remove(log, ignored);
    engine::Log::OpenFile(log);
    engine::Log::Info("assets from " + AssetsRoot());
    engine_->Services() = {&prefs_, &data_, &clock_};
    if (options.frozenClockStart) engine_->AddSystem<ClockFollowsFrames>(clock_);
    InstallGameSystems(*engine_);
    RegisterScenes(*engine_);
}

GameSession::~GameSession() {
    Quit();
    engine::Log::OpenFile({});
}

bool GameSession::InMainScene() {
    return engine_->HasScene() && engine_->CurrentScene().Name() == kMainScene;
}

bool GameSession::Boot(int maxFrames) {
    engine_->LoadScene(kLoadingScene);
    engine_->Step(1.0f / 60.0f);
    // The loading scene has no boot routine of its own yet: go on to the main scene.
    if (!InMainScene()) engine_->LoadScene(kMainScene);
    for (int i = 0; i < maxFrames && !InMainScene(); ++i) engine_->Step(1.0f / 60.0f);
    if (!InMainScene()) engine::Log::Error("the main scene did not load");
    return InMainScene();
}

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    engine_->Quit();
    engine_.reset();  // the scene's teardown runs the remaining save points
}

}  // namespace dalvony
