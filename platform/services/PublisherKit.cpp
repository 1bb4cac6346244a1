/*
 * Passes game events to the listeners of one of two streams, chosen by exact event name, and
 * starts the ad kit on the first initialisation. Events can be logged before that, since delivery
 * never checks the flag.
 */
#include "platform/services/PublisherKit.h"

#include "platform/ads/AdKit.h"

namespace engine {

void PublisherKit::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    AdKit::Get().Initialise();
}

void PublisherKit::Subscribe(AnalyticsStream stream, Listener listener) {
    (stream == AnalyticsStream::General ? general_ : userAcquisition_).push_back(std::move(listener));
}

void PublisherKit::LogEvent(const GameEvent& event) {
    for (const Listener& listener :
         StreamOf(event.name) == AnalyticsStream::General ? general_ : userAcquisition_)
        listener(event);
}

AnalyticsStream PublisherKit::StreamOf(std::string_view eventName) {
    return eventName == "rewarded_video" ? AnalyticsStream::UserAcquisition : AnalyticsStream::General;
}

}  // namespace engine
