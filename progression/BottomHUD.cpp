/*
 * Handles presses on the bottom bar and turns them into calls on the farm, the wallet and the
 * interface. Auto-click and time travel share one tween handle for their press animation, so
 * starting one finishes the other. Handlers check their object references before use, so a part
 * that was not bound loses its effect without stopping the game. Time travel locks its button and
 * relies on a delayed operation to open it again.
 */
#include "progression/BottomHUD.h"

#include <string>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectOperations.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "presentation/TapFeedback.h"
#include "presentation/UIHandler.h"
#include "presentation/UiTweens.h"

namespace dalvony {
namespace {

constexpr engine::Vec2 kEarningRise{0, 300};
constexpr float kEarningRiseTime = 1;
// Presses on the time-travel button within this time after one are ignored.
constexpr float kTimeTravelCooldown = 1;

}  // namespace

// EnableButtonAfterDelay is no button's handler; it is listed because OnClickTimeTravel schedules
// it by this name, so the two strings must agree.
void BottomHUD::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&BottomHUD::OnClickBlackCowButton>("OnClickBlackCowButton");
    ops.Add<&BottomHUD::OnClickManagerRequirement>("OnClickManagerRequirement");
    ops.Add<&BottomHUD::OnClickAutoClick>("OnClickAutoClick");
    ops.Add<&BottomHUD::OnClickTimeTravel>("OnClickTimeTravel");
    ops.Add<&BottomHUD::EnableButtonAfterDelay>("EnableButtonAfterDelay");
}

void BottomHUD::OnClickBlackCowButton() {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return;
    // The flying icon appears only when breeding can succeed, and the check comes before
    // CreateBlackCow because breeding may change the answer.
    if (farm->ChechIfCowCanGenerateFromBreeding() && iconPre && buttonRef) {
        engine::GameObject& icon = scene().Instantiate(*iconPre, buttonRef);
        SetAnchoredPosition(icon, {0, 0});
    }
    TapFeedback(HapticTouch::Forth);
    if (UIHandler* ui = UIHandler::Instance()) ui->PlayCowIcoinAnimation();
    // Breeding itself handles a full feeding area (it points the player at the feeding upgrade).
    farm->CreateBlackCow();
}

void BottomHUD::OnClickManagerRequirement() {
    TapFeedback(HapticTouch::Forth);
    if (CharacterHandler* farm = CharacterHandler::Instance()) farm->OnTapManagerRequirement();
}

void BottomHUD::PressAnimation(engine::GameObject& button) {
    // Completing the old tween first brings its button to the end state. A quick second press
    // would otherwise start from a half-scaled button.
    _tween.Kill(true);
    if (UIHandler* ui = UIHandler::Instance()) _tween = ui->AnimateButton(button);
}

void BottomHUD::OnClickAutoClick() {
    TapFeedback(HapticTouch::Forth);
    DataStructure* store = DataStructure::Instance();
    if (!autoClickButton || !store) return;
    PressAnimation(*autoClickButton);
    if (autoClickParticle)
        scene().Instantiate(*autoClickParticle, autoClickButton).transform().SetLocalPosition({});
    // With earnings of 200 per second, one tap pays 200 * 0.25 = 50.
    const IdleCurrency pay = store->GetPerSecondEarning() * kAutoClickShare;
    // Formatting works on a copy, so the amount credited below is exactly the one computed.
    IdleCurrency shown = pay;
    ShowAutoClickEarning(AmountText(shown));
    if (UIHandler* ui = UIHandler::Instance()) ui->lastTapOnAutoClick = float(engine::Time().time);
    // The second argument tells giving from taking; false adds the amount.
    store->UpdateGameCurrency(pay, false);
}

void BottomHUD::ShowAutoClickEarning(const std::string& amount) {
    if (!earning_2d) return;
    engine::Scene& s = scene();
    engine::GameObject& label = s.Instantiate(*earning_2d, autoClickButton);
    label.transform().SetLocalPosition({});
    if (label.ChildCount() > 0)
        if (auto* text = label.Child(0).GetComponent<engine::Text>()) text->text = "+" + amount;
    engine::TweenHandle rise = TweenAnchoredPosition(label, kEarningRise, kEarningRiseTime);
    // The label is removed when its rise completes. If no tween is running there is no completion
    // to wait for, so a timed removal with the same duration takes its place.
    if (rise.IsPlaying())
        rise.OnComplete([&s, &label] { s.Destroy(label); });
    else
        s.Destroy(label, kEarningRiseTime);
}

void BottomHUD::OnClickTimeTravel() {
    TapFeedback(HapticTouch::Forth);
    if (!timeTravelButton) return;
    if (auto* button = timeTravelButton->GetComponent<engine::Button>()) button->interactable = false;
    // The unlock is scheduled before the checks below, so the button comes back even if there is
    // no panel template to open.
    Invoke("EnableButtonAfterDelay", kTimeTravelCooldown);
    // The button's parent is animated, so the frame moves together with the button.
    if (engine::GameObject* frame = timeTravelButton->Parent()) PressAnimation(*frame);
    if (!timeTravelPre) return;
    engine::GameObject& panel = scene().Instantiate(*timeTravelPre, timeTravelParent);
    // Init is called by name on the new panel, so this class needs no knowledge of the panel's
    // type.
    CallOperationOn(panel, "Init");
}

void BottomHUD::EnableButtonAfterDelay() {
    if (!timeTravelButton) return;
    if (auto* button = timeTravelButton->GetComponent<engine::Button>()) button->interactable = true;
}

}  // namespace dalvony
