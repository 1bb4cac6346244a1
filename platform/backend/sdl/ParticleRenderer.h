#pragma once
// Draws the particle effects (confetti, dust, coins) from their engine state: each particle's path is
// a pure function of its effect, its index and the effect's clock, so nothing per particle is stored.
// Effects in the world are seen through the main camera; effects on a screen canvas fly in its pixels.

#include <cstdint>
#include <unordered_map>

#include <imgui.h>

namespace engine {

class Camera;
class ParticleSystem;
class Scene;

class ParticleRenderer {
public:
    // `screenHeight` flips y to ImGui's downward axis; `dt` advances the clocks of fading effects.
    void DrawWorld(ImDrawList& list, const Scene& scene, const Camera* camera, int screenHeight, float dt);
    void DrawScreen(ImDrawList& list, const Scene& scene, int screenHeight);

private:
    struct Burst {
        ImVec2 origin;         // pixels, y down
        float pixelsPerUnit;   // world or canvas units → pixels
        float speed, gravity;  // units per second (squared)
        float pieceSize;       // units
    };
    void DrawBurst(ImDrawList& list, const ParticleSystem& effect, const Burst& burst) const;
    // Seconds since the effect started, also while its last particles fade after emission ended.
    float ClockOf(const ParticleSystem& effect) const;

    std::unordered_map<std::uint64_t, float> clocks_;  // by object id
};

}  // namespace engine
