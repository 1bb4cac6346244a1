#pragma once
// Small pieces the scene builders share: object chains by path, models, colliders that fit a model,
// and world-space canvases that face the camera.

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine {
class Scene;
class Resources;
class Image;
class Text;
class BoxCollider;
}  // namespace engine

namespace dalvony::build {

// World units per canvas unit of the farm's world canvases (labels, bars, hints).
inline constexpr float kWorldCanvasScale = 0.02f;

// The object at the path, creating the missing objects of the chain (at the origin of their parent).
engine::GameObject& EnsurePath(engine::Scene& scene, std::string_view path);

// A child showing a model from the resources.
engine::GameObject& AddModel(engine::GameObject& parent, std::string name, std::string_view model,
                             engine::Vec3 localPosition = {}, float yawDegrees = 0, float scale = 1);
// A solid box around the model's bounds (scaled), tagged for taps.
engine::BoxCollider& AddModelCollider(engine::GameObject& object, const engine::Resources& resources,
                                      std::string_view model, float scale = 1);

// Grows the box to at least `worldSize` on each axis (in world metres, by the object's scale), its
// base kept where it was.
void GrowToAtLeast(engine::BoxCollider& box, engine::Vec3 worldSize);

// A world canvas of `size` canvas units whose face is turned by `facing` (the camera's rotation);
// it shows, but never takes taps.
engine::GameObject& AddWorldCanvas(engine::GameObject& parent, std::string name, engine::Vec3 localPosition,
                                   engine::Vec2 size, engine::Quat facing);
// A UI child stretched or sized inside its parent.
engine::GameObject& AddUiChild(engine::GameObject& parent, std::string name, engine::Vec2 size,
                               engine::Vec2 anchoredPosition = {});
engine::Image& AddImage(engine::GameObject& object, engine::Color color);
engine::Image& AddFillImage(engine::GameObject& object, engine::Color color);
engine::Text& AddText(engine::GameObject& object, std::string text, int fontSize, engine::Color color);

// A bar as the game's fill bars are made: "FillBg" (hidden until it runs) with "FillImage".
engine::GameObject& AddFillBar(engine::GameObject& canvas, engine::Vec2 size, engine::Color back,
                               engine::Color fill);

// The rotation that looks along a direction (the camera's view of the farm).
engine::Quat LookAlong(engine::Vec3 direction);

}  // namespace dalvony::build
