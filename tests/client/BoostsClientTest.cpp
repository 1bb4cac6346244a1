// Time travel and the store in the window, played with SDL mouse clicks: the bottom bar's button opens
// the time-travel panel, a pack runs its timer and the reward page collects; the store's button opens
// the store, whose exchange packs lie further down. Screenshots are written into the build folder:
// boosts_1_time_travel.png, boosts_2_timer.png, boosts_3_reward.png, boosts_4_store.png,
// boosts_5_store_exchange.png.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/Client.h"
#include "presentation/DragScroll.h"
#include "presentation/TopHUD.h"
#include "tests/client/GameWindowTest.h"

namespace dalvony_test {
namespace {

constexpr const char* kPanel = "Canvas/Panels/TimeTravelParent/TimeTravelPanel";
constexpr const char* kStore = "Canvas/Panels/StorePanel/StoreContent";

class BoostsClientTest : public GameWindowTest {
protected:
    BoostsClientTest() : GameWindowTest(game) {}
    void SetUp() override {
        GameWindowTest::SetUp();
        if (!WindowOpen()) return;
        game.Hud().ShowSecondaryButtonGroups(true);
        game.Farm().CowCreatedFromBreeding.Set(10);
        game.Store().BreedingInfo.earningPerSecValue = dalvony::IdleCurrency(12.5);
        game.Store().UpdateGems(dalvony::IdleCurrency(240), false);
    }

    void Click(const std::string& path) { GameWindowTest::Click(path, 2); }
    // The card of a page in the middle of the window is the panel's cream, not the farm.
    void ExpectCardAt(const engine::FrameImage& image, const std::string& path) {
        const engine::Vec2 at = WindowPointOf(*client, game.Find(path));
        const Rgb p = PixelAt(image, int(at.x), int(at.y));
        EXPECT_GT(p.Brightness(), 650) << path << ": " << p.r << " " << p.g << " " << p.b;
    }

    RealGame game{{.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(BoostsClientTest, TheTimeTravelPanelRunsAPackAndTheStoreShowsItsOffers) {
    Render(3);
    Click("Canvas/BottomHUD/SecondaryButtons/TimeTravelButton");
    ASSERT_TRUE(game.Shown(kPanel));
    const engine::FrameImage packs = Render(30);
    Screenshot(packs, "boosts_1_time_travel.png");
    ExpectCardAt(packs, std::string(kPanel) + "/MainBg/Subtitle");

    Click(std::string(kPanel) + "/MainBg/Pack1");
    Screenshot(Render(100), "boosts_2_timer.png");
    EXPECT_TRUE(game.Shown(std::string(kPanel) + "/TimeRunningBg"));
    const engine::FrameImage reward = Render(200);
    Screenshot(reward, "boosts_3_reward.png");
    ASSERT_TRUE(game.Shown(std::string(kPanel) + "/RewardBg"));
    const dalvony::IdleCurrency money = game.Store().gameCurrency;
    Click(std::string(kPanel) + "/RewardBg/CollectButton");
    EXPECT_GT(game.Store().gameCurrency, money + dalvony::IdleCurrency(3600 * 125 - 1));
    Render(120);
    EXPECT_EQ(game.Scene().Find(kPanel), nullptr);

    game.Hud().UpdateStoreValues();  // the HUD's refresh, every 30 seconds
    Click("Canvas/TopHUD/SecondaryButtons/StoreButton");
    const engine::FrameImage store = Render(40);
    Screenshot(store, "boosts_4_store.png");
    ExpectCardAt(store, std::string(kStore) + "/Viewport/WholeContent/VideoForMoney");
    game.Find(std::string(kStore) + "/Viewport").GetComponent<dalvony::DragScroll>()->ScrollBy(2300);
    Screenshot(Render(2), "boosts_5_store_exchange.png");
}

}  // namespace
}  // namespace dalvony_test
