#pragma once
// A content taller than its viewport, moved up and down by a finger's drag or the mouse wheel and kept
// between its two ends. The content hangs from the viewport's top (anchor and pivot at y = 1). A finger
// that has dragged further than a tap does not click the button it went down on, so scrolling over a
// list of buttons buys nothing.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
}

namespace dalvony {

class DragScroll : public engine::Behaviour<DragScroll> {
public:
    // Further than this (screen pixels) a press is a drag, not a tap.
    static constexpr float kDragThreshold = 20;

    static void DeclareOperations(engine::OperationTable& ops);

    engine::GameObject* content = nullptr;
    float wheelStep = 160;  // canvas units per wheel notch

    void Update() override;
    void OnDisable() override;

    // Moves the content by `by` canvas units (up shows what lies further down), within its ends.
    void ScrollBy(float by);

private:
    void EndDrag();
    engine::Button* Held() const;

    bool pressed_ = false;
    bool dragging_ = false;
    engine::Vec2 pressedAt_;
    float lastY_ = 0;
    engine::ObjectId held_ = 0;  // the button under the finger, kept from clicking while it drags
};

}  // namespace dalvony
