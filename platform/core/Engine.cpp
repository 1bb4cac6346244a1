/*
 * Runs the game one frame at a time and swaps scenes between frames. Step moves the clock, takes
 * the systems and the scene through their passes in a fixed order, and only then carries out a
 * waiting load. LoadScene and LoadSceneAsync each cancel the other's waiting request, and both end
 * in DoBuildScene, which removes the old scene before building the new one.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <stdexcept>

#include "platform/core/Log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

std::size_t detail::NextSystemTypeIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

namespace {
// Unique across engines, so a cache keyed on it never confuses two scenes.
std::atomic<std::uint64_t> g_sceneGeneration{0};
}  // namespace

// Engines nest like a stack: the destructor makes previous_ current again, so they must be
// destroyed in reverse order of construction.
Engine::Engine(std::uint64_t seed) : random_(seed), cosmetic_(seed ^ 0xC0FFEEull) {
    previous_ = current_;
    current_ = this;
}

Engine::~Engine() {
    if (scene_) {
        for (auto& s : systems_) s->OnSceneUnloading(*scene_);
        scene_->Unload();
        scene_.reset();
    }
    // Done while current_ still points here, so a system's destructor can reach this engine.
    systems_.clear();
    current_ = previous_;
}

Engine& Engine::Current() {
    assert(current_ && "no engine is running");
    return *current_;
}

bool Engine::HasCurrent() {
    return current_ != nullptr;
}

float SceneLoad::Progress() const {
    if (done_) return 1.0f;
    if (stepsDone_ >= std::max<std::size_t>(stepCount_, 1)) return kHeldProgress;  // exactly, for comparisons
    return kHeldProgress * float(stepsDone_) / float(stepCount_);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder, ScenePreparation preparation) {
    builders_[name] = {std::move(builder), std::move(preparation)};
}

bool Engine::HasScene(const std::string& name) const {
    return builders_.count(name) > 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    // Only AdvanceAsyncLoad marks a load as done, so a handle the caller still holds to the
    // dropped one stays unfinished.
    asyncLoad_.reset();
    // Inside a frame the switch has to wait, because Step holds a reference to the scene through
    // all its passes. A later request in the same frame replaces the name.
    if (stepping_)
        pendingScene_ = name;
    else
        DoLoadScene(name);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return nullptr;
    }
    pendingScene_.clear();
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->scene_ = name;
    asyncLoad_->stepCount_ = builders_.at(name).preparation.size();
    return asyncLoad_;
}

// Does at most one thing per frame. With two steps and activation allowed, the first two calls run
// one step each and the third builds the scene.
void Engine::AdvanceAsyncLoad() {
    if (!asyncLoad_) return;
    SceneLoad& load = *asyncLoad_;
    const ScenePreparation& preparation = builders_.at(load.scene_).preparation;
    if (load.stepsDone_ < preparation.size()) {
        preparation[load.stepsDone_]();
        ++load.stepsDone_;
        return;
    }
    if (load.stepCount_ == 0 && load.stepsDone_ == 0) {
        load.stepsDone_ = 1;  // nothing to prepare: ready after one frame
        return;
    }
    if (!load.allowSceneActivation) return;
    // Taken out before the build, so a load that the builder itself starts is not lost and this
    // one cannot be built twice.
    std::shared_ptr<SceneLoad> finished = std::move(asyncLoad_);
    finished->done_ = true;
    // The preparation already ran: build without running it again.
    DoBuildScene(finished->scene_);
}

void Engine::DoLoadScene(const std::string& name) {
    for (const auto& step : builders_.at(name).preparation) step();
    DoBuildScene(name);
}

void Engine::DoBuildScene(const std::string& name) {
    if (scene_) {
        for (auto& s : systems_) s->OnSceneUnloading(*scene_);
        scene_->Unload();
        scene_.reset();
    }
    // Changed before the builder runs, so what the builder caches already carries the new number.
    sceneGeneration_ = ++g_sceneGeneration;
    scene_ = std::make_unique<Scene>(name);
    scene_->BeginBuild();
    builders_.at(name).build(*scene_);
    for (auto& s : systems_) s->OnSceneLoaded(*scene_);
    scene_->EndBuild();
}

Scene& Engine::CurrentScene() {
    if (!scene_) {
        // Code that runs before any scene (tests, tools) gets an empty one.
        sceneGeneration_ = ++g_sceneGeneration;
        scene_ = std::make_unique<Scene>("Empty");
    }
    return *scene_;
}

void Engine::Step(float deltaTime) {
    stepping_ = true;
    deltaTime = std::max(0.0f, deltaTime);
    time_.unscaledDeltaTime = deltaTime;
    // With 0.02 passed in and a timeScale of 0.5, game time moves by 0.01 and unscaled time by
    // 0.02.
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.time += double(time_.deltaTime);
    time_.unscaledTime += double(deltaTime);
    time_.realtimeSinceStartup = time_.unscaledTime;
    ++time_.frameCount;

    Scene& scene = CurrentScene();
    ForEachSystem([this](EngineSystem& s) { s.EarlyUpdate(time_); });
    scene.Timers().Run(time_.time);
    scene.RunStarts();
    scene.RunUpdates();
    ForEachSystem([this](EngineSystem& s) { s.Update(time_); });
    scene.Routines().Run(time_.time, time_.unscaledTime, time_.frameCount);
    scene.Tweens().Run(time_.deltaTime, time_.unscaledDeltaTime);
    scene.RunLateUpdates();
    ForEachSystem([this](EngineSystem& s) { s.LateUpdate(time_); });
    scene.RunEndOfFrame(time_.time);
    stepping_ = false;

    if (!pendingScene_.empty()) {
        // Emptied before the load so the next frame does not repeat it; the clear is needed
        // because a moved-from string may still hold text.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(name);
    } else {
        AdvanceAsyncLoad();
    }
}

PreferenceStore& Engine::Prefs() {
    // The services are plain pointers that the engine does not delete; they must be set through
    // Services() first.
    if (!services_.prefs) throw std::logic_error("no preference store attached to the engine");
    return *services_.prefs;
}

DataFolder& Engine::Data() {
    if (!services_.data) throw std::logic_error("no data folder attached to the engine");
    return *services_.data;
}

engine::Clock& Engine::Clock() {
    if (!services_.clock) throw std::logic_error("no clock attached to the engine");
    return *services_.clock;
}

void Engine::Pause(bool paused) {
    // Repeating the present state tells nobody, so listeners hear pause and resume in turn. Step
    // does not look at paused_: frames run as long as it is called.
    if (paused_ == paused) return;
    paused_ = paused;
    if (scene_) scene_->BroadcastPause(paused);
    for (const auto& listener : pauseListeners_) listener(paused);
}

void Engine::AddPauseListener(std::function<void(bool paused)> listener) {
    // Listeners are not removed while the engine lives, so whatever they capture must stay valid
    // that long.
    pauseListeners_.push_back(std::move(listener));
}

void Engine::Quit() {
    // Only tells the components; stopping the frame loop is up to the caller.
    if (scene_) scene_->BroadcastQuit();
}

}  // namespace engine
