#pragma once
// The audio device: plays the synthesised clips for the engine's audio sources through SDL audio.
// Mixing runs on SDL's audio thread; the main thread only starts, retunes and stops voices. The clips are
// made on a thread of their own, so the first frame never waits for them: a voice started before its
// clip is ready waits and starts sounding once it is.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSynth.h"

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
    // Voices sounding or waiting for their clip.
    int VoiceCount() const;
    // Whether every clip has been made.
    bool AllClipsReady() const;

private:
    struct Clip {
        SoundClip sound;
        bool ready = false;  // guarded by the device lock
    };
    struct Voice {
        VoiceId id;
        const SoundClip* clip;
        std::size_t position;
        bool loop;
        float gain;
    };
    struct WaitingVoice {
        VoiceId id;
        const Clip* clip;
        bool loop;
        float gain;
        float startSeconds;
    };
    explicit SdlAudio(AudioSystem& system);
    void MakeClips(int sampleRate);
    // Adds the voice to those sounding; with the device lock held and the clip ready.
    void Sound(VoiceId voice, const SoundClip& clip, bool loop, float gain, float startSeconds);

    AudioSystem& system_;
    std::uint32_t device_ = 0;
    // One entry per clip from the start, filled in by the maker thread: entries never move.
    std::map<std::string, Clip, std::less<>> clips_;
    std::vector<Voice> voices_;          // guarded by the device lock
    std::vector<WaitingVoice> waiting_;  // guarded by the device lock
    std::atomic<bool> stopping_{false};
    std::thread maker_;
};

}  // namespace engine
