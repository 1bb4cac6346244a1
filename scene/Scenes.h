#pragma once
// Registers the builders of the loading scene and the main scene with the engine.

namespace engine {
class Engine;
}

namespace dalvony {

void RegisterScenes(engine::Engine& engine);

}  // namespace dalvony
