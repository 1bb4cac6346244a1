#pragma once
// The consent prompt's screen (assets/scene/consent.json), over everything else of a scene: the canvas
// "ConsentCanvas" with the panel "ConsentCanvas/ConsentPanel", hidden until the prompt shows.

#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dalvony {

inline constexpr std::string_view kConsentAsset = "scene/consent.json";

// The canvas, or nothing (logged) when the asset is missing or damaged.
engine::GameObject* BuildConsentScreen(engine::Scene& scene);

}  // namespace dalvony
