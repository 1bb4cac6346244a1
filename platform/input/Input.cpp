/*
 * Turns the queued Inject events into one frame's touches, pointer flags, wheel and back key.
 * EarlyUpdate first retires what the last frame left, then applies events from the front of the
 * queue, and last derives the pointer from the finger list; the steps depend on that order.
 * Between updates the Inject calls change only pending state, while Reset clears the pending and
 * the visible side together.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/Runtime.h"

namespace engine {

namespace {

bool IsFinite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool IsLifted(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

}  // namespace

Input& Input::Get() {
    return RuntimeSystem<Input>(Engine::Current());
}

void Input::Enqueue(EventKind kind, int fingerId, Vec2 position) {
    // A NaN let in here would stay in the touch's position and spoil its later deltas.
    if (!IsFinite(position)) return;
    pending_.push_back({kind, fingerId, position});
}

void Input::InjectPointerMove(Vec2 position) {
    Enqueue(EventKind::Move, kPointerFinger, position);
}
void Input::InjectTouchDown(int fingerId, Vec2 position) {
    Enqueue(EventKind::Down, fingerId, position);
}
void Input::InjectTouchMove(int fingerId, Vec2 position) {
    Enqueue(EventKind::Move, fingerId, position);
}
void Input::InjectTouchUp(int fingerId, Vec2 position) {
    Enqueue(EventKind::Up, fingerId, position);
}
void Input::InjectTouchCancel(int fingerId) {
    Enqueue(EventKind::Cancel, fingerId, {});
}

void Input::SetScrollPerNotch(float perNotch) {
    if (std::isfinite(perNotch) && perNotch > 0) scrollPerNotch_ = perNotch;
}

void Input::InjectScroll(float axisDelta) {
    // Deltas arriving between two frames add up: 0.1 twice reads as 0.2 for one frame.
    if (std::isfinite(axisDelta)) pendingScroll_ += axisDelta;
}

void Input::Reset() {
    pending_.clear();
    touches_.clear();
    pendingScroll_ = 0;
    scrollWheel_ = 0;
    backPressed_ = pendingBack_ = false;
    // With no touches left, down, held and up all turn false without a release frame; the pointer
    // position stays.
    UpdatePointer();
}

void Input::OnSceneUnloading(Scene&) {
    Reset();
}

void Input::EarlyUpdate(const FrameTime&) {
    RetireEndedTouches();
    scrollWheel_ = pendingScroll_;
    pendingScroll_ = 0;
    backPressed_ = std::exchange(pendingBack_, false);
    // Events apply in the order they came; the first that must wait holds back those after it.
    while (!pending_.empty() && Apply(pending_.front())) pending_.pop_front();
    UpdatePointer();
}

void Input::RetireEndedTouches() {
    // Must come before new events apply: a waiting Down for a lifted finger is refused as long as
    // the old touch is listed.
    std::erase_if(touches_, IsLifted);
    for (Touch& t : touches_) {
        // Began ends here too, which lets an Up held back last frame go through in this one.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Down, Up, Down, Up queued at once for one finger take four frames: Began, Ended, Began, Ended.
// An event that waits stays at the front, so other fingers' later events wait with it.
bool Input::Apply(const Event& e) {
    Touch* touch = FindTouch(e.fingerId);
    switch (e.kind) {
        case EventKind::Down:
            if (!touch) {
                touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                return true;
            }
            if (IsLifted(*touch)) return false;  // lifted this frame: the new press shows next frame
            break;                               // already down (a lost release): a move
        case EventKind::Move:
            if (!touch) {
                if (e.fingerId == kPointerFinger) pointerPosition_ = e.position;  // hovering
                return true;
            }
            if (IsLifted(*touch)) return true;
            break;
        case EventKind::Up:
        case EventKind::Cancel:
            if (!touch || IsLifted(*touch)) return true;
            if (touch->phase == TouchPhase::Began) return false;  // pressed this frame: lift next frame
            if (e.kind == EventKind::Cancel) {
                touch->phase = TouchPhase::Canceled;
                return true;
            }
            // Adds to the frame's earlier moves: from x 10 to 14, then up at 15, gives a delta of
            // 5.
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            touch->phase = TouchPhase::Ended;
            return true;
    }
    touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
    touch->position = e.position;
    // Began outlasts moves in the same frame, or PointerDown would miss the press.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    return true;
}

void Input::UpdatePointer() {
    const Touch* pointer = FindTouch(kPointerFinger);
    pointerDown_ = pointer && pointer->phase == TouchPhase::Began;
    pointerHeld_ = pointer && !IsLifted(*pointer);
    pointerUp_ = pointer && IsLifted(*pointer);
    if (pointer) pointerPosition_ = pointer->position;
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {-1, pointerPosition_, {}, TouchPhase::Ended};
    return touches_[std::size_t(index)];
}

float Input::GetAxis(std::string_view axis) const {
    return axis == kScrollWheelAxis ? scrollWheel_ : 0.0f;
}

}  // namespace engine
