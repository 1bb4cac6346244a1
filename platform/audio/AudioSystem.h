#pragma once
// Clip lengths by name and the playback clock of every active audio source; forwards starts, gain
// changes and stops to the output (the device) when one is attached.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    // The current engine's audio system, installed on first use.
    static AudioSystem& Get();

    // Lengths in seconds; a non-finite or negative length is logged and ignored.
    void RegisterClip(std::string name, float lengthSeconds);
    bool HasClip(std::string_view name) const;
    // 0 for an unknown clip.
    float ClipLength(std::string_view name) const;

    // Not owned. Voices on the previous output are stopped (it must still exist); playing sources start
    // on the new one at their current time. Null detaches.
    void SetOutput(AudioOutput* output);

    void Update(const FrameTime& time) override;
    void LateUpdate(const FrameTime&) override;

    // Called by the sources.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    VoiceId NextVoice() { return nextVoice_++; }
    // Logs once per name.
    void ReportUnknownClip(const std::string& name);

private:
    struct Voice {
        AudioSource* source;
        VoiceId voice = 0;  // as started on the output, 0 if none
        float gain = 0;
    };
    void Sync(Voice& v);
    void Silence(Voice& v);

    std::map<std::string, float, std::less<>> clips_;
    std::vector<std::string> reportedUnknown_;
    std::vector<Voice> sources_;
    AudioOutput* output_ = nullptr;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
