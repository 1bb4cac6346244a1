// The window as a desktop player handles it: full screen, sizes of every shape, and its size and place
// kept between runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/camera/Screen.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using namespace engine;

TEST(LetterboxTest, ShapesOutOfRangeGetBarsOnTheirLongSides) {
    const AspectRange range;  // 0.45 to 0.75
    const struct {
        WindowSize drawable;
        Viewport view;
    } cases[] = {
        {{540, 960}, {0, 0, 540, 960}},      // portrait in range: the whole window
        {{720, 960}, {0, 0, 720, 960}},      // the widest shape still fills
        {{1280, 720}, {370, 0, 540, 720}},   // landscape: bars left and right
        {{450, 1200}, {0, 100, 450, 1000}},  // taller than a tall phone: bars above and below
        {{0, 0}, {0, 0, 0, 0}},              // a minimised window draws nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Letterbox(c.drawable, range), c.view) << c.drawable.width << "x" << c.drawable.height;
}

TEST(WindowPlacementTest, KeptPartsComeBackAndUnsoundOnesFallBack) {
    TempFolder folder;
    PreferenceStore prefs(folder.Path() / "prefs.sqlite");
    const WindowPlacement fallback;
    EXPECT_EQ(WindowPlacement::Load(prefs, fallback).size, fallback.size) << "first run";
    EXPECT_FALSE(WindowPlacement::Load(prefs, fallback).position);

    WindowPlacement kept{{700, 900}, WindowPoint{-40, 30}, true};
    kept.Save(prefs);
    WindowPlacement loaded = WindowPlacement::Load(prefs, fallback);
    EXPECT_EQ(loaded.size, kept.size);
    EXPECT_EQ(loaded.position, kept.position);
    EXPECT_TRUE(loaded.fullscreen);

    prefs.SetInt("window.width", 100000);  // odd values: the size falls back, the rest stays
    prefs.SetString("window.fullscreen", "yes");
    prefs.DeleteKey("window.y");
    loaded = WindowPlacement::Load(prefs, fallback);
    EXPECT_EQ(loaded.size, fallback.size);
    EXPECT_FALSE(loaded.position) << "half a position is none";
    EXPECT_FALSE(loaded.fullscreen);
}

class WindowMannersTest : public ClientTest {
protected:
    // The same client options with the placement kept in `prefs`.
    std::unique_ptr<Client> Reopen(PreferenceStore& prefs) {
        client.reset();
        engine.Services().prefs = &prefs;
        ClientOptions options;
        options.frames = 1;
        options.keepPlacement = true;
        std::string whyNot;
        auto opened = Client::Open(engine, options, whyNot);
        EXPECT_TRUE(opened) << whyNot;
        return opened;
    }
};

TEST_F(WindowMannersTest, F11TogglesFullScreenAndBackToTheWindowedSize) {
    Render();
    PressKey(SDL_SCANCODE_F11);
    Render(3);
    EXPECT_TRUE(client->GetWindow().Fullscreen());
    EXPECT_GT(client->GetWindow().Size().width, 540) << "the desktop of the virtual display";
    EXPECT_EQ(client->GetWindow().Placement().size, (WindowSize{540, 960})) << "kept: the windowed size";
    PressKey(SDL_SCANCODE_F11);
    Render(3);
    EXPECT_FALSE(client->GetWindow().Fullscreen());
    EXPECT_EQ(client->GetWindow().Size(), (WindowSize{540, 960}));
}

// A landscape window shows the portrait game between two bars: the HUD keeps its layout (the same
// canvas shape as in a portrait window of that height) and its buttons still take clicks.
TEST_F(WindowMannersTest, LandscapeWindowLetterboxesTheHudInsteadOfStretchingIt) {
    SDL_SetWindowSize(client->GetWindow().Handle(), 1280, 720);
    FrameImage image = Render(3);
    const Viewport view = client->View();
    ASSERT_EQ(image.width, 1280);
    EXPECT_EQ(view.height, 720);
    EXPECT_EQ(view.width, 540);
    EXPECT_EQ(Screen::Width(), view.width);
    Rgb bar = PixelAt(image, 20, 360), game = PixelAt(image, 640, 360);
    EXPECT_LT(bar.Brightness(), 120) << "dark bars beside the game";
    EXPECT_GT(game.Brightness(), bar.Brightness() + 60);

    const Rect button = *farm.button->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(button.x, 0);
    EXPECT_LE(button.x + button.width, float(view.width)) << "the HUD lies inside the view";
    const Vec2 windowPoint{float(view.x) + button.Center().x, float(view.height) - button.Center().y};
    PushMouseButton(*client, true, windowPoint);
    Render(1);
    PushMouseButton(*client, false, windowPoint);
    Render(1);
    EXPECT_EQ(farm.clicks, 1);
}

TEST_F(WindowMannersTest, SizePlaceAndFullScreenAreKeptForTheNextRun) {
    TempFolder folder;
    PreferenceStore prefs(folder.Path() / "prefs.sqlite");
    client = Reopen(prefs);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->GetWindow().Size(), (WindowSize{540, 960})) << "first run: the default";
    SDL_SetWindowSize(client->GetWindow().Handle(), 600, 800);
    SDL_SetWindowPosition(client->GetWindow().Handle(), 30, 40);
    Render(2);

    client = Reopen(prefs);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->GetWindow().Size(), (WindowSize{600, 800}));
    EXPECT_EQ(client->GetWindow().Placement().position, (WindowPoint{30, 40}));
    PressKey(SDL_SCANCODE_F11);
    Render(3);

    client = Reopen(prefs);
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->GetWindow().Fullscreen());
    EXPECT_EQ(client->GetWindow().Placement().size, (WindowSize{600, 800}));

    // A place no display shows any more opens the window centred instead.
    client.reset();
    WindowPlacement{{600, 800}, WindowPoint{50000, 50000}, false}.Save(prefs);
    client = Reopen(prefs);
    ASSERT_TRUE(client);
    const WindowPoint at = *client->GetWindow().Placement().position;
    EXPECT_LT(at.x, 10000);
    EXPECT_LT(at.y, 10000);
    client.reset();
    engine.Services().prefs = nullptr;
}

}  // namespace
}  // namespace dalvony_test
