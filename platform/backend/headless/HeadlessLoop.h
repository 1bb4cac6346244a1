#pragma once
// The null backend: no window, no sound device. Steps the engine at a fixed time step as fast as the
// CPU allows.

#include <cstdint>

namespace engine {

class Engine;

inline constexpr float kFixedStep = 1.0f / 60.0f;

class HeadlessLoop {
public:
    explicit HeadlessLoop(Engine& engine, float step = kFixedStep) : engine_(engine), step_(step) {}

    void RunFrames(std::uint64_t frames);
    // Runs whole steps until at least `seconds` of game time have passed.
    void RunSeconds(double seconds) { RunFrames(FramesIn(seconds, step_)); }
    // The whole steps that make at least `seconds` (none for a time that is not positive).
    static std::uint64_t FramesIn(double seconds, float step = kFixedStep);

private:
    Engine& engine_;
    float step_;
};

}  // namespace engine
