#pragma once
// Plays a clip by name. Playback runs on real time (it ignores the time scale) and ends after the
// clip's length unless it loops; lengths come from the audio system's clip registry. Disabling the
// source or its object stops it; enabling it again plays it again when playOnAwake is set.

#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clip, bool loop = false, bool playOnAwake = false)
        : clip(std::move(clip)), loop(loop), playOnAwake(playOnAwake) {}
    AudioSource(const AudioSource& other);

    std::string clip;
    float volume = 1;  // 0…1
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    // From the start (a playing source restarts). Needs a clip; an unregistered clip is logged and
    // plays for no time.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    float Time() const { return time_; }

    // The gain the device gets: volume (clamped to 0…1) × master volume, 0 when muted or unheard.
    float EffectiveGain() const;
    // Bumped at each Play: the output starts a new voice for it.
    VoiceId Voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    AudioSystem* system_ = nullptr;  // not copied
    VoiceId voice_ = 0;
    float time_ = 0;
    float length_ = 0;
    bool playing_ = false;
};

}  // namespace engine
