#pragma once
// The game's sounds, synthesised at start by our own code: nothing is downloaded or copied. Clip names
// are those of the scene's audio sources: "TapSound", "cow0" … "cow4", "levelUp", "confettie", "bgMusic".

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundClip {
    int sampleRate = 0;
    std::vector<float> samples;  // mono, −1…1
    float Seconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0; }
};

// One clip: its name, its length and how it is made. Deterministic: the same rate gives the same samples.
struct ClipRecipe {
    std::string_view name;
    double seconds;
    SoundClip (*make)(int rate);
    // The length of the clip `make` gives at this rate, known without making it.
    float SecondsAt(int rate) const;
};

// Every clip of the game, in the order they are best made in.
std::span<const ClipRecipe> ClipRecipes();

// All of them made at once.
std::map<std::string, SoundClip> SynthesiseClips(int sampleRate);

class AudioSystem;
// The clips' lengths, for a game without a sound device: its sources then play as long as they would
// be heard (a sound device registers the exact lengths of what it plays).
void RegisterClipLengths(AudioSystem& system);

}  // namespace engine
