/*
 * Injects pointer, touch and scroll events and checks what the input service reports once the
 * engine has stepped. Each test follows the same order: inject, step, then read the flags,
 * touches, position or axis for that frame. The pointer is finger 0 under another name, so a press
 * made through the pointer calls can be read back as a touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

class InputTest : public RuntimeWorld {
protected:
    // Base classes are built before a derived class's fields, so the runtime services are already
    // installed when this is fetched.
    Input& input = Input::Get();
    // "D" down, "H" held, "U" up: the pointer's flags this frame.
    std::string Flags() const {
        return std::string(input.PointerDown() ? "D" : "") + (input.PointerHeld() ? "H" : "") +
               (input.PointerUp() ? "U" : "");
    }
};

TEST_F(InputTest, PointerGoesDownHeldUpFrameByFrame) {
    input.InjectPointerDown({100, 200});
    Step();
    EXPECT_EQ(Flags(), "DH");
    EXPECT_EQ(input.PointerPosition(), (Vec2{100, 200}));
    input.InjectPointerMove({110, 190});
    Step();
    EXPECT_EQ(Flags(), "H");
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{10, -10}));
    // Nothing is injected for this frame: the finger stays listed, but its delta must fall back to
    // zero instead of repeating (10, -10).
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{}));
    input.InjectPointerUp({120, 190});
    Step();
    EXPECT_EQ(Flags(), "U");
    EXPECT_EQ(input.TouchCount(), 1) << "an ended touch stays listed for its last frame";
    EXPECT_EQ(input.PointerPosition(), (Vec2{120, 190}));
    Step();
    EXPECT_EQ(Flags(), "");
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), (Vec2{120, 190})) << "the last position stays";
}

TEST_F(InputTest, ATapFasterThanAFrameIsStillSeenWhole) {
    input.InjectPointerDown({5, 5});
    input.InjectPointerUp({5, 5});
    input.InjectPointerDown({7, 7});
    input.InjectPointerUp({7, 7});
    // All four events are queued before the first step, yet each gets a frame of its own. Merging
    // a press with its release would lose a tap for code that polls once a frame.
    const char* expected[] = {"DH", "U", "DH", "U", ""};
    for (const char* flags : expected) {
        Step();
        EXPECT_EQ(Flags(), flags);
    }
}

TEST_F(InputTest, TwoFingersReportTheirOwnMovement) {
    input.InjectTouchDown(0, {400, 900});
    input.InjectTouchDown(1, {600, 1000});
    Step();
    ASSERT_EQ(input.TouchCount(), 2);
    input.InjectTouchMove(0, {380, 900});
    input.InjectTouchMove(1, {630, 1000});
    input.InjectTouchMove(1, {650, 1010});
    Step();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{-20, 0}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    // The delta spans the whole frame, from (600, 1000) past (630, 1000) to (650, 1010), not just
    // the last move.
    EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vec2{50, 10})) << "moves within a frame add up";
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{650, 1010}));
    input.InjectTouchUp(0, {380, 900});
    Step();
    Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_FALSE(input.PointerHeld()) << "the pointer is finger 0";
    EXPECT_EQ(input.GetTouch(5).phase, TouchPhase::Ended) << "out of range reads a lifted touch";
}

TEST_F(InputTest, HoverAndStrayEventsDoNotPress) {
    input.InjectPointerMove({30, 40});
    input.InjectTouchUp(3, {1, 1});
    input.InjectTouchMove(4, {1, 1});
    // A press at a position that is not a number is dropped whole: it neither presses nor replaces
    // the (30, 40) left by the hover.
    input.InjectPointerDown({NAN, 5});
    input.InjectTouchCancel(9);
    Step();
    EXPECT_EQ(Flags(), "");
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), (Vec2{30, 40}));
}

TEST_F(InputTest, ACanceledFingerLiftsThePointer) {
    input.InjectPointerDown({1, 1});
    Step();
    input.InjectTouchCancel(Input::kPointerFinger);
    Step();
    EXPECT_EQ(Flags(), "U");
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, ScrollWheelLastsOneFrame) {
    input.InjectScroll(Input::kScrollPerNotch);
    input.InjectScroll(Input::kScrollPerNotch);
    input.InjectScroll(NAN);
    Step();
    // Notches in one frame add up, 0.1 each on this axis, and the NAN scroll must not spoil the
    // sum.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    Step();
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, SceneChangeLiftsEveryFinger) {
    engine.RegisterScene("other", [](Scene&) {});
    input.InjectPointerDown({1, 1});
    Step();
    // This touch is still waiting for a step when the scene change is asked for, so both a held
    // finger and a queued one have to be gone afterwards.
    input.InjectTouchDown(1, {2, 2});
    engine.LoadScene("other");
    Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.PointerHeld());
}

}  // namespace
}  // namespace engine::testing
