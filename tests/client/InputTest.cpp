/*
 * Turns hand-made SDL mouse, finger and wheel events into engine input and checks what a game
 * would read. Each event goes through the bridge together with the window size, the drawable size
 * and the current view, then one fixed engine step runs, and only after that is the shared Input
 * queried.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/input/Input.h"

namespace dalvony_test {
namespace {

using namespace engine;

// A 540×960 window on a drawable twice as large, as on a high-DPI screen.
class SdlInputTest : public ::testing::Test {
protected:
    // The view is read at each call, so a test letterboxes the picture by assigning it before its
    // first event.
    void Feed(const SDL_Event& e) { EXPECT_TRUE(bridge.Handle(e, {540, 960}, {1080, 1920}, view)); }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL_Event is a union, so the motion fields share storage with the button fields above
        // and are written last.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        }
        Feed(e);
    }
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Feed(e);
    }
    void Step() { engine.Step(kFixedStep); }

    Viewport view{0, 0, 1080, 1920};
    Engine engine;
    Input& input = Input::Get();
    // Takes the reference declared just above, so it has to stay below it.
    SdlInput bridge{input};
};

TEST_F(SdlInputTest, MouseIsThePointerInDrawablePixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Step();
    EXPECT_TRUE(input.PointerDown());
    // Window pixels double and y turns over: (10, 20) becomes (20, 40) from the top, which is 1880
    // from the bottom.
    EXPECT_EQ(input.PointerPosition(), (Vec2{20, 1920 - 40}));
    EXPECT_EQ(input.TouchCount(), 1);
    Mouse(SDL_MOUSEMOTION, 110, 20);
    Step();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{200, 0}));
    Mouse(SDL_MOUSEBUTTONUP, 110, 20);
    Step();
    EXPECT_TRUE(input.PointerUp());
}

TEST_F(SdlInputTest, TouchCopiesOfTheMouseAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID);
    Step();
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlInputTest, TwoFingersPinchAndTheFirstIsThePointer) {
    Finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 902, 0.75f, 0.5f);
    Step();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), (Vec2{270, 960}));
    Finger(SDL_FINGERMOTION, 902, 0.875f, 0.5f);
    Step();
    // The finger moved 0.125 of the width, and 0.125 × 1080 = 135.
    EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vec2{135, 0}));
    Finger(SDL_FINGERUP, 901, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 902, 0.875f, 0.5f);
    Step();
    Step();
    EXPECT_EQ(input.TouchCount(), 0);
    // A lifted finger's id is free again: the next first finger is the pointer.
    Finger(SDL_FINGERDOWN, 903, 0.5f, 0.5f);
    Step();
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
}

TEST_F(SdlInputTest, InALetterboxedViewPositionsCountFromTheViewsCorner) {
    view = {300, 100, 480, 1720};  // bars of 300 pixels left and right, 100 above and below
    Mouse(SDL_MOUSEBUTTONDOWN, 150 + 10, 50 + 20);
    Step();
    // Window (160, 70) is (320, 140) on the drawable; less the corner (300, 100) that leaves (20,
    // 40) from the view's top left.
    EXPECT_EQ(input.PointerPosition(), (Vec2{20, 1720 - 40}));
    Mouse(SDL_MOUSEBUTTONUP, 150 + 10, 50 + 20);
    Finger(SDL_FINGERDOWN, 904, 0.5f, 0.5f);
    Step();
    Step();
    // Finger coordinates are fractions of the whole window, bars included: half of 1080 is 540,
    // and the bar's 300 comes off afterwards.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{540 - 300, 960 - 100}));
}

TEST_F(SdlInputTest, WheelIsTheZoomAxisAtTheSensitivitySet) {
    input.SetScrollPerNotch(4.5f);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Feed(e);
    Step();
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollWheelAxis), 2 * 4.5f);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(e);
    // The axis must read -9 here, not 0, so the 9 of the earlier step may not linger.
    Step();
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollWheelAxis), -2 * 4.5f);
}

}  // namespace
}  // namespace dalvony_test
