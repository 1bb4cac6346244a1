// The flying offers in the window, played with SDL mouse events: a gem button flies over the farm, a
// click on it opens the gem offer, "Watch video" puts the ad kit's card over the game, and its close
// button ends the video early, unpaid. Screenshots are written into the build folder:
// offers_1_flying_button.png, offers_2_gem_panel.png, offers_3_video_card.png.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ads/LocalAdKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/AdCard.h"
#include "platform/backend/sdl/Client.h"
#include "platform/camera/Screen.h"
#include "progression/RandomFlyingButton.h"
#include "progression/RvHandler.h"
#include "tests/client/GameWindowTest.h"

namespace dalvony_test {
namespace {

using engine::Vec2;

class OffersClientTest : public GameWindowTest {
protected:
    OffersClientTest() : GameWindowTest(game) {}
    void TearDown() override {
        engine::AudioListener::SetVolume(1);
        GameWindowTest::TearDown();
    }

    void Click(Vec2 window) { ClickAt(window, 2); }

    RealGame game{{.progress = {.firstRunClosed = true}}};
};

TEST_F(OffersClientTest, AFlyingGemOpensItsOfferAndTheVideoCardClosedEarlyPaysNothing) {
    auto& kit = engine::LocalAdKit::Get();
    engine::AdKitSettings settings = kit.Settings();
    settings.rewardedAfterInterstitial = 0;
    kit.Configure(settings);
    kit.SetOutcome(engine::AdOutcome::Ready);
    dalvony::RvHandler& handler = *dalvony::RvHandler::Instance();
    handler.Init();
    handler.CancelInvoke();
    handler.InstantiateDimondFlyingButton();
    engine::GameObject& buttons = game.Find("Farm/FlyingButtons");
    ASSERT_EQ(buttons.ChildCount(), 1);
    auto* button = buttons.Child(0).GetComponent<dalvony::RandomFlyingButton>();
    button->currentTime = 2;  // well into its first curve
    engine::FrameImage flying = Render(3);
    Screenshot(flying, "offers_1_flying_button.png");
    const Vec2 at = game.ScreenPointOf(button->transform().Position());
    const Rgb gem = PixelAt(flying, int(at.x), flying.height - int(at.y));
    EXPECT_TRUE(Bluish(gem)) << gem.r << " " << gem.g << " " << gem.b;

    Click(ScreenToWindow(at));
    const std::string panel = "Canvas/Panels/RvPanels/dimondRewardPanelPre";
    ASSERT_TRUE(game.Shown(panel));
    Render(20);  // the button has gone
    EXPECT_EQ(buttons.ChildCount(), 0);
    Screenshot(Render(1), "offers_2_gem_panel.png");

    const dalvony::IdleCurrency gems = game.Store().gems;
    Click(WindowPointOf(*client, game.Find(panel + "/Card/WatchVideoButton")));
    ASSERT_NE(kit.Showing(), nullptr);
    engine::FrameImage card = Render(60);
    Screenshot(card, "offers_3_video_card.png");
    EXPECT_LT(PixelAt(card, 5, card.height / 2).Brightness(), 120) << "the card covers the farm";
    EXPECT_EQ(engine::AudioListener::Volume(), 0);

    // A click on the farm's HUD under the card reaches nothing; the close button ends the video.
    Click(WindowPointOf(*client, game.Find("Canvas/BottomHUD/UpgradeButton")));
    ASSERT_NE(kit.Showing(), nullptr);
    const engine::AdCard::Box close = engine::AdCard::CloseButtonBox(client->GetWindow().DrawableSize());
    Click({(close.min.x + close.max.x) / 2, (close.min.y + close.max.y) / 2});
    EXPECT_EQ(kit.Showing(), nullptr);
    Render(400);  // past the video's length
    EXPECT_EQ(game.Store().gems, gems);
    EXPECT_EQ(engine::AudioListener::Volume(), 1);
    EXPECT_TRUE(game.Shown(panel)) << "the offer waits for another try";
}

}  // namespace
}  // namespace dalvony_test
