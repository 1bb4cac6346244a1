#pragma once
// Seedable random numbers (xoshiro128**): the same seed gives the same sequence on every machine.
// Integer ranges exclude their maximum, float ranges include both ends.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        // splitmix64 spreads any seed (including 0) over the whole state.
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = std::uint32_t(z ^ (z >> 31));
        }
    }

    std::uint32_t NextU32() {
        const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint32_t t = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 11);
        return result;
    }

    // [min, max); returns min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
        return int(std::int64_t(min) + std::int64_t((std::uint64_t(NextU32()) * span) >> 32));
    }
    // [min, max], both ends reachable.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // [0, 1]
    float Value() { return float(NextU32() >> 8) / float((1u << 24) - 1); }

private:
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t state_[4]{};
};

}  // namespace engine
