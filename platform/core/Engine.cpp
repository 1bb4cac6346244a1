#include "platform/core/Engine.h"

#include <atomic>
#include <cassert>
#include <stdexcept>

#include "platform/core/Log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
// Unique across engines, so a cache keyed on it never confuses two scenes.
std::atomic<std::uint64_t> g_sceneGeneration{0};
}  // namespace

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

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return builders_.count(name) > 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    if (stepping_)
        pendingScene_ = name;
    else
        DoLoadScene(name);
}

void Engine::DoLoadScene(const std::string& name) {
    if (scene_) {
        for (auto& s : systems_) s->OnSceneUnloading(*scene_);
        scene_->Unload();
        scene_.reset();
    }
    sceneGeneration_ = ++g_sceneGeneration;
    scene_ = std::make_unique<Scene>(name);
    scene_->BeginBuild();
    builders_.at(name)(*scene_);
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
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.time += double(time_.deltaTime);
    time_.unscaledTime += double(deltaTime);
    time_.realtimeSinceStartup = time_.unscaledTime;
    ++time_.frameCount;

    Scene& scene = CurrentScene();
    for (auto& s : systems_) s->EarlyUpdate(time_);
    scene.Timers().Run(time_.time);
    scene.RunStarts();
    scene.RunUpdates();
    for (auto& s : systems_) s->Update(time_);
    scene.Routines().Run(time_.time, time_.unscaledTime, time_.frameCount);
    scene.Tweens().Run(time_.deltaTime, time_.unscaledDeltaTime);
    scene.RunLateUpdates();
    for (auto& s : systems_) s->LateUpdate(time_);
    scene.RunEndOfFrame(time_.time);
    stepping_ = false;

    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(name);
    }
}

PreferenceStore& Engine::Prefs() {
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
    if (paused_ == paused) return;
    paused_ = paused;
    if (scene_) scene_->BroadcastPause(paused);
}

void Engine::Quit() {
    if (scene_) scene_->BroadcastQuit();
}

}  // namespace engine
