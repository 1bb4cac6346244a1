#pragma once
// The engine runtime: the current scene, time, random numbers, the platform services, and the frame
// step. One engine is current at a time (the game reaches it through Engine::Current()).
//
// Frame order of Step(dt):
//   1. time advances (game time by dt × timeScale)
//   2. systems' EarlyUpdate (input)
//   3. due timers fire
//   4. Start of components that became active since the last frame
//   5. Update of every active component, in creation order
//   6. systems' Update (navigation, triggers)
//   7. routines whose wait is over resume
//   8. tweens advance
//   9. LateUpdate of every active component
//  10. systems' LateUpdate (rendering reads the frame here)
//  11. deferred destroys, then a requested scene load, or the next step of an asynchronous one
// Anything added during a phase waits for the next frame's pass of that phase.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace engine {

class PreferenceStore;
class DataFolder;
class Clock;
class ServiceKits;

struct FrameTime {
    double time = 0;          // game time since the engine started, scaled
    double unscaledTime = 0;  // real time since the engine started
    double realtimeSinceStartup = 0;
    float deltaTime = 0;  // scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

// A piece of the runtime that takes part in every frame (input, navigation, colliders, audio...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void EarlyUpdate(const FrameTime&) {}
    virtual void Update(const FrameTime&) {}
    virtual void LateUpdate(const FrameTime&) {}
    // A new scene was built (before its first frame) / the scene is about to go away.
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
};

struct EngineServices {
    PreferenceStore* prefs = nullptr;
    DataFolder* data = nullptr;
    Clock* clock = nullptr;
    ServiceKits* kits = nullptr;
};

// A scene loaded over several frames (Engine::LoadSceneAsync): its preparation steps run one a frame,
// at the end of the frame; once they all ran the scene switches at the end of a frame in which
// allowSceneActivation is set.
class SceneLoad {
public:
    // Held back, the progress stops at 0.9 until activation is allowed.
    static constexpr float kHeldProgress = 0.9f;

    bool allowSceneActivation = true;
    // 0 at the start, kHeldProgress once every step ran, 1 when the scene runs.
    float Progress() const;
    bool IsDone() const { return done_; }

private:
    friend class Engine;
    std::string scene_;
    std::size_t stepsDone_ = 0;
    std::size_t stepCount_ = 0;
    bool done_ = false;
};

namespace detail {
std::size_t NextSystemTypeIndex();
}
// A small number of its own for each system type that is asked for, for the engine's look-ups.
template <class T>
std::size_t SystemTypeIndex() {
    static const std::size_t index = detail::NextSystemTypeIndex();
    return index;
}

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // Work that can be done before the scene is built (reading its files, making its models), one
    // piece a frame when the scene is loaded asynchronously.
    using ScenePreparation = std::vector<std::function<void()>>;

    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Scenes are built in code by a registered builder.
    void RegisterScene(const std::string& name, SceneBuilder builder, ScenePreparation preparation = {});
    bool HasScene(const std::string& name) const;
    // Replaces the current scene: at once outside a frame, at the end of the frame inside one (its
    // preparation runs first, whole).
    void LoadScene(const std::string& name);
    // Starts loading a scene over the coming frames; nothing (logged) for an unknown name. A later
    // load of any kind replaces it.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    Scene& CurrentScene();
    bool HasScene() const { return scene_ != nullptr; }

    void Step(float deltaTime);

    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }

    // Game randomness; cosmetic randomness never changes the simulation.
    Random& Rand() { return random_; }
    Random& CosmeticRand() { return cosmetic_; }

    engine::Resources& Resources() { return resources_; }

    EngineServices& Services() { return services_; }
    PreferenceStore& Prefs();
    DataFolder& Data();
    engine::Clock& Clock();

    // Systems are owned by the engine and run in the order they were added.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        if (scene_) ref.OnSceneLoaded(*scene_);
        return ref;
    }
    // The first system that is a T. Some are asked for every frame, so a found one is kept by type:
    // systems are only ever added after the others, so the first one stays the first.
    template <class T>
    T* GetSystem() const {
        const std::size_t type = SystemTypeIndex<T>();
        if (type < foundSystems_.size() && foundSystems_[type]) return static_cast<T*>(foundSystems_[type]);
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (type >= foundSystems_.size()) foundSystems_.resize(type + 1);
                foundSystems_[type] = t;
                return t;
            }
        return nullptr;
    }

    void Pause(bool paused);
    bool IsPaused() const { return paused_; }
    // Told of every pause and resume after the scene's components; for what outlives a scene.
    void AddPauseListener(std::function<void(bool paused)> listener);
    void Quit();

    // Bumped whenever a scene is loaded; once-per-scene caches compare against it.
    std::uint64_t SceneGeneration() const { return sceneGeneration_; }

private:
    struct RegisteredScene {
        SceneBuilder build;
        ScenePreparation preparation;
    };

    // Preparation and build / the build alone.
    void DoLoadScene(const std::string& name);
    // The systems there were when the pass began: one installed meanwhile (a service used for the
    // first time from a click) joins at the next pass.
    template <class F>
    void ForEachSystem(F&& f) {
        const std::size_t count = systems_.size();
        for (std::size_t i = 0; i < count; ++i) f(*systems_[i]);
    }
    void DoBuildScene(const std::string& name);
    void AdvanceAsyncLoad();

    static Engine* current_;
    Engine* previous_ = nullptr;
    std::map<std::string, RegisteredScene> builders_;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // By SystemTypeIndex: the system GetSystem found for that type (the pointer as T*, upcast).
    mutable std::vector<void*> foundSystems_;
    FrameTime time_;
    Random random_;
    Random cosmetic_;
    EngineServices services_;
    engine::Resources resources_;
    std::uint64_t sceneGeneration_ = 0;
    bool stepping_ = false;
    bool paused_ = false;
};

// Short forms for game code.
inline const FrameTime& Time() {
    return Engine::Current().Time();
}
inline Scene& CurrentScene() {
    return Engine::Current().CurrentScene();
}

}  // namespace engine
