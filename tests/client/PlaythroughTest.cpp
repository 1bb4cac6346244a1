// The opening of the game as a new player plays it in the window, with SDL mouse events: the first-run
// panel's two guided taps, the rest of the ten calves from the bottom bar, the feeding wait area's
// manager tapped while milking is still locked (its hint takes the camera to the lock), milking bought by
// a tap on the lock, the wait area's cows sent on, and a drag that brings the meat factory into view.
// Screenshots are written at four moments into the build folder: playthrough_1_first_run.png,
// playthrough_2_ten_calves.png, playthrough_3_milking.png, playthrough_4_meat_factory.png.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "farm/TutorialPanel.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/Client.h"
#include "platform/camera/Screen.h"
#include "platform/collision/Collider.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/ui/EventSystem.h"
#include "tests/client/GameWindowTest.h"

namespace dalvony_test {
namespace {

using engine::Vec2;

class PlaythroughTest : public GameWindowTest {
protected:
    PlaythroughTest() : GameWindowTest(game) {}

    // Game time that the player only watches: stepped without drawing, then one frame drawn.
    bool WaitFor(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60) && !done(); ++i) game.Step();
        Render(1);
        return done();
    }
    void Screenshot(const engine::FrameImage& image, const char* name) {
        GameWindowTest::Screenshot(image, name);
        // Not a blank frame: the top-left, the middle and the bottom differ.
        const Rgb a = PixelAt(image, 5, 5), b = PixelAt(image, image.width / 2, image.height / 2),
                  c = PixelAt(image, image.width / 2, image.height - 40);
        EXPECT_TRUE(a.Brightness() != b.Brightness() || b.Brightness() != c.Brightness()) << name;
    }

    // The finger (the left button held) moved to a screen point.
    void MoveTo(Vec2 screen) {
        const Vec2 at = ScreenToWindow(screen);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = client->GetWindow().Id();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = int(at.x);
        event.motion.y = int(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Render(1);
    }
    void Click(Vec2 screen) { ClickAt(ScreenToWindow(screen)); }
    // A finger drawn across the farm, held a moment at the end so that the camera settles.
    void Drag(Vec2 from, Vec2 to) {
        PushMouseButton(*client, true, ScreenToWindow(from));
        Render(1);
        constexpr int kSteps = 20;
        for (int i = 1; i <= kSteps; ++i) MoveTo(from + (to - from) * (float(i) / kSteps));
        Render(90);
        PushMouseButton(*client, false, ScreenToWindow(to));
        Render(1);
    }
    Vec2 UiCentre(const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect()->Center();
    }
    bool OverUiNear(Vec2 screen) {
        for (float dx : {-2.0f, 0.0f, 2.0f})
            for (float dy : {-2.0f, 0.0f, 2.0f})
                if (engine::EventSystem::Get().IsPointerOverUI(screen + Vec2{dx, dy})) return true;
        return false;
    }
    // A point where the player sees a farm object and can tap it: on its collider's outline on screen,
    // clear of the interface, with the object itself first along the camera's ray.
    Vec2 TapPointOf(std::string_view path) {
        engine::GameObject& object = game.Find(path);
        const engine::Bounds b = object.GetComponent<engine::BoxCollider>()->WorldBounds();
        constexpr int kSamples = 8;
        for (int i = 1; i < kSamples; ++i)
            for (int j = 1; j < kSamples; ++j)
                for (int k : {kSamples / 2, 1, kSamples - 1}) {
                    const engine::Vec3 at{b.min.x + (b.max.x - b.min.x) * float(i) / kSamples,
                                          b.min.y + (b.max.y - b.min.y) * float(j) / kSamples,
                                          b.min.z + (b.max.z - b.min.z) * float(k) / kSamples};
                    const Vec2 screen = game.ScreenPointOf(at);
                    // Clear of the interface by a few pixels: the click lands on a whole window pixel.
                    if (OverUiNear(screen)) continue;
                    auto hit =
                        engine::CollisionSystem::Get().Raycast(game.Camera().ScreenPointToRay(screen), 1000);
                    if (hit && hit->gameObject == &object) return screen;
                }
        ADD_FAILURE() << path << " shows nowhere the player can tap it";
        return {};
    }
    int Calves() { return game.Farm().CowCreatedFromBreeding.Get(); }

    RealGame game{GameSteps{}};
};

TEST_F(PlaythroughTest, TheOpeningFromTheFirstRunPanelToMilking) {
    // 1. The first-run panel: the hand on the first breeding button.
    Screenshot(Render(30), "playthrough_1_first_run.png");
    auto& panel = *game.Find("Canvas/Panels/TutorialPanel").GetComponent<dalvony::TutorialPanel>();
    Click(UiCentre(*panel.hand));
    Click(UiCentre(*panel.hand));
    ASSERT_EQ(Calves(), 2);
    ASSERT_TRUE(game.Shown("Canvas/BottomHUD"));

    // 2. Ten calves from the bottom bar, as fast as feeding takes them.
    const Vec2 breed = UiCentre(game.Find("Canvas/BottomHUD/BreedButtons/BlackCowButton"));
    while (Calves() < 10) {
        ASSERT_TRUE(WaitFor([&] { return game.Farm().ChechIfCowCanGenerateFromBreeding(); }, 120));
        Click(breed);
    }
    EXPECT_EQ(game.Farm().IsFirstLaunch.Get(), 1);
    EXPECT_TRUE(game.Shown("Canvas/BottomHUD/UpgradeButton"));
    Screenshot(Render(200), "playthrough_2_ten_calves.png");  // the camera has glided back

    // 3. A cow in the wait area; its manager sends it on, but milking is still locked: the hint takes the
    // camera to the lock, which the player taps where it shows beside the bottom bar's buttons to buy
    // milking; then the manager again.
    ASSERT_TRUE(WaitFor([&] { return game.Farm().CowInFeeding_Queue.Get() > 0; }, 180));
    Click(TapPointOf("Farm/Stations/FeedingWaitArea/Manager"));
    EXPECT_TRUE(game.Shown("Farm/Hints/milkingUnlockTuto"));
    Render(150);
    ASSERT_GT(game.Store().gameCurrency.RealValue(), game.Store().baseValue.unlock_Cost_milking.RealValue());
    Click(TapPointOf("Farm/Stations/Milking/Lock"));
    ASSERT_EQ(game.Farm().IsMilkingUnlock.Get(), 1);
    Render(90);
    Click(TapPointOf("Farm/Stations/FeedingWaitArea/Manager"));
    EXPECT_GT(game.Farm().CowCount_WhoStartedForMilking.Get() + game.Farm().CowInMilking.Get(), 0);
    Screenshot(Render(240), "playthrough_3_milking.png");

    // 4. One finger drawn down the farm brings the meat factory's lock into view, between the bars.
    const float width = float(engine::Screen::Width()), height = float(engine::Screen::Height());
    Drag({width * 0.5f, height * 0.7f}, {width * 0.5f, height * 0.3f});
    const engine::FrameImage afterDrag = Render(1);
    const Vec2 lock = game.ScreenPointOf(game.Find("Farm/Stations/MeatFactory/Lock").transform().Position());
    EXPECT_GT(lock.y, UiCentre(game.Find("Canvas/BottomHUD")).y);
    EXPECT_LT(lock.y, UiCentre(game.Find("Canvas/TopHUD")).y);
    EXPECT_TRUE(lock.x > 0 && lock.x < width);
    Screenshot(afterDrag, "playthrough_4_meat_factory.png");
}

}  // namespace
}  // namespace dalvony_test
