#pragma once
// The audio device: plays the synthesised clips for the engine's audio sources through SDL audio.
// Mixing runs on SDL's audio thread; the main thread only starts, retunes and stops voices.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/backend/sdl/SoundSynth.h"

namespace engine {

class AudioSystem;

class SdlAudio : public AudioOutput {
public:
    // Null, with a log line, when the machine has no sound card or server, or no device opens
    // (SDL_AUDIODRIVER=dummy opens one that plays nowhere). Registers the clips' lengths with the audio
    // system and attaches to it.
    static std::unique_ptr<SdlAudio> Open(AudioSystem& system);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Start(VoiceId voice, const std::string& clip, bool loop, float gain, float startSeconds) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;

    // Mixes `frames` stereo frames into `out`; the device calls it with its lock held.
    void Mix(float* out, int frames);
    int VoiceCount() const;

private:
    struct Voice {
        VoiceId id;
        const SoundClip* clip;
        std::size_t position;
        bool loop;
        float gain;
    };
    SdlAudio(AudioSystem& system, int sampleRate);

    AudioSystem& system_;
    std::uint32_t device_ = 0;
    std::map<std::string, SoundClip, std::less<>> clips_;
    std::vector<Voice> voices_;  // guarded by the device lock
};

}  // namespace engine
