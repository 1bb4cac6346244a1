#pragma once
// The once-per-scene accessor: T::Instance() finds the first scene object of type T on first use and
// keeps it until another scene is loaded. Main thread only, as the engine and its scene (the game asks
// for its services millions of times an hour, so this takes no lock).

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

template <class T>
class Singleton {
public:
    static T* Instance() {
        Engine* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
        if (!engine || !engine->HasScene()) return nullptr;
        if (cachedGeneration_ != engine->SceneGeneration() || cachedEngine_ != engine) {
            cached_ = nullptr;
            auto all = engine->CurrentScene().template FindObjectsOfType<T>(true);
            if (!all.empty()) cached_ = all.front();
            if (all.size() > 1)
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            // An empty lookup is retried next time: the object may not exist yet.
            if (cached_) {
                cachedGeneration_ = engine->SceneGeneration();
                cachedEngine_ = engine;
            }
        }
        return cached_;
    }

protected:
    Singleton() = default;

private:
    static inline T* cached_ = nullptr;
    static inline std::uint64_t cachedGeneration_ = ~0ull;
    static inline Engine* cachedEngine_ = nullptr;
};

}  // namespace engine
