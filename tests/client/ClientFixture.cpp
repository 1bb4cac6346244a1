/*
 * Turns test steps into SDL events and rendered frames, and reads colours back from those frames.
 * Input is queued under the window's id and waits for a later frame, so a click renders between
 * its press and its release. Screen coordinates count up from the bottom while window and image
 * coordinates count down from the top, so the conversions flip y by the screen height.
 */
#include "tests/client/ClientFixture.h"

#include <SDL.h>

#include <filesystem>

#include "platform/backend/sdl/Screenshot.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/ui/RectTransform.h"

namespace dalvony_test {

using namespace engine;

Rgb PixelAt(const FrameImage& image, int x, int y) {
    // A point outside the image reads the nearest edge pixel: x = -5 gives column 0. The image
    // must have at least one pixel, since clamp needs its low bound not above its high one.
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

bool Reddish(Rgb p) {
    return p.r > p.g + 60 && p.r > p.b + 60;
}
bool Greenish(Rgb p) {
    return p.g > p.r + 20 && p.g > p.b + 20;
}
bool Bluish(Rgb p) {
    return p.b > p.r + 60 && p.b > p.g + 20;
}
// The green margin sets orange apart from red: (255, 160, 60) passes, (255, 60, 50) does not.
bool Orangeish(Rgb p) {
    return p.r > p.b + 80 && p.g > p.b + 30 && p.r > p.g;
}

void WindowTest::SetUp() {
    VirtualDisplay& display = VirtualDisplay::Shared();
    if (!display.Ok()) GTEST_SKIP() << display.Problem();
}

void WindowTest::OpenWindow(Engine& engine, std::optional<WindowSize> size) {
    std::string whyNot;
    ClientOptions options;
    options.frames = 1;  // automation: no vsync
    options.size = size;
    client = Client::Open(engine, options, whyNot);
    ASSERT_TRUE(client) << "no window on " << VirtualDisplay::Shared().Name() << ": " << whyNot;
}

FrameImage WindowTest::Render(int frames) {
    FrameImage image;
    // Only the last frame fills the image; with zero frames it is returned as default-made.
    for (int i = 0; i < frames; ++i) client->Frame(kFixedStep, i + 1 == frames ? &image : nullptr);
    return image;
}

void WindowTest::Screenshot(const FrameImage& image, const char* name) {
    ASSERT_TRUE(WritePng(std::filesystem::path(DALVONY_BINARY_DIR) / name, image));
}

Vec2 WindowTest::ScreenToWindow(Vec2 screen) const {
    const WindowSize window = client->GetWindow().Size();
    // One factor, from the widths, serves both axes. With a 540-wide window and a 1080 by 1920
    // screen, the point (540, 1920) becomes (270, 0).
    const float toWindow = float(window.width) / float(Screen::Width());
    return {screen.x * toWindow, (float(Screen::Height()) - screen.y) * toWindow};
}

void WindowTest::ClickAt(Vec2 windowPoint, int framesAfter) {
    PushMouseButton(*client, true, windowPoint);
    Render(1);
    PushMouseButton(*client, false, windowPoint);
    Render(framesAfter);
}

void WindowTest::PressKey(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = client->GetWindow().Id();
    // Only the scancode is set, the key symbol stays zero, and no release follows.
    event.key.keysym.scancode = key;
    event.key.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void ClientTest::SetUp() {
    WindowTest::SetUp();
    // The skip returned only from the base set-up; without this check the farm and window would
    // still be made.
    if (IsSkipped()) return;
    BuildTestFarm(engine, farm);
    OpenWindow(engine);
}

// Flips y without scaling, so the image must have the screen's size. A point off the screen
// records a failure but is still returned.
Vec2 ClientTest::ImagePoint(Vec3 world) const {
    Vec3 screen = farm.camera->WorldToScreenPoint(world);
    EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x < float(Screen::Width()) &&
                screen.y < float(Screen::Height()))
        << "(" << world.x << ", " << world.y << ", " << world.z << ") is off the screen";
    return {screen.x, float(Screen::Height()) - screen.y};
}

Rgb ClientTest::PixelOfWorld(const FrameImage& image, Vec3 world) const {
    Vec2 p = ImagePoint(world);
    return PixelAt(image, int(p.x), int(p.y));
}

Vec2 WindowPointOf(const Client& client, const GameObject& uiObject) {
    Rect r = *uiObject.GetComponent<RectTransform>()->ScreenRect();
    WindowSize window = client.GetWindow().Size();
    float toWindow = float(window.width) / float(Screen::Width());
    return {r.Center().x * toWindow, (float(Screen::Height()) - r.Center().y) * toWindow};
}

void PushMouseButton(const Client& client, bool pressed, Vec2 windowPoint) {
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = client.GetWindow().Id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = int(windowPoint.x);
    event.button.y = int(windowPoint.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace dalvony_test
