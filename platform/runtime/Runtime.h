#pragma once
// Installs the engine's runtime services in their frame order: input first (its EarlyUpdate fills the
// frame's pointer state), then the UI event system (clicks from that pointer), the collision system
// (trigger contacts after the components moved), audio, and the device's haptics, browser and network. Call
// once after creating the engine; a service used before it is installed installs itself.

#include "platform/core/Engine.h"

namespace engine {

void InstallRuntimeSystems(Engine& engine);

// The engine's system of type T, added if it has none yet.
template <class T>
T& RuntimeSystem(Engine& engine) {
    if (T* existing = engine.GetSystem<T>()) return *existing;
    return engine.AddSystem<T>();
}

}  // namespace engine
