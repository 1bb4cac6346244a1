/*
 * Shifts a world canvas across the camera's view until its screen rectangle fits between the bars.
 * Start records the home position and the rectangles, and each LateUpdate measures the canvas at
 * home, gets a pixel shift per axis from Into and turns it into a world offset along the camera's
 * right and up.
 */
#include "presentation/KeepOnScreen.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/ui/RectTransform.h"

namespace dalvony {
namespace {

const engine::RectTransform* RectOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

std::optional<engine::Rect> ShownRect(const engine::RectTransform* rect) {
    // A hidden bar takes no room.
    if (!rect || !rect->gameObject().ActiveInHierarchy()) return std::nullopt;
    return rect->ScreenRect();
}

// How far [low, high] must move to lie within [min, max]; a span longer than the room keeps its low
// end at min.
float Into(float low, float high, float min, float max) {
    // In a room from 0 to 100, [-10, 30] moves by 10, [80, 120] by -20 and [20, 60] by 0.
    if (low < min || high - low > max - min) return min - low;
    return high > max ? max - high : 0;
}

}  // namespace

void KeepOnScreen::Start() {
    home = transform().Position();
    rect_ = RectOf(&gameObject());
    topRect_ = RectOf(topBar);
    bottomRect_ = RectOf(bottomBar);
}

void KeepOnScreen::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    // Back home before measuring, so that the last frame's shift is not counted into this one; the
    // early returns below also leave it there.
    transform().SetPosition(home);
    const std::optional<engine::Rect> shown = rect_ ? rect_->ScreenRect() : std::nullopt;
    if (!camera || !camera->orthographic || !shown) return;
    const float width = float(engine::Screen::Width()), height = float(engine::Screen::Height());
    const std::optional<engine::Rect> top = ShownRect(topRect_), bottom = ShownRect(bottomRect_);
    const float floor = bottom ? std::max(0.0f, bottom->y + bottom->height) : 0;
    const float ceiling = top ? std::min(height, top->y) : height;
    const float dx = Into(shown->x, shown->x + shown->width, 0, width);
    const float dy = Into(shown->y, shown->y + shown->height, floor, ceiling);
    if (dx == 0 && dy == 0) return;
    // Orthographic: a pixel is the same length of the view everywhere.
    const float metresPerPixel = 2 * camera->EffectiveOrthographicSize() / height;
    // At an orthographic size of 10 and a height of 1000 pixels, a shift of 50 pixels is 1 world
    // unit.
    const engine::GameObject& view = camera->gameObject();
    transform().SetPosition(home + view.transform().Right() * (dx * metresPerPixel) +
                            view.transform().Up() * (dy * metresPerPixel));
}

}  // namespace dalvony
