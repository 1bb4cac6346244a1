#pragma once
// The client tests' windows on the test process's own Xvfb: the window and mouse every test shares,
// and the small test farm (the real game in a window: tests/client/GameWindowTest.h).

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/Client.h"
#include "platform/core/Engine.h"
#include "tests/client/TestFarm.h"
#include "tests/client/VirtualDisplay.h"

namespace dalvony_test {

// Pixel helpers: the image's rows run top-down.
struct Rgb {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};
Rgb PixelAt(const engine::FrameImage& image, int x, int y);
bool Reddish(Rgb p);
bool Greenish(Rgb p);
bool Bluish(Rgb p);
bool Orangeish(Rgb p);

// The centre of a UI object's rectangle in window coordinates (y down), as SDL's mouse reports it.
engine::Vec2 WindowPointOf(const engine::Client& client, const engine::GameObject& uiObject);
// Queues an SDL left-button press or release at a window point, for the client's next frame.
void PushMouseButton(const engine::Client& client, bool pressed, engine::Vec2 windowPoint);

// A window on the test process's own display, frames stepped at the fixed step, and a player's mouse
// on it. A test without a display is skipped, saying why.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    // The window goes before what it shows (the test's engine or game).
    void TearDown() override { client.reset(); }
    // Opens the window on the engine (at the size given, else the client's own); a failed assertion
    // when it cannot.
    void OpenWindow(engine::Engine& engine, std::optional<engine::WindowSize> size = {});

    // Renders `frames` frames and returns the last.
    engine::FrameImage Render(int frames = 2);
    // Writes the image into the build folder under `name`.
    void Screenshot(const engine::FrameImage& image, const char* name);
    // Screen pixels (origin bottom-left) to the window's (origin top-left).
    engine::Vec2 ScreenToWindow(engine::Vec2 screen) const;
    // A left click at a window point (press, a frame, release), then `framesAfter` frames.
    void ClickAt(engine::Vec2 windowPoint, int framesAfter = 1);
    void Click(const engine::GameObject& uiObject, int framesAfter = 1) {
        ClickAt(WindowPointOf(*client, uiObject), framesAfter);
    }
    // Queues a key press for the client's next frame.
    void PressKey(SDL_Scancode key);

    std::unique_ptr<engine::Client> client;
};

// The small test farm in the window.
class ClientTest : public WindowTest {
protected:
    void SetUp() override;

    // Where a world point shows in the image.
    engine::Vec2 ImagePoint(engine::Vec3 world) const;
    Rgb PixelOfWorld(const engine::FrameImage& image, engine::Vec3 world) const;

    engine::Engine engine;
    TestFarm farm;
};

}  // namespace dalvony_test
