#pragma once
// The bottom action bar: breed a calf, the manager button, the auto-click button that pays a quarter
// of a second's earnings per tap, and the time-travel button. Each button of the bar is bound to one
// of these operations.

#include "platform/core/Component.h"
#include "platform/core/Tween.h"
#include "presentation/HudTemplates.h"
#include "scene/SceneBinding.h"

namespace dalvony {

class BottomHUD : public engine::Behaviour<BottomHUD> {
public:
    // An auto-click tap pays this share of the farm's per-second earning.
    static constexpr double kAutoClickShare = 0.25;

    static void DeclareOperations(engine::OperationTable& ops);

    void OnClickBlackCowButton();
    void OnClickManagerRequirement();
    void OnClickAutoClick();
    void OnClickTimeTravel();
    void EnableButtonAfterDelay();

    const engine::GameObject* iconPre = nullptr;  // flies off the breed button when a calf can be bred
    engine::GameObject* buttonRef = nullptr;      // the breed button
    engine::GameObject* autoClickButton = nullptr;
    const engine::GameObject* autoClickParticle = nullptr;  // removes itself
    const engine::GameObject* earning_2d = nullptr;         // its first child shows the amount
    engine::GameObject* timeTravelButton = nullptr;         // with a Button
    const engine::GameObject* timeTravelPre = nullptr;      // the time-travel panel, with an Init
    engine::GameObject* timeTravelParent = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("buttonRef", &BottomHUD::buttonRef),
        Ref("autoClickButton", &BottomHUD::autoClickButton),
        Ref(kAutoClickEarningTemplate, &BottomHUD::earning_2d),
        Ref("timeTravelButton", &BottomHUD::timeTravelButton),
        Ref("timeTravelParent", &BottomHUD::timeTravelParent),
    };

private:
    // Finishes the last press animation at once and starts a new one on `button`.
    void PressAnimation(engine::GameObject& button);
    void ShowAutoClickEarning(const std::string& amount);

    engine::TweenHandle _tween;
};

}  // namespace dalvony
