/*
 * Moves the button along its path in a coroutine, one position per frame, while Update watches for
 * a tap. The two meet in isClicked: a tap runs onClick and then sets the flag, and the coroutine
 * reads it on its next step to cut the flight short. currentPath has to be set before StartFlight,
 * because the segments are counted once at the start. Tapped or not, a finished flight gives its
 * path back to the handler, calls OnCompletePath and destroys the object.
 */
#include "progression/RandomFlyingButton.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "presentation/UIHandler.h"
#include "progression/RvHandler.h"

namespace dalvony {

void RandomFlyingButton::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&RandomFlyingButton::OnClickFlyingMoneyButton>("OnClickFlyingMoneyButton");
    ops.Add<&RandomFlyingButton::OnClickFlyingDimondButton>("OnClickFlyingDimondButton");
}

void RandomFlyingButton::StartFlight() {
    StartCoroutine(Fly());
}

bool RandomFlyingButton::TakeSegment(int index) {
    engine::GameObject& segment = currentPath->Child(index);
    if (segment.ChildCount() != 4) {
        engine::Log::Error("flight path " + currentPath->Name() + ": a segment needs four control points");
        return false;
    }
    p0 = &segment.Child(0).transform();
    p1 = &segment.Child(1).transform();
    p2 = &segment.Child(2).transform();
    p3 = &segment.Child(3).transform();
    return true;
}

engine::Vec3 RandomFlyingButton::PointOnSegment(float t) const {
    // The four weights add up to 1 for every t; at 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    return p0->Position() * (u * u * u) + p1->Position() * (3 * u * u * t) +
           p2->Position() * (3 * u * t * t) + p3->Position() * (t * t * t);
}

engine::Routine RandomFlyingButton::Fly() {
    const int segments = currentPath ? currentPath->ChildCount() : 0;
    for (int i = 0; i < segments; ++i) {
        if (!TakeSegment(i)) break;
        totalTime = kSegmentTime;
        while (currentTime < totalTime) {
            // A tap makes this the last segment: the button shows at the end of the current curve
            // for one frame, then both loops stop.
            if (isClicked) {
                i = segments - 1;
                currentTime = totalTime;
            }
            currentTime += engine::Time().deltaTime / _speed;
            // The last step can overshoot: 4.995 + 0.01 is 5.005, a ratio of 1.001, which the
            // clamp holds at the curve's end.
            transform().SetPosition(PointOnSegment(std::clamp(currentTime / totalTime, 0.0f, 1.0f)));
            co_await engine::NextFrame();
        }
        currentTime = 0;
    }
    // The sibling index is the number GetPath handed out for this path.
    if (RvHandler* handler = RvHandler::Instance(); handler && currentPath)
        handler->OnCompleteFlying(currentPath->SiblingIndex());
    if (OnCompletePath) OnCompletePath();
    scene().Destroy(gameObject());
}

void RandomFlyingButton::OnPointerClick() {
    if (UIHandler* ui = UIHandler::Instance(); ui && ui->IsPointerOverUIObject()) return;
    engine::Log::Info("Rv OnPointerClick");
    if (onClick) onClick();
    isClicked = true;
}

void RandomFlyingButton::OnClickFlyingMoneyButton() {
    if (RvHandler* handler = RvHandler::Instance()) handler->OpenMoneyRewardPanel();
}

void RandomFlyingButton::OnClickFlyingDimondButton() {
    if (RvHandler* handler = RvHandler::Instance()) handler->OpenDimondRewardPanel();
}

bool RandomFlyingButton::UnderPointer(engine::Vec2 screenPoint) const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    auto hit = engine::CollisionSystem::Get().Raycast(camera->ScreenPointToRay(screenPoint), 1e4f);
    // The collider may sit on a child, so the walk goes up from the object hit.
    for (engine::GameObject* object = hit ? hit->gameObject : nullptr; object; object = object->Parent())
        if (object == &gameObject()) return true;
    return false;
}

void RandomFlyingButton::Update() {
    const engine::Input& input = engine::Input::Get();
    // The press is read before the release, so a tap that begins and ends within one frame still
    // counts.
    if (input.PointerDown()) pressed_ = UnderPointer(input.PointerPosition());
    if (!input.PointerUp()) return;
    const bool clicked = pressed_ && UnderPointer(input.PointerPosition());
    pressed_ = false;
    if (clicked && !isClicked) OnPointerClick();
}

}  // namespace dalvony
