/*
 * Draws each live particle effect as a burst of spinning quads whose positions are worked out
 * afresh from the effect's clock. DrawWorld keeps the clocks of all effects, those on screen
 * canvases included, and draws only the others; DrawScreen then draws the ones it left out,
 * reading the same clocks. DrawWorld therefore goes first in a frame and is needed even when there
 * is no camera. Both reduce an effect to an origin and a scale in pixels, and DrawBurst does the
 * rest.
 */
#include "platform/backend/sdl/ParticleRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

constexpr int kMaxDrawn = 80;
// World effects: metres; screen effects: canvas units.
constexpr float kWorldSpeed = 4, kWorldGravity = 7, kWorldPiece = 0.25f;
constexpr float kScreenSpeed = 900, kScreenGravity = 1400, kScreenPiece = 22;
// White effects are confetti: each piece takes one of these.
constexpr std::array<std::uint32_t, 6> kConfetti{0xFF5A5F, 0xFFC83D, 0x3DDC84, 0x4DA3FF, 0xB36BFF, 0xFF8A3D};

// Three numbers in 0…1 from the effect and the particle's index, the same every frame.
std::array<float, 3> Random3(std::uint64_t seed) {
    // These are the steps of the SplitMix64 generator. The last shift leaves 24 bits, which a
    // float holds exactly, so dividing by 2^24 gives a value from 0 to just below 1.
    std::array<float, 3> r{};
    for (float& v : r) {
        seed += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        v = float((z ^ (z >> 31)) >> 40) / float(1 << 24);
    }
    return r;
}

ImU32 ParticleColor(const ParticleSystem& effect, float pick, float alpha) {
    Color c = effect.startColor;
    // A pick below 1 keeps the index within 0 to 5: 0.5 gives 2.995, so entry 2.
    if (c.r > 0.99f && c.g > 0.99f && c.b > 0.99f) c = Color::Hex(kConfetti[std::size_t(pick * 5.99f)]);
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * alpha});
}

// Null means the effect counts as a world effect: it has no RectTransform, no root canvas, or a
// canvas that stands in the world.
const Canvas* ScreenCanvasOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    return canvas && !canvas->IsWorldSpace() ? canvas : nullptr;
}

}  // namespace

float ParticleRenderer::ClockOf(const ParticleSystem& effect) const {
    auto it = clocks_.find(effect.gameObject().Id());
    return it == clocks_.end() ? effect.Time() : it->second;
}

void ParticleRenderer::DrawWorld(ImDrawList& list, const Scene& scene, const Camera* camera, int screenHeight,
                                 float dt) {
    for (ParticleSystem* effect : scene.FindObjectsOfType<ParticleSystem>()) {
        std::uint64_t id = effect->gameObject().Id();
        if (!effect->IsAlive(false)) {
            clocks_.erase(id);
            continue;
        }
        // Emitting: the effect's own clock; fading: ours runs on from where it stopped.
        float& clock = clocks_[id];
        // An effect that stopped emitting at 2.0 s goes on to 2.0 + dt in the next frame, so its
        // last pieces keep flying and fading.
        clock = effect->IsPlaying() ? effect->Time() : clock + dt;
        // The clock is already advanced at this point, as DrawScreen relies on it for the effects
        // skipped here.
        if (!camera || ScreenCanvasOf(effect->gameObject())) continue;
        Vec3 at = effect->transform().Position();
        Vec3 s = camera->WorldToScreenPoint(at);
        // Written as a negation so that a NaN depth is skipped along with points at or behind the
        // camera.
        if (!(s.z > 0)) continue;
        // Projecting a second point one step to the camera's right gives the scale at this depth:
        // the distance between the two on screen.
        Vec3 aside = camera->WorldToScreenPoint(at + camera->transform().Right());
        float pixelsPerMetre = std::hypot(aside.x - s.x, aside.y - s.y);
        DrawBurst(
            list, *effect,
            {{s.x, float(screenHeight) - s.y}, pixelsPerMetre, kWorldSpeed, kWorldGravity, kWorldPiece});
    }
}

