// The HUD's motion: button presses, icon pulses, rising amounts, confetti, and the bottom bar icons'
// attention cycles.

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/UIHandler.h"

namespace dalvony {
namespace {

// Punches are offsets added to the current scale: a button at scale 1 dips towards 0.9 and comes
// back, an icon swells towards 1.2.
constexpr engine::Vec3 kButtonPunch{-0.1f, -0.1f, -0.1f};
constexpr engine::Vec3 kIconPunch{0.2f, 0.2f, 0.2f};
constexpr float kPunchTime = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;

constexpr float kClickGrowth = 1.02f;
constexpr float kClickGrowTime = 0.1f;
constexpr float kClickShrinkTime = 0.05f;

constexpr float kRisingTextTime = 3;
constexpr float kRisingTextHeight = 25;
constexpr float kRisingTextAlpha = 0.9f;
constexpr float kRisingTextFadeOut = 0.2f;

constexpr float kConfettiHold = 2;

constexpr float kCowIconTime = 0.5f;
constexpr float kIconOnTime = 2;
constexpr float kIconRestTime = 5;

// Plays the animator's state from its start (the first state if none was entered yet).
void Restart(engine::Animator& animator) {
    // The state is chosen in three steps: the current one, the default, then the first in the
    // list. An animator without states is left alone.
    std::string state = animator.CurrentStateName();
    if (state.empty()) state = animator.defaultState;
    if (state.empty() && !animator.states.empty()) state = animator.states.front().name;
    if (!state.empty()) animator.Play(state, 0);
}

}  // namespace

engine::TweenHandle UIHandler::AnimateButton(engine::GameObject& button) {
    return scene().Tweens().PunchScale(button, kButtonPunch, kPunchTime, kPunchVibrato, kPunchElasticity);
}

void UIHandler::ButtonClickAnimation(engine::GameObject& g) {
    // The scale is read at the call, so a button that does not rest at 1 returns to its own size.
    // From 1 it grows to 1.02 in 0.1 seconds and is back at 1 after another 0.05.
    const engine::Vec3 rest = g.transform().LocalScale();
    engine::TweenSystem& tweens = scene().Tweens();
    // The resting scale is captured by value because this call has returned by the time the tween
    // ends. The object and the tween system are captured by reference and have to outlive the
    // first tween.
    tweens.ScaleTo(g, rest * kClickGrowth, kClickGrowTime).OnComplete([&tweens, &g, rest] {
        tweens.ScaleTo(g, rest, kClickShrinkTime);
    });
}

// The end sets the scale to exactly 1, so overlapping punches cannot leave an icon resized. This
// suits only icons whose resting scale is 1.
void UIHandler::AnimateIcon(engine::GameObject& icon) {
    scene()
        .Tweens()
        .PunchScale(icon, kIconPunch, kPunchTime, kPunchVibrato, kPunchElasticity)
        .OnComplete([&icon] { icon.transform().SetLocalScale(engine::Vec3::One()); });
}

void UIHandler::AnimateGameCurrency() {
    if (gameCurrencyIcon_TopHud) AnimateIcon(*gameCurrencyIcon_TopHud);
}

void UIHandler::AnimateBabyIcon() {
    if (babyIcon_TopHud) AnimateIcon(*babyIcon_TopHud);
}

// Each call makes its own copy of the template under g, so several amounts can rise at once. The
// plus sign is added here; callers pass the bare amount.
void UIHandler::TextAnimation(engine::GameObject& g, const std::string& txt) {
    if (!textUpGoingAnimPref) return;
    engine::Scene& s = scene();
    engine::GameObject& rising = s.Instantiate(*textUpGoingAnimPref, &g);
    rising.transform().SetLocalPosition({});
    if (engine::GameObject* label = rising.Find("Canvas/Text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = "+" + txt;
    if (engine::GameObject* canvas = rising.Find("Canvas")) {
        auto* group = canvas->GetComponent<engine::CanvasGroup>();
        auto* text = canvas->GetComponentInChildren<engine::Text>();
        // Without a canvas group the text skips the alpha tween but still rises and is removed.
        if (group)
            s.Tweens()
                .Float(*canvas, &group->alpha, kRisingTextAlpha, kRisingTextTime)
                .OnComplete([&s, canvas, text] {
                    if (text) s.Tweens().Float(*canvas, &text->color.a, 0, kRisingTextFadeOut);
                });
    }
    // Only the height changes: the copy starts at zero in g's local space and climbs to 25 over 3
    // seconds.
    engine::Vec3 top = rising.transform().LocalPosition();
    top.y = kRisingTextHeight;
    // The end of the rise destroys the copy, so finished texts do not pile up under g.
    s.Tweens().MoveLocal(rising, top, kRisingTextTime).OnComplete([&s, &rising] { s.Destroy(rising); });
}

void UIHandler::PlayConfetie() {
    if (!confettie) return;
    SetShown(confettie, true);
    // A scale tween to the scale it already has: the confetti holds for its time.
    scene().Tweens().ScaleTo(*confettie, engine::Vec3::One(), kConfettiHold).OnComplete([this] {
        SetShown(confettie, false);
    });
}

engine::GameObject* UIHandler::InstantiatePref() {
    if (!pre) return nullptr;
    return &scene().Instantiate(*pre, gameObject().Find("Parent"));
}

// ---- the bottom bar icons' attention cycles ------------------------------------------------------

void UIHandler::StopIcon(engine::Animator* icon, const std::string& restingSprite) {
    if (!icon) return;
    icon->SetEnabled(false);
    if (auto* image = icon->gameObject().GetComponent<engine::Image>()) image->sprite = restingSprite;
}

void UIHandler::PlayCowIcoinAnimation() {
    // The animator's enabled state doubles as the running mark: a call during the half second of
    // play is ignored. This animation plays once and schedules no repeat.
    if (!cowIconAnimator || cowIconAnimator->Enabled()) return;
    cowIconAnimator->SetEnabled(true);
    Invoke("StopCowIconAnimation", kCowIconTime);
}

void UIHandler::StopCowIconAnimation() {
    StopIcon(cowIconAnimator, cowIconDefaultIcon);
}

// Starts one half of a cycle; the operation named by stop ends it after 2 seconds and schedules
// the next start 5 seconds later, giving a period of 7 seconds. Without an icon nothing is
// scheduled, and the cycle ends here.
void UIHandler::StartIconCycle(engine::Animator* icon, std::string_view stop) {
    if (!icon) return;
    Restart(*icon);
    icon->SetEnabled(true);
    Invoke(stop, kIconOnTime);
}

void UIHandler::PlayTimeTravelAnimation() {
    // One cycle at a time, however often the cycle is started.
    CancelInvoke("PlayTimeTravelAnimation");
    // A stop left over from the earlier cycle would cut the new one short and start a second chain
    // of calls.
    CancelInvoke("StopTimeTravelAnimation");
    StartIconCycle(timetravelIconAnimator, "StopTimeTravelAnimation");
}

void UIHandler::StopTimeTravelAnimation() {
    StopIcon(timetravelIconAnimator, timeTravelDefaultIcon);
    Invoke("PlayTimeTravelAnimation", kIconRestTime);
}

void UIHandler::PlayAutoClickAnimation() {
    CancelInvoke("PlayAutoClickAnimation");
    CancelInvoke("StopAutoClickAnimation");
    // A recent tap on the auto-click button keeps its icon quiet.
    const double now = engine::Time().time;
    // A tap at 100 keeps the icon quiet until 280, so a call at 150 tries again 130 seconds later.
    // With no tap yet the field is 0, and the icon waits until engine time 180.
    const double quietUntil = double(lastTapOnAutoClick) + kAutoClickQuietTime;
    if (now < quietUntil) {
        // The retry comes back through the same check, so a tap made in the meantime extends the
        // quiet time.
        Invoke("PlayAutoClickAnimation", float(quietUntil - now));
        return;
    }
    StartIconCycle(autoClickIconAnimator, "StopAutoClickAnimation");
}

void UIHandler::StopAutoClickAnimation() {
    StopIcon(autoClickIconAnimator, autoClickDefaultIcon);
    Invoke("PlayAutoClickAnimation", kIconRestTime);
}

}  // namespace dalvony
