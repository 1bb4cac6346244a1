/*
 * Pans the camera rig with one finger, turns presses that did not move into taps on the world, and
 * glides the rig back after a while. Update first refreshes the limits from the current zoom,
 * since panning clamps to them, and ignores the pointer until the opening phase is over. A press
 * stores startPosition; the release compares against it to tell a tap from a drag. Panning moves a
 * target, cameraPosition, and the rig follows it.
 */
#include "presentation/DragCamera2D.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "farm/CharacterHandler.h"
#include "farm/FarmReadings.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"
#include "presentation/TapMark.h"
#include "presentation/UIHandler.h"
#include "presentation/WorldTaps.h"
#include "progression/UpgradeHandler.h"

namespace dalvony {
namespace {

// The pan moves this many world units per screen width of finger movement, times dragSpeed.
constexpr float kPanScale = 10;
// The rig follows its pan target at this rate per second.
constexpr float kPanFollowRate = 5;
// Length of both tweens in DoReset, so that zoom and movement end together.
constexpr float kResetGlide = 5;
// More calves than this end the opening framing: the camera then glides back to its overview.
constexpr int kCalvesBeforeReset = 9;

engine::Vec3 PointerPosition() {
    const engine::Vec2 p = engine::Input::Get().PointerPosition();
    return {p.x, p.y, 0};
}

bool PointerOverUI() {
    return engine::EventSystem::Get().IsPointerOverUI();
}

std::string Text(engine::Vec3 v) {
    std::string out = "(";
    for (float c : {v.x, v.y, v.z}) {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, c, std::chars_format::fixed, 2);
        if (out.size() > 1) out += ", ";
        // A number that does not fit the buffer adds nothing to the text.
        out.append(buffer, ec == std::errc() ? end : buffer);
    }
    return out + ")";
}

}  // namespace

void DragCamera2D::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&DragCamera2D::DoReset>("DoReset");
    ops.Add<&DragCamera2D::SetCurrentClampLimit>("SetCurrentClampLimit");
}

engine::Camera* DragCamera2D::Cam() {
    // Looked up until a main camera is found, then kept; callers still have to handle null.
    if (!cam) cam = engine::Camera::Main();
    return cam;
}

void DragCamera2D::Start() {
    cameraPosition = transform().LocalPosition();
}

void DragCamera2D::Update() {
    // Done before the opening phase test, so the limits and the scroll bar follow the camera
    // during the opening too.
    SetCurrentClampLimit();
    if (!OpeningPhaseOver()) return;
    engine::Input& input = engine::Input::Get();
    if (input.TouchCount() == 1 && dragEnabled) PanControl();
    // The UI ray cast is made here only on frames with a press or a release.
    const bool overUI = (input.PointerDown() || input.PointerUp()) && PointerOverUI();
    if (input.PointerDown()) HandlePress(overUI);
    if (input.PointerUp() && HandleRelease(overUI)) ResetCameraPositionAndFOV(kResetDelay);
}

void DragCamera2D::HandlePress(bool overUI) {
    startPosition = PointerPosition();
    if (UpgradeHandler* upgrades = UpgradeHandler::Instance(); upgrades && !overUI)
        upgrades->OnClickCloseUpgrade();
}

bool DragCamera2D::HandleRelease(bool overUI) {
    // The result tells Update whether to schedule the glide back: yes after a drag, even one that
    // ends over the UI, and after a tap on the world, but not after a tap on the UI.
    endPosition = PointerPosition();
    // A finger that moved at all was a drag, not a tap.
    if (endPosition.x != startPosition.x || endPosition.y != startPosition.y) return true;
    if (overUI) return false;
    Tap();
    return true;
}

void DragCamera2D::Tap() {
    engine::Camera* camera = Cam();
    if (!camera) return;
    const engine::Vec2 pointer = engine::Input::Get().PointerPosition();
    ShowTapMark(pointer);
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    if (auto hit = engine::CollisionSystem::Get().Raycast(ray, kTapRayLength))
        ActOnWorldTap(*hit->gameObject);
}

void DragCamera2D::PanControl() {
    engine::Input& input = engine::Input::Get();
    const bool overUI = PointerOverUI();
    const engine::Vec3 pointer = PointerPosition();
    if (input.PointerDown() && !overUI) {
        // The target starts again from where the rig stands, as a tween may have moved it or the
        // last drag may have ended before the rig caught up.
        cameraPosition = transform().LocalPosition();
        mouselastPosition = pointer;
        ShowScrollBar(true);
    }
    if (input.PointerHeld() && !overUI) {
        if (CharacterHandler* farm = CharacterHandler::Instance()) farm->StopFocusOnBabyComingFromHospital();
        const engine::Vec3 moved = pointer - mouselastPosition;
        // The clamped target is what is kept, so dragging past an edge builds up no surplus and
        // turning back moves the target at once.
        cameraPosition = Clamped(cameraPosition + PanOffset({moved.x, moved.y}), true, true);
        mouselastPosition = pointer;
        // At 60 frames a second the rig covers about 0.083 of the remaining way each frame. From
        // 0.2 seconds a frame upwards the factor stays 1, so it lands on the target without
        // overshooting.
        const float follow = engine::Clamp01(engine::Time().deltaTime * kPanFollowRate);
        transform().SetLocalPosition(engine::Lerp(transform().LocalPosition(), cameraPosition, follow));
    }
    if (input.PointerUp()) {
        ShowScrollBar(false);
        if (!overUI) mouselastPosition = pointer;
    }
}

