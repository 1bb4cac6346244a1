/*
 * Synthesises the game's sounds as mono float samples from sines, triangles and seeded noise. A
 * maker takes a sample rate, adds its notes sample by sample into a ClipWriter, where overlapping
 * notes sum freely, and has Finish scale the result to the clip's own peak. The kRecipes table
 * ties a maker to a clip name and to the length constant the maker itself uses, so lengths are
 * known without making samples.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioSystem.h"

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

// Cosmetic noise with its own fixed seed, so every start sounds the same.
class Noise {
public:
    float Next() {
        // Unsigned overflow wraps, which this linear congruential step relies on. The top 24 bits
        // are taken because a float holds 24 bits exactly, so the result runs from -1 to just
        // under 1.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return float(double(state_ >> 40) / double(1 << 24)) * 2 - 1;
    }

private:
    std::uint64_t state_ = 0x5DEECE66DULL;
};

class ClipWriter {
public:
    // The sample count is truncated, and ClipRecipe::SecondsAt repeats the same sum; change one
    // alone and the stated lengths no longer match the clips.
    ClipWriter(int rate, double seconds)
        : clip_{rate, std::vector<float>(std::size_t(seconds * rate), 0.0f)} {}
    int Rate() const { return clip_.sampleRate; }
    std::size_t Size() const { return clip_.samples.size(); }
    double TimeOf(std::size_t i) const { return double(i) / clip_.sampleRate; }
    void Add(std::size_t i, double value) {
        // Rounding can carry a last note a sample past the end of the clip; such writes are
        // dropped.
        if (i < clip_.samples.size()) clip_.samples[i] += float(value);
    }
    // Scales the clip so that its loudest sample reaches `peak`.
    SoundClip Finish(float peak) {
        float loudest = 0;
        for (float s : clip_.samples) loudest = std::max(loudest, std::abs(s));
        if (loudest > 0)
            for (float& s : clip_.samples) s *= peak / loudest;
        return std::move(clip_);
    }

private:
    SoundClip clip_;
};

// Attack-release envelope: rises over `attack`, holds, falls over `release` to the end.
double Envelope(double t, double length, double attack, double release) {
    // Outside the note the level is 0, and a zero attack or release skips its ramp instead of
    // dividing by zero. With length 0.6 and release 0.42, t = 0.39 gives a fall of 0.21 / 0.42 =
    // 0.5.
    if (t < 0 || t > length) return 0;
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double fall = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return rise * fall;
}

// Takes the phase in turns, not radians: 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
double Triangle(double phase) {
    return 2 * std::abs(2 * (phase - std::floor(phase + 0.5))) - 1;
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

constexpr double kTapSeconds = 0.07;

SoundClip Tap(int rate) {
    ClipWriter w(rate, kTapSeconds);
    double phase = 0;
    for (std::size_t i = 0; i < w.Size(); ++i) {
        double t = w.TimeOf(i);
        // The pitch falls from 1400 Hz to 980 Hz at 0.07 s. Summing it into a phase sample by
        // sample keeps the wave continuous while it changes.
        phase += (1400 - 6000 * t) / rate;
        w.Add(i, std::sin(kTau * phase) * std::exp(-t * 60));
    }
    return w.Finish(0.6f);
}

// A moo: a buzzy low voice whose pitch rises and falls, its "mm" opening into "oo".
struct MooShape {
    double seconds, basePitch, rise, vibrato;
};

SoundClip Moo(int rate, const MooShape& shape) {
    ClipWriter w(rate, shape.seconds);
    double phase = 0;
    for (std::size_t i = 0; i < w.Size(); ++i) {
        double t = w.TimeOf(i), u = t / shape.seconds;
        // The bend is half a sine that is over at u = 1 / 1.3, about 0.77; after that the pitch
        // stays at its base. With 118 Hz and a rise of 0.18 it tops out near 139 Hz, before the
        // 1.5% vibrato.
        double pitch = shape.basePitch * (1 + shape.rise * std::sin(kTau / 2 * std::min(1.0, u * 1.3))) *
                       (1 + 0.015 * std::sin(kTau * shape.vibrato * t));
        phase += pitch / rate;
        double open = std::min(1.0, u * 3);  // the mouth opens: upper harmonics come in
        double voice = 0;
        for (int h = 1; h <= 10; ++h) {
            // Harmonics 1 and 2 sound from the start; the higher ones fade in with `open` under a
            // bell curve centred on 3. Fully open, h = 5 weighs 1/5 * exp(-0.25), about 0.16.
            double weight = 1.0 / h * (h <= 2 ? 1.0 : open * std::exp(-0.25 * (h - 3) * (h - 3) / 4.0));
            voice += weight * std::sin(kTau * phase * h);
        }
        w.Add(i, voice * Envelope(t, shape.seconds, 0.12, 0.35));
    }
    return w.Finish(0.7f);
}

constexpr double kLevelUpStep = 0.11;
// The last of the four notes starts after three steps and rings for 0.6 s, 0.93 s in all; LevelUp
// must use the same count and ring.
constexpr double kLevelUpSeconds = kLevelUpStep * 3 + 0.6;

SoundClip LevelUp(int rate) {
    constexpr std::array kNotes{72, 76, 79, 84};
    constexpr double kStep = kLevelUpStep;
    ClipWriter w(rate, kLevelUpSeconds);
    for (std::size_t n = 0; n < kNotes.size(); ++n) {
        double start = kStep * double(n), length = n + 1 == kNotes.size() ? 0.6 : kStep * 1.6;
        double f = Midi(kNotes[n]);
        // Truncation can start the loop a fraction of a sample early; t is then negative and
        // Envelope returns 0.
        for (std::size_t i = std::size_t(start * rate); i < std::size_t((start + length) * rate); ++i) {
            double t = w.TimeOf(i) - start;
            w.Add(i, (Triangle(f * t) + 0.3 * std::sin(kTau * 2 * f * t)) *
                         Envelope(t, length, 0.005, length * 0.7));
        }
    }
    return w.Finish(0.6f);
}

// Party poppers: a burst of noise, then twinkling high blips.
constexpr double kConfettiSeconds = 1.3;

SoundClip Confetti(int rate) {
    ClipWriter w(rate, kConfettiSeconds);
    Noise noise;
    // The burst draws one noise value per sample, so the sample rate also decides which values
    // place the blips below.
    for (std::size_t i = 0; i < std::size_t(0.12 * rate); ++i)
        w.Add(i, noise.Next() * std::exp(-w.TimeOf(i) * 35));
    for (int blip = 0; blip < 18; ++blip) {
        // Noise is mapped from -1…1 to 0…1, so starts fall between 0.08 and 1.08 s and the blips
        // are over by 1.14 s, inside the clip.
        double start = 0.08 + 1.0 * (noise.Next() * 0.5 + 0.5);
        double f = 1800 + 1600 * (noise.Next() * 0.5 + 0.5);
        for (std::size_t i = std::size_t(start * rate); i < std::size_t((start + 0.06) * rate); ++i) {
            double t = w.TimeOf(i) - start;
            w.Add(i, 0.35 * std::sin(kTau * f * t) * std::exp(-t * 70));
        }
    }
    return w.Finish(0.55f);
}

// A light looping farm tune: pentatonic melody on a soft triangle, a plucked bass, and a shaker.
constexpr double kBeat = 60.0 / 104;
constexpr int kBars = 8;
// Whole bars keep the beat across the loop: 32 beats of 60 / 104 s make about 18.46 s.
constexpr double kMusicSeconds = kBeat * 4 * kBars;

SoundClip Music(int rate) {
    // Two eighth notes per beat; -1 rests.
    constexpr std::array<int, 32> kMelody{72, 74, 76, 79, 76, 74, 72, -1, 74, 76, 79, 81, 79, 76, 74, -1,
                                          76, 79, 81, 84, 81, 79, 76, 74, 72, 74, 76, 74, 72, -1, 67, -1};
    constexpr std::array<int, 8> kBass{48, 53, 55, 48, 45, 53, 55, 48};
    ClipWriter w(rate, kMusicSeconds);
    Noise noise;
    auto note = [&](double start, double length, double f, double level, double decay) {
        for (std::size_t i = std::size_t(start * rate); i < std::size_t((start + length) * rate); ++i) {
            double t = w.TimeOf(i) - start;
            w.Add(i, level * Triangle(f * t) * std::exp(-t * decay) * Envelope(t, length, 0.01, 0.05));
        }
    };
    for (int bar = 0; bar < kBars; ++bar) {
        double barStart = bar * 4 * kBeat;
        note(barStart, 2 * kBeat, Midi(kBass[std::size_t(bar)]), 0.5, 1.5);
        note(barStart + 2 * kBeat, 2 * kBeat, Midi(kBass[std::size_t(bar)] + 7), 0.4, 1.5);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The melody covers four bars and then repeats, while the bass has a note for each of
            // the eight: bar 5, eighth 2 reads entry 10, which is 79.
            int pitch = kMelody[std::size_t((bar % 4) * 8 + eighth)];
            double start = barStart + eighth * kBeat / 2;
            if (pitch > 0) note(start, kBeat / 2, Midi(pitch), 0.3, 3.0);
            for (std::size_t i = std::size_t(start * rate); i < std::size_t((start + 0.03) * rate); ++i)
                w.Add(i, 0.05 * noise.Next() * (eighth % 2 ? 0.6 : 1.0));
        }
    }
    return w.Finish(0.35f);
}

constexpr std::array<MooShape, 5> kMoos{MooShape{1.1, 118, 0.18, 5}, MooShape{1.5, 98, 0.25, 4},
                                        MooShape{0.8, 150, 0.12, 6}, MooShape{1.3, 108, -0.1, 5},
                                        MooShape{1.7, 90, 0.3, 3.5}};

// ClipRecipe::make is a plain function pointer that takes just the rate, so the shape's index has
// to be a template argument.
template <std::size_t N>
SoundClip CowMoo(int rate) {
    return Moo(rate, kMoos[N]);
}

// Those a player hears first come first: the tap and the music at start, then the farm's own sounds.
constexpr std::array<ClipRecipe, 9> kRecipes{{
    {"TapSound", kTapSeconds, Tap},
    {"bgMusic", kMusicSeconds, Music},
    {"cow0", kMoos[0].seconds, CowMoo<0>},
    {"cow1", kMoos[1].seconds, CowMoo<1>},
    {"cow2", kMoos[2].seconds, CowMoo<2>},
    {"cow3", kMoos[3].seconds, CowMoo<3>},
    {"cow4", kMoos[4].seconds, CowMoo<4>},
    {"levelUp", kLevelUpSeconds, LevelUp},
    {"confettie", kConfettiSeconds, Confetti},
}};

}  // namespace

float ClipRecipe::SecondsAt(int rate) const {
    // At 1000 Hz the music's 18.4615 s become 18461 samples, hence 18.461 s.
    return float(std::size_t(seconds * rate)) / float(rate);
}

std::span<const ClipRecipe> ClipRecipes() {
    return kRecipes;
}

std::map<std::string, SoundClip> SynthesiseClips(int sampleRate) {
    std::map<std::string, SoundClip> clips;
    for (const ClipRecipe& recipe : kRecipes) clips[std::string(recipe.name)] = recipe.make(sampleRate);
    return clips;
}

void RegisterClipLengths(AudioSystem& system) {
    // A coarse rate gives the lengths to the millisecond at almost no cost.
    constexpr int kLengthRate = 1000;
    for (const auto& [name, clip] : SynthesiseClips(kLengthRate)) system.RegisterClip(name, clip.Seconds());
}

}  // namespace engine
