/*
 * Moves the clocks of the registered sources and keeps the output device in step with them. Update
 * adds real time and stops clips that ended; LateUpdate compares each source with the voice last
 * sent and passes on only the differences. A sound played and stopped between two LateUpdates
 * therefore never reaches the device.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    return RuntimeSystem<AudioSystem>(Engine::Current());
}

void AudioSystem::RegisterClip(std::string name, float lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        Log::Warning("audio clip \"" + name + "\" ignored: its length must be a non-negative number");
        return;
    }
    clips_[std::move(name)] = lengthSeconds;
}

bool AudioSystem::HasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

float AudioSystem::ClipLength(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second;
}

void AudioSystem::ReportUnknownClip(const std::string& name) {
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) != reportedUnknown_.end()) return;
    reportedUnknown_.push_back(name);
    Log::Warning("audio clip \"" + name + "\" is not registered; it plays for no time");
}

void AudioSystem::Register(AudioSource& source) {
    sources_.push_back({&source});
}

void AudioSystem::Unregister(AudioSource& source) {
    // Silenced before removal, because the entry holds the id needed to stop the voice.
    for (Voice& v : sources_)
        if (v.source == &source) Silence(v);
    std::erase_if(sources_, [&](const Voice& v) { return v.source == &source; });
}

void AudioSystem::SetOutput(AudioOutput* output) {
    // Voices stop on the old output first. Their ids are cleared, so the next LateUpdate starts
    // playing sources on the new one, at their current time.
    for (Voice& v : sources_) Silence(v);
    output_ = output;
}

void AudioSystem::Update(const FrameTime& time) {
    for (Voice& v : sources_) {
        AudioSource& s = *v.source;
        if (!s.playing_) continue;
        s.time_ += time.unscaledDeltaTime;
        if (s.loop)
            s.time_ = s.length_ > 0 ? Repeat(s.time_, s.length_) : 0.0f;
        else if (s.time_ >= s.length_)
            s.Stop();
    }
}

void AudioSystem::LateUpdate(const FrameTime&) {
    if (!output_) return;
    for (Voice& v : sources_) Sync(v);
}

void AudioSystem::Sync(Voice& v) {
    const AudioSource& s = *v.source;
    if (!s.playing_) {
        Silence(v);
        return;
    }
    const float gain = s.EffectiveGain();
    // A differing id means a new Play or a new output. The old voice stops before the new one
    // starts.
    if (v.voice != s.voice_) {
        Silence(v);
        output_->Start(s.voice_, s.clip, s.loop, gain, s.time_);
        v.voice = s.voice_;
    } else if (gain != v.gain) {
        output_->SetGain(v.voice, gain);
    }
    v.gain = gain;
}

// Without an output only the id is cleared; an id of 0 means there is nothing to stop.
void AudioSystem::Silence(Voice& v) {
    if (output_ && v.voice) output_->Stop(v.voice);
    v.voice = 0;
}

}  // namespace engine
