#pragma once
// Where the audio system sends sounds: the client's device. Headless there is none and the sources
// only keep their state. Gain is the source's volume × the listener's master volume, 0 when muted or
// when no listener is enabled.

#include <cstdint>
#include <string>

namespace engine {

using VoiceId = std::uint64_t;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A new voice; startSeconds into the clip.
    virtual void Start(VoiceId voice, const std::string& clip, bool loop, float gain, float startSeconds) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
};

}  // namespace engine
