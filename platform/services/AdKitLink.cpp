/*
 * Stores listeners and calls them in order of subscription during the first Initialize, so they
 * must subscribe before it.
 */
#include "platform/services/AdKitLink.h"

#include <utility>

#include "platform/core/Log.h"

namespace engine {

void AdKitLink::SubscribeInitialized(InitializedListener listener) {
    listeners_.push_back(std::move(listener));
}

void AdKitLink::Initialize() {
    if (initialized_) return;
    static bool told = false;
    if (!std::exchange(told, true)) Log::Info("ad kit: not built yet; it counts as initialised at once");
    // Set before the listeners run, so one that calls Initialize again returns at once.
    initialized_ = true;
    const AdKitConfiguration configuration;
    for (const auto& listener : listeners_) listener(configuration);
}

}  // namespace engine
