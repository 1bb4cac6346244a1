#pragma once
// A small farm of our own for the client's tests: a green ground, coloured boxes, a four-legged
// figure, the farm's camera (height 65, looking at the centre from the (85, 0, 15) side), and a HUD
// with a button, a progress bar and a label.

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"

namespace engine {
class Button;
class Camera;
class Image;
}  // namespace engine

namespace dalvony_test {

inline constexpr engine::Color kGroundColor = engine::Color::Hex(0x5DBB46);
inline constexpr engine::Color kRed = engine::Color::Hex(0xE03C31);
inline constexpr engine::Color kBlue = engine::Color::Hex(0x2D6FE0);
inline constexpr engine::Color kButtonColor = engine::Color::Hex(0xF5A623);

// A box of the given size, its base at y = 0, in one colour.
engine::Mesh BoxMesh(engine::Vec3 size, engine::Color color);

struct TestFarm {
    engine::Camera* camera = nullptr;
    engine::Button* button = nullptr;  // bottom centre of the HUD
    engine::Image* bar = nullptr;      // a horizontal fill at the top
    int clicks = 0;
};

// Registers the models and builds the scene into the engine's current scene.
void BuildTestFarm(engine::Engine& engine, TestFarm& farm);

// An object with a MeshRenderer of `model` at `position`.
engine::GameObject& AddModel(engine::Scene& scene, const std::string& model, engine::Vec3 position,
                             engine::Color tint = engine::Color::White());

}  // namespace dalvony_test