engine::Vec3 DragCamera2D::PanOffset(engine::Vec2 moved) const {
    // Both axes are measured in screen widths.
    const float width = float(engine::Screen::Width());
    // With dragSpeed 1 and a screen 1080 pixels wide, a move of 108 pixels gives 0.1 × 10 = 1
    // unit. Vertical movement goes to z, and the sign of dragSpeed sets the direction.
    const engine::Vec3 offset{dragSpeed * (moved.x / width) * kPanScale, 0,
                              dragSpeed * (moved.y / width) * kPanScale};
    return engine::Quat::Euler(cameraRotation) * offset;
}

engine::Vec3 DragCamera2D::Clamped(engine::Vec3 p, bool x, bool z) const {
    // std::clamp needs its lower bound first, so limits entered the wrong way round are sorted.
    // The y limits bound the world's z.
    if (x) p.x = std::clamp(p.x, std::min(min_xLimit, max_xLimit), std::max(min_xLimit, max_xLimit));
    if (z) p.z = std::clamp(p.z, std::min(min_yLimit, max_yLimit), std::max(min_yLimit, max_yLimit));
    return p;
}

void DragCamera2D::ShowScrollBar(bool shown) {
    // SetActive is called only when the state really changes.
    if (_scrollBar && _scrollBar->gameObject().ActiveSelf() != shown)
        _scrollBar->gameObject().SetActive(shown);
}

void DragCamera2D::SetCurrentClampLimit() {
    engine::Camera* camera = Cam();
    if (!camera) return;
    // 0 fully zoomed in (size minFov), 1 fully zoomed out (size maxFov).
    const float span = maxFov - minFov;
    // With minFov 4 and maxFov 8, a size of 6 gives 0.5, halfway between the two sets of limits.
    // Equal bounds would divide by zero, so they count as fully zoomed in.
    const float a = span != 0 ? (camera->orthographicSize - minFov) / span : 0;
    min_xLimit = engine::Lerp(min_xLimit_AtMaxZoom, min_xLimit_AtMinZoom, a);
    max_xLimit = engine::Lerp(max_xLimit_AtMaxZoom, max_xLimit_AtMinZoom, a);
    min_yLimit = engine::Lerp(min_yLimit_AtMaxZoom, min_yLimit_AtMinZoom, a);
    max_yLimit = engine::Lerp(max_yLimit_AtMaxZoom, max_yLimit_AtMinZoom, a);
    if (!_scrollBar) return;
    const float width = max_xLimit - min_xLimit;
    // Limits of -10 and 10 with the rig at x 5 give 15 / 20 = 0.75; SetValue clamps a rig outside
    // the limits.
    _scrollBar->SetValue(width != 0 ? (transform().LocalPosition().x - min_xLimit) / width : 0);
}

engine::TweenHandle DragCamera2D::MoveCameraForCenter(engine::Vec3 objPosi, std::function<void()> callBack,
                                                      float time, bool isNeedToChangeZ,
                                                      bool isNeedToChangeX) {
    engine::Log::Info("Camera posi : " + Text(transform().Position()));
    // The zoom may have changed since the last Update, and the clamp below needs limits that fit
    // it.
    SetCurrentClampLimit();
    // An axis whose flag is false still moves to its target, only without being held to the
    // limits. The height of the target is dropped in favour of CAMERA_Y_POSITION.
    const engine::Vec3 target = Clamped(objPosi + distance, isNeedToChangeX, isNeedToChangeZ);
    engine::TweenHandle move =
        scene().Tweens().Move(gameObject(), {target.x, CAMERA_Y_POSITION, target.z}, time);
    if (callBack) move.OnComplete(std::move(callBack));
    return move;
}

engine::TweenHandle DragCamera2D::DoZoomIn(float /*tarfgetFov*/, float /*time*/) {
    return {};
}

void DragCamera2D::ResetCameraPositionAndFOV(float time) {
    // Each release replaces the reset still waiting, so the delay counts from the latest one.
    CancelInvoke("DoReset");
    if (CalvesBred() > kCalvesBeforeReset) Invoke("DoReset", time);
}

void DragCamera2D::DoReset() {
    CharacterHandler* farm = CharacterHandler::Instance();
    engine::Camera* camera = Cam();
    if (!farm || !camera) return;
    farm->StopFocusOnBabyComingFromHospital();
    engine::TweenSystem& tweens = scene().Tweens();
    // The handles are kept in the farm object, so code that holds it can reach the running glide.
    farm->closeToHospital =
        tweens.Float(camera->gameObject(), &camera->orthographicSize, farm->defaultFOV, kResetGlide)
            .SetEase(engine::Ease::Linear);
    // The glide keeps the present x. For z it takes the fixed limit of the zoomed-out view,
    // because min_yLimit depends on a zoom that is itself changing meanwhile.
    const engine::Vec3 at = transform().Position();
    farm->movingToHospital =
        tweens.Move(gameObject(), {at.x, CAMERA_Y_POSITION, min_yLimit_AtMinZoom}, kResetGlide)
            .SetEase(engine::Ease::Linear);
}

}  // namespace dalvony
