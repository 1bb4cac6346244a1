/*
 * Holds the master volume and the list of enabled listeners, both shared by all instances, from
 * which each source works out its gain.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioListener::Volume() {
    return volume_;
}

void AudioListener::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
}

bool AudioListener::AnyListening() {
    return !listening_.empty();
}

void AudioListener::OnEnable() {
    listening_.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(listening_, this);
}

}  // namespace engine
