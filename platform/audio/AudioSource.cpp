/*
 * Keeps one source's playback state, while the audio system moves its clock and passes sound to
 * the device. The system pointer is set only while the source is enabled, so Play works only then.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace engine {

// Settings only: a copy starts silent and plays on its own.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::OnEnable() {
    system_ = &AudioSystem::Get();
    system_->Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stopping clears the clock; unregistering then silences the device voice.
    Stop();
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (!system_) {
        Log::Warning("audio source on \"" + gameObject().Name() + "\" cannot play while inactive");
        return;
    }
    if (!system_->HasClip(clip)) system_->ReportUnknownClip(clip);
    // The length is copied here, so registering the clip again does not affect a sound already
    // playing.
    length_ = system_->ClipLength(clip);
    time_ = 0;
    playing_ = true;
    // A fresh id makes a restart of the same clip visible to the system.
    voice_ = system_->NextVoice();
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
}

float AudioSource::EffectiveGain() const {
    if (mute || !AudioListener::AnyListening()) return 0;
    const float own = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
    return own * AudioListener::Volume();
}

}  // namespace engine
