#pragma once
// Builds a UI tree from its layout: a screen canvas at the root, then the nodes in order.

#include "scene/UiLayout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dalvony::build {

engine::GameObject& BuildScreenUi(engine::Scene& scene, const UiNode& root, int sortingOrder = 0);

}  // namespace dalvony::build
