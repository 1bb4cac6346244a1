#pragma once
// Keeps a world canvas over the farm (a hint) wholly on the screen and clear of the HUD's bars: every
// frame it stands where the scene put it, moved across the view just as far as it must.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "scene/SceneBinding.h"

namespace engine {
class RectTransform;
}

namespace dalvony {

class KeepOnScreen : public engine::Behaviour<KeepOnScreen> {
public:
    void Start() override;
    void LateUpdate() override;

    // The bars whose screen rectangles the canvas keeps out of (either may be missing).
    engine::GameObject* topBar = nullptr;
    engine::GameObject* bottomBar = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("topHud", &KeepOnScreen::topBar),
        Ref("bottomHud", &KeepOnScreen::bottomBar),
    };

private:
    engine::Vec3 home;
    // Its own rectangle and the bars', kept from Start: UI objects keep theirs.
    const engine::RectTransform* rect_ = nullptr;
    const engine::RectTransform* topRect_ = nullptr;
    const engine::RectTransform* bottomRect_ = nullptr;
};

}  // namespace dalvony
