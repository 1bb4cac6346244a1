#include "scene/Scenes.h"

#include "platform/core/Engine.h"
#include "scene/SceneNames.h"

namespace dalvony {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kLoadingScene, [](engine::Scene&) {});
    engine.RegisterScene(kMainScene, [](engine::Scene&) {});
}

}  // namespace dalvony
