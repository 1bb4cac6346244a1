#pragma once
// What the game played and vibrated, as journal lines, seen at the real sound controller and haptics.
// A source that has started since the last look is one line ("tap"): a source played twice between two
// looks shows once. Each vibration is a line at once ("haptic 2", the n-th of the seven strengths).

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/device/Haptics.h"

namespace dalvony_test {

class SoundsHeard {
public:
    // `source` is read at every look: the controller finds its sources when it wakes.
    void Watch(engine::AudioSource* const& source, std::string line) { watched_.push_back({&source, line}); }

    // A line for every watched source that has started since the last look.
    void Collect(std::vector<std::string>& lines) {
        for (Watched& w : watched_) {
            const engine::AudioSource* source = *w.source;
            if (!source || source->Voice() == w.voiceSeen) continue;
            w.voiceSeen = source->Voice();
            lines.push_back(w.line);
        }
    }

private:
    struct Watched {
        engine::AudioSource* const* source;
        std::string line;
        engine::VoiceId voiceSeen = 0;
    };
    std::vector<Watched> watched_;
};

// The haptics' device: every vibration the game asks for becomes "haptic <strength>".
class HapticsFelt final : public engine::HapticDevice {
public:
    explicit HapticsFelt(std::vector<std::string>& lines) : lines_(lines) {}
    void Play(engine::HapticKind kind) override {
        lines_.push_back("haptic " + std::to_string(int(kind) + 1));
    }

private:
    std::vector<std::string>& lines_;
};

}  // namespace dalvony_test
