#pragma once
// The game's sounds, synthesised at start by our own code: nothing is downloaded or copied. Clip names
// are those of the scene's audio sources: "TapSound", "cow0" … "cow4", "levelUp", "confettie", "bgMusic".

#include <map>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    int sampleRate = 0;
    std::vector<float> samples;  // mono, −1…1
    float Seconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0; }
};

// Deterministic: the same rate gives the same samples.
std::map<std::string, SoundClip> SynthesiseClips(int sampleRate);

}  // namespace engine
