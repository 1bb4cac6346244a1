#pragma once
// The publisher's kit: its initialisation starts the ad mediation kit, and its analytics entry point
// raises each event on one of two streams, to which the game subscribes its forwarding handlers.
// Rewarded-video events go to the user-acquisition stream, every other event to the general one.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsEvent.h"

namespace engine {

class PublisherKit {
public:
    using Listener = std::function<void(const GameEvent&)>;

    // Starts the ad mediation kit (once).
    void Initialize();
    bool Initialized() const { return initialized_; }

    void Subscribe(AnalyticsStream stream, Listener listener);
    // The entry point: hands `event` to the listeners of its stream (none: it is dropped).
    void LogEvent(const GameEvent& event);
    static AnalyticsStream StreamOf(std::string_view eventName);

private:
    bool initialized_ = false;
    std::vector<Listener> general_, userAcquisition_;
};

}  // namespace engine
