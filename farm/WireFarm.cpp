/*
 * Puts the farm controller on its scene object and fills it in stages: scene references, then what
 * is reached through them, then the settings. The order matters, because the lock labels and the
 * camera's starting position are read through pointers that the binder sets. Without the home
 * object an error is logged and no controller exists.
 */
#include "farm/WireFarm.h"

#include <string_view>

#include "farm/CharacterHandler.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/SceneBinder.h"

namespace dalvony {
namespace {

// A null root, a path that leads nowhere and an object without the component all end in null, so
// callers can chain lookups unchecked but must test the result.
template <class T>
T* ComponentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// The scene names only the fill image; the timer text is its sibling, found through the shared
// parent. Either can be null without the other.
void BindReference(CharacterHandler::ProgressBar& bar, engine::GameObject* fill) {
    bar.fill = fill ? fill->GetComponent<engine::Image>() : nullptr;
    bar.timer = fill && fill->Parent() ? ComponentAt<engine::Text>(fill->Parent(), "TimerText") : nullptr;
}

void BindLockCosts(CharacterHandler& h) {
    // Each lock carries its cost label at "Canvas/CostBg/CostText" on the background "Canvas/CostBg".
    for (const auto& [lock, cost] : CharacterHandler::LockedStations()) {
        (h.*cost).label = ComponentAt<engine::Text>(h.*lock, "Canvas/CostBg/CostText");
        (h.*cost).background = ComponentAt<engine::Image>(h.*lock, "Canvas/CostBg");
    }
}

void WireFarm(engine::Scene& scene, const MainSceneAssets& assets) {
    engine::GameObject* home = FindReference(scene, "CharacterHandler");
    if (!home) {
        engine::Log::Error("the scene has no place for the farm controller");
        return;
    }
    auto& h = home->AddComponent<CharacterHandler>();
    BindSceneReferences(scene, h);
    BindLockCosts(h);
    // Has to follow the binding. With no drag camera bound, the position keeps its default.
    if (h.dragCamera2D) h.cameraParentInitialPosition = h.dragCamera2D->transform().LocalPosition();

    const FarmSettings& settings = assets.farm.settings;
    h.agentSpeed = settings.agentSpeed;
    h.useLowPoly = settings.useLowPoly;
    h.defaultFOV = settings.defaultFOV;
    h.focusFOV = settings.focusFOV;
    h.enableColor = settings.enableColor;
    h.disableColor = settings.disableColor;
}

}  // namespace dalvony