void ParticleRenderer::DrawScreen(ImDrawList& list, const Scene& scene, int screenHeight) {
    for (ParticleSystem* effect : scene.FindObjectsOfType<ParticleSystem>()) {
        const Canvas* canvas = ScreenCanvasOf(effect->gameObject());
        if (!canvas || !effect->IsAlive(false)) continue;
        // The component exists here, since a screen canvas is found only through it.
        auto rect = effect->GetComponent<RectTransform>()->ScreenRect();
        if (!rect) continue;
        Vec2 c = rect->Center();
        DrawBurst(list, *effect,
                  {{c.x, float(screenHeight) - c.y},
                   canvas->ScaleFactor(),
                   kScreenSpeed,
                   kScreenGravity,
                   kScreenPiece});
    }
}

void ParticleRenderer::DrawBurst(ImDrawList& list, const ParticleSystem& effect, const Burst& burst) const {
    float lifetime =
        std::isfinite(effect.startLifetime) && effect.startLifetime > 0 ? effect.startLifetime : 0;
    // A duration of 0 gives every piece the birth time 0, so the whole burst starts at once.
    float duration = std::isfinite(effect.duration) && effect.duration > 0 ? effect.duration : 0;
    if (lifetime <= 0) return;
    float size = std::max(1.0f, burst.pieceSize * effect.startSize * burst.pixelsPerUnit);
    int count = std::clamp(effect.maxParticles, 0, kMaxDrawn);
    float clock = ClockOf(effect);
    for (int i = 0; i < count; ++i) {
        // Neighbouring object ids are 1000003 seeds apart, far more than the pieces drawn, so
        // their bursts do not share seeds.
        auto r = Random3(effect.gameObject().Id() * 1000003ULL + std::uint64_t(i));
        // Born evenly over the emission; a looping effect's particle is reborn every cycle.
        float birth = duration * float(i) / float(count);
        // With a duration of 2 s and 4 pieces, births are at 0, 0.5, 1 and 1.5 s. At clock 1 the
        // last has age -0.5: it is not born yet, or in a looping effect it is 1.5 s old from the
        // cycle before.
        float age = clock - birth;
        if (effect.loop && age < 0 && duration > 0) age += duration;
        if (age < 0 || age >= lifetime) continue;
        // Out and upwards in a fan, then falling.
        float angle = (r[0] - 0.5f) * 2.4f;
        float speed = burst.speed * (0.55f + 0.45f * r[1]) * burst.pixelsPerUnit;
        // The angle is within 1.2 radians of straight up. Screen y grows downwards, so the rise is
        // subtracted and the fall added.
        ImVec2 p{burst.origin.x + std::sin(angle) * speed * age,
                 burst.origin.y - std::cos(angle) * speed * age +
                     0.5f * burst.gravity * burst.pixelsPerUnit * age * age};
        // The square is used as opacity: halfway through its life a piece is at a quarter of its
        // alpha.
        float fade = 1 - age / lifetime;
        ImU32 color = ParticleColor(effect, r[2], fade * fade);
        float spin = age * 8 + r[2] * 6.28f, half = size * 0.5f;
        // The two half-axes of a turning square, flattened to 0.6 in height so that the piece
        // looks tilted rather than facing the viewer.
        ImVec2 a{std::cos(spin) * half, std::sin(spin) * half * 0.6f};
        ImVec2 b{-std::sin(spin) * half, std::cos(spin) * half * 0.6f};
        list.AddQuadFilled({p.x - a.x - b.x, p.y - a.y - b.y}, {p.x + a.x - b.x, p.y + a.y - b.y},
                           {p.x + a.x + b.x, p.y + a.y + b.y}, {p.x - a.x + b.x, p.y - a.y + b.y}, color);
    }
}

}  // namespace engine
