#pragma once
// Builds a UI tree from its layout: a screen canvas at the root, then the nodes in order.

#include <memory>

#include "scene/UiLayout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dalvony::build {

engine::GameObject& BuildScreenUi(engine::Scene& scene, const UiNode& root, int sortingOrder = 0);
// The same tree, outside any scene, for a template (no canvas of its own: it goes under one).
std::unique_ptr<engine::GameObject> BuildUiTemplate(const UiNode& root);

}  // namespace dalvony::build
