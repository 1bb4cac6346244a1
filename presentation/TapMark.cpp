/*
 * Spawns a ring under the HUD's "Parent" object, runs its growth and fade side by side for 0.35
 * seconds and destroys it when the fade ends. Nothing is kept between calls, so the rings of quick
 * taps can overlap.
 */
#include "presentation/TapMark.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/HudTemplates.h"
#include "presentation/UIHandler.h"
#include "presentation/UiTweens.h"

namespace dalvony {
namespace {

constexpr float kMarkTime = 0.35f;
constexpr float kStartScale = 0.4f;
constexpr float kEndScale = 1.3f;

}  // namespace

void ShowTapMark(engine::Vec2 screenPoint) {
    UIHandler* ui = UIHandler::Instance();
    const engine::GameObject* mark = engine::Engine::Current().Resources().FindTemplate(kTapMarkTemplate);
    if (!ui || !mark) return;
    engine::GameObject& hud = ui->gameObject();
    auto* canvas = hud.GetComponent<engine::Canvas>();
    engine::GameObject* parent = hud.Find("Parent");
    // The scale factor is a divisor below, so zero must not pass; written as a negated test, it
    // turns NaN away too.
    if (!canvas || !parent || !(canvas->ScaleFactor() > 0)) return;
    engine::Scene& scene = *hud.GetScene();
    engine::GameObject& ring = scene.Instantiate(*mark, parent);
    // Turns pixels into canvas units: at a scale factor of 2, a tap at (200, 100) lands at (100,
    // 50).
    SetAnchoredPosition(ring, screenPoint / canvas->ScaleFactor());
    ring.transform().SetLocalScale(engine::Vec3::One() * kStartScale);
    scene.Tweens().ScaleTo(ring, engine::Vec3::One() * kEndScale, kMarkTime);
    TweenAlpha(ring, 0, kMarkTime).OnComplete([&scene, &ring] { scene.Destroy(ring); });
}

}  // namespace dalvony
