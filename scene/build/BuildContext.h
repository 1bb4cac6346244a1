#pragma once
// What every part of the main scene's build reads: the scene, the resources and the checked layout.

#include "platform/core/Math.h"
#include "scene/FarmLayout.h"

namespace engine {
class Scene;
class Resources;
}  // namespace engine

namespace dalvony::build {

struct BuildContext {
    engine::Scene& scene;
    engine::Resources& resources;
    const FarmLayout& farm;
    engine::Quat facing;  // the camera's rotation: world canvases turn their face to it
};

}  // namespace dalvony::build
