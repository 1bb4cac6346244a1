#pragma once
// A window on the test process's own Xvfb showing the test farm, frames stepped at the fixed step.

#include <gtest/gtest.h>

#include <memory>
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

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Renders `frames` frames and returns the last.
    engine::FrameImage Render(int frames = 2);
    // Where a world point shows in the image.
    engine::Vec2 ImagePoint(engine::Vec3 world) const;
    Rgb PixelOfWorld(const engine::FrameImage& image, engine::Vec3 world) const;

    engine::Engine engine;
    TestFarm farm;
    std::unique_ptr<engine::Client> client;
};

}  // namespace dalvony_test
