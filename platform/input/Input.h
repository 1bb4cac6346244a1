#pragma once
// Pointer, touches and the mouse wheel, as the game reads them during a frame.
//
// Backends and tests feed events through the Inject calls at any time; they take effect at the next
// frame's EarlyUpdate, so a frame always sees one consistent state. The pointer is finger 0: the
// mouse's left button on desktop, the first finger on a touch screen. A finger that goes down and up
// before a frame sees it is shown down in one frame and up in the next, so no press is ever lost.
// Screen points are pixels, origin bottom-left, y up.

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Touch.h"

namespace engine {

class Input : public EngineSystem {
public:
    static constexpr int kPointerFinger = 0;
    static constexpr std::string_view kScrollWheelAxis = "Mouse ScrollWheel";
    // The wheel axis moves this much per wheel notch unless the game sets its own sensitivity.
    static constexpr float kScrollPerNotch = 0.1f;

    // The current engine's input, installed on first use.
    static Input& Get();

    void EarlyUpdate(const FrameTime&) override;
    void OnSceneUnloading(Scene&) override;

    // The pointer: down (pressed this frame), held (down now, the press frame included) and up
    // (released this frame). The position is the last known one, also while no button is held.
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }
    Vec2 PointerPosition() const { return pointerPosition_; }

    // Fingers on the screen this frame, in the order they went down. Mouse presses count as finger 0.
    int TouchCount() const { return int(touches_.size()); }
    // The i-th touch; an out-of-range index reads an ended touch at the pointer position.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // "Mouse ScrollWheel" (positive away from the user); any other axis reads 0.
    float GetAxis(std::string_view axis) const;
    float ScrollWheel() const { return scrollWheel_; }
    // The back key (Esc on desktop, a phone's back button) went down this frame.
    bool BackPressed() const { return backPressed_; }
    // The wheel axis's sensitivity: how far one notch moves it. Non-positive values are ignored.
    float ScrollPerNotch() const { return scrollPerNotch_; }
    void SetScrollPerNotch(float perNotch);

    // Feeding events (backends, tests, the headless runner). Non-finite positions are ignored.
    void InjectPointerDown(Vec2 position) { InjectTouchDown(kPointerFinger, position); }
    // Moves the pointer: its finger if it is down, otherwise only the hover position.
    void InjectPointerMove(Vec2 position);
    void InjectPointerUp(Vec2 position) { InjectTouchUp(kPointerFinger, position); }
    void InjectTouchDown(int fingerId, Vec2 position);
    void InjectTouchMove(int fingerId, Vec2 position);
    void InjectTouchUp(int fingerId, Vec2 position);
    void InjectTouchCancel(int fingerId);
    void InjectScroll(float axisDelta);
    void InjectBack() { pendingBack_ = true; }
    // Drops pending events and lifts every finger (focus lost, scene change).
    void Reset();

private:
    enum class EventKind : std::uint8_t { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int fingerId;
        Vec2 position;
    };

    void Enqueue(EventKind kind, int fingerId, Vec2 position);
    void RetireEndedTouches();
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const Event& e);
    Touch* FindTouch(int fingerId);
    void UpdatePointer();

    std::deque<Event> pending_;
    std::vector<Touch> touches_;
    Vec2 pointerPosition_;
    float scrollWheel_ = 0;
    float pendingScroll_ = 0;
    float scrollPerNotch_ = kScrollPerNotch;
    bool backPressed_ = false;
    bool pendingBack_ = false;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
};

}  // namespace engine
