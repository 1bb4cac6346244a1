/*
 * Scrolls a tall content inside its viewport by pointer and wheel. Update turns a press inside the
 * viewport into a drag once it has moved past the threshold, and both drag and wheel move the
 * content through ScrollBy, which keeps it within its ends. The button pressed when a drag starts
 * is made non-interactable and remembered by id until EndDrag gives it back, on release or on
 * disable.
 */
#include "presentation/DragScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace dalvony {
namespace {

// Canvas units per screen pixel of the object's canvas (the screen's height / the reference height).
float CanvasUnitsPerPixel(const engine::RectTransform& rect) {
    const auto canvas = rect.CanvasRect();
    const auto screen = rect.ScreenRect();
    // Falls back to one unit per pixel when a rectangle is missing or flat, which also keeps the
    // division from zero. 800 units shown over 400 pixels give 2.
    if (!canvas || !screen || !(screen->height > 0)) return 1;
    return canvas->height / screen->height;
}

}  // namespace

void DragScroll::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&DragScroll::ScrollBy>("ScrollBy");
}

void DragScroll::ScrollBy(float by) {
    auto* viewport = GetComponent<engine::RectTransform>();
    auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    const auto shown = viewport ? viewport->CanvasRect() : std::nullopt;
    if (!rect || !shown) return;
    // A content of 1000 units in a viewport of 600 can rise by 400; one shorter than the viewport
    // gets 0 and stays at the top.
    const float farthest = std::max(0.0f, rect->sizeDelta.y - shown->height);
    rect->anchoredPosition.y = std::clamp(rect->anchoredPosition.y + by, 0.0f, farthest);
}

void DragScroll::Update() {
    engine::Input& input = engine::Input::Get();
    auto* viewport = GetComponent<engine::RectTransform>();
    const auto area = viewport ? viewport->ScreenRect() : std::nullopt;
    if (!area) return;
    const engine::Vec2 at = input.PointerPosition();
    if (const float wheel = input.ScrollWheel(); wheel != 0 && area->Contains(at))
        ScrollBy(-wheel * wheelStep);
    if (input.PointerDown() && area->Contains(at)) {
        pressed_ = true;
        dragging_ = false;
        pressedAt_ = at;
        lastY_ = at.y;
    }
    if (pressed_ && input.PointerHeld()) {
        if (!dragging_ && (at - pressedAt_).Length() > kDragThreshold) {
            dragging_ = true;
            engine::Button* button = engine::EventSystem::Get().PressedButton();
            if (button && button->interactable) {
                // Taken only if it was interactable, so that EndDrag does not enable a button that
                // was already off.
                button->interactable = false;
                held_ = button->gameObject().Id();
            }
        }
        if (dragging_) ScrollBy((at.y - lastY_) * CanvasUnitsPerPixel(*viewport));
        // Followed below the threshold too, so that a drag starts with one frame's movement and
        // not with a jump over the whole distance since the press.
        lastY_ = at.y;
    }
    // The release has been seen by the buttons already this frame: the held one may click again.
    if (!input.PointerHeld()) EndDrag();
}

void DragScroll::OnDisable() {
    EndDrag();
}

engine::Button* DragScroll::Held() const {
    engine::GameObject* object = held_ ? scene().Resolve(held_) : nullptr;
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void DragScroll::EndDrag() {
    if (engine::Button* button = Held()) button->interactable = true;
    held_ = 0;
    pressed_ = dragging_ = false;
}

}  // namespace dalvony
