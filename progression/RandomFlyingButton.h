#pragma once
// A bonus button that flies across the farm along a path of cubic Bézier segments (each segment's four
// children are its control points), then reports the end of its flight and goes. A tap (not through
// the interface) opens its offer, and the flight ends the frame after.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dalvony {

class RandomFlyingButton : public engine::Behaviour<RandomFlyingButton> {
public:
    // Progress units of one segment; at `_speed` 2 a segment takes twice as many seconds.
    static constexpr float kSegmentTime = 5;

    static void DeclareOperations(engine::OperationTable& ops);

    // Opens the offer.
    std::function<void()> onClick;
    // The flight is over (restarts the spawn timer of its kind).
    std::function<void()> OnCompletePath;
    engine::Transform* p0 = nullptr;
    engine::Transform* p1 = nullptr;
    engine::Transform* p2 = nullptr;
    engine::Transform* p3 = nullptr;
    engine::GameObject* currentPath = nullptr;
    float _speed = 2;
    bool isClicked = false;
    float totalTime = kSegmentTime;
    float currentTime = 0;

    void StartFlight();
    // A tap on the button; ignored while the pointer is over the interface.
    void OnPointerClick();
    // Shortcuts for controls: open the money or the gem offer.
    void OnClickFlyingMoneyButton();
    void OnClickFlyingDimondButton();

    // Taps: pressed and released over the button's collider.
    void Update() override;

    // B(t) of the current segment's control points.
    engine::Vec3 PointOnSegment(float t) const;

private:
    engine::Routine Fly();
    bool TakeSegment(int index);
    bool UnderPointer(engine::Vec2 screenPoint) const;

    bool pressed_ = false;
};

}  // namespace dalvony
