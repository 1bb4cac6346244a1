// The store in the real scene, by taps: the exchange packs priced in gems and paying seconds of the
// earning of the last refresh, packs the player cannot pay, the two video buttons, and a drag over the
// packs that scrolls the store and buys nothing.
#include <gtest/gtest.h>

#include <string>

#include "economy/Constants.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "presentation/DragScroll.h"
#include "presentation/UIHandler.h"
#include "progression/StoreHandler.h"
#include "tests/progression/BoostGame.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;
using dalvony::StoreHandler;
using engine::AdOutcome;

constexpr const char* kPanel = "Canvas/Panels/StorePanel";
const std::string kContent = std::string(kPanel) + "/StoreContent/Viewport/WholeContent";
const std::string kPacks = kContent + "/MoreMoney/Pack";

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(boost.Booted());
        boost.EarnPerSecond(2);
        Store().Init();
        boost.Press("Canvas/TopHUD/SecondaryButtons/StoreButton");
        Game().RunSeconds(0.6f);
    }
    RealGame& Game() { return boost.game; }
    StoreHandler& Store() { return *StoreHandler::Instance(); }
    dalvony::DragScroll& Scroll() {
        return *Game()
                    .Find(std::string(kPanel) + "/StoreContent/Viewport")
                    .GetComponent<dalvony::DragScroll>();
    }
    // Scrolls the content so that `path` is in the middle of the viewport.
    void ScrollTo(const std::string& path) {
        const float viewportMiddle = Game().ScreenPointOfUi(std::string(kPanel) + "/StoreContent/Viewport").y;
        const auto* rect = Game().Find(kContent).GetComponent<engine::RectTransform>();
        const float pixels = viewportMiddle - Game().ScreenPointOfUi(path).y;
        Scroll().ScrollBy(pixels * rect->CanvasRect()->height / rect->ScreenRect()->height);
    }

    BoostGame boost;
};

// With an earning of 2 a second and the default multipliers: what each pack shows, costs and pays. The
// dearest pays for its 2,500 gems at the rate of the 1,200-gem pack (600K × 2500 / 1200).
TEST_F(StoreTest, EachExchangePackPaysItsMoneyForMoreGemsThanItsPrice) {
    struct Case {
        int id;
        double money;
        const char* shown;
    };
    const Case cases[] = {{0, 10000, "+10K"},   {1, 24000, "+24K"},   {2, 30000, "+30K"},
                          {3, 200000, "+200K"}, {4, 600000, "+600K"}, {5, 1250000, "+1.25M"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + 1);
        const std::string pack = kPacks + std::to_string(c.id + 1);
        const int price = StoreHandler::PackPrice(c.id);
        EXPECT_EQ(boost.TextAt(pack + "/Value"), c.shown);
        EXPECT_EQ(boost.TextAt(pack + "/Price/Amount"), std::to_string(price));
        ScrollTo(pack);
        const IdleCurrency money = Game().Store().gameCurrency;

        boost.SetGems(price);
        boost.Press(pack);
        EXPECT_EQ(boost.Message(),
                  std::make_pair(std::string("Not Enough"), std::string("You do not have enough gems")));
        EXPECT_TRUE(SameAmount(Game().Store().gems, price));
        EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, money.RealValue()));
        boost.CloseMessage();
        Game().RunSeconds(0.3f);

        boost.SetGems(price + 1);
        boost.Press(pack);
        EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, (money + IdleCurrency(c.money)).RealValue()));
        EXPECT_TRUE(SameAmount(Game().Store().gems, 1));
        EXPECT_EQ(boost.Message().first, "Purchased");
        EXPECT_EQ(boost.Message().second, "You got " + std::string(c.shown + 1) + " money");
        EXPECT_EQ(boost.TextAt(std::string(kPanel) + "/StoreContent/Header/Gems/Value"), "1");
        boost.CloseMessage();
        Game().RunSeconds(0.3f);
    }
}

// The amounts are those of the last refresh while the store stays open: the HUD's, every 30 seconds.
TEST_F(StoreTest, PacksPayTheEarningOfTheLastRefresh) {
    boost.EarnPerSecond(4);
    boost.SetGems(51);
    ScrollTo(kPacks + "1");
    const IdleCurrency money = Game().Store().gameCurrency;
    boost.Press(kPacks + "1");
    EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, (money + IdleCurrency(10000)).RealValue()));
    Game().Hud().UpdateStoreValues();
    EXPECT_EQ(boost.TextAt(kPacks + "1/Value"), "+20K");
}

// A first session has no periodic refresh: the store opened again after the farm has grown shows and
// pays the earning of now, on every pack's card.
TEST_F(StoreTest, ShowingTheStoreAgainRefreshesThePacksToTheEarningOfNow) {
    const char* const shownAtFourPerSecond[] = {"+20K", "+48K", "+60K", "+400K", "+1.2M", "+2.5M"};
    boost.Press(std::string(kPanel) + "/StoreContent/Header/CloseButton");
    Game().RunSeconds(0.5f);
    ASSERT_FALSE(Game().Shown(kPanel));
    boost.EarnPerSecond(4);
    Game().RunSeconds(35);
    EXPECT_EQ(boost.TextAt(kPacks + "1/Value"), "+10K") << "no refresh while the store is closed";

    boost.Press("Canvas/TopHUD/SecondaryButtons/StoreButton");
    Game().RunSeconds(0.6f);
    for (int id = 0; id < StoreHandler::kPackCount; ++id)
        EXPECT_EQ(boost.TextAt(kPacks + std::to_string(id + 1) + "/Value"), shownAtFourPerSecond[id])
            << id + 1;
    boost.SetGems(51);
    ScrollTo(kPacks + "1");
    const IdleCurrency money = Game().Store().gameCurrency;
    boost.Press(kPacks + "1");
    EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, (money + IdleCurrency(20000)).RealValue()));
    EXPECT_EQ(boost.Message().second, "You got 20K money");
}

TEST_F(StoreTest, EitherVideoButtonPaysTenGemsAfterAWatchedVideo) {
    struct Case {
        const char* button;
        const char* placement;
        bool message;  // the gem video says so; the money video shows its effect instead
    };
    const Case cases[] = {{"VideoForMoney", "store_money", false}, {"VideoForDimond", "store_gems", true}};
    auto& kit = engine::LocalAdKit::Get();
    Game().RunSeconds(kit.RewardedAfterInterstitialSeconds() + 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string watch = kContent + "/" + c.button + "/WatchButton";
        ScrollTo(watch);
        boost.SetGems(7);
        const IdleCurrency money = Game().Store().gameCurrency;

        kit.SetOutcome(AdOutcome::None);
        boost.Press(watch);
        EXPECT_TRUE(Game().Shown(kContent + "/VideoNotAvailable"));
        kit.SetOutcome(AdOutcome::CloseEarly);
        boost.Press(watch);
        boost.RunVideo();
        EXPECT_TRUE(SameAmount(Game().Store().gems, 7));

        kit.SetOutcome(AdOutcome::Ready);
        boost.Press(watch);
        boost.RunVideo();
        EXPECT_TRUE(SameAmount(Game().Store().gems, 17));
        EXPECT_EQ(Game().Store().gameCurrency, money) << "gems, not money";
        EXPECT_TRUE(Game().Called(std::string("rewarded_video placement ") + c.placement));
        if (c.message) {
            EXPECT_EQ(boost.Message(),
                      std::make_pair(std::string("Store"), std::string("\nYou got 10 gems successfully.\n")));
            boost.CloseMessage();
        } else {
            EXPECT_EQ(boost.Message().first, "");
            EXPECT_TRUE(Store().particleObject->ActiveSelf());
            Game().RunSeconds(StoreHandler::kParticleTime);
            EXPECT_FALSE(Store().particleObject->ActiveSelf());
        }
        Game().RunSeconds(0.5f);
    }
}

// A finger that goes down on a pack and drags scrolls the store; it buys nothing on release.
TEST_F(StoreTest, ADragOverThePacksScrollsAndBuysNothing) {
    boost.SetGems(5000);
    ScrollTo(kPacks + "1");
    const engine::Vec2 start = Game().ScreenPointOfUi(kPacks + "1");
    const float before = Game().Find(kContent).GetComponent<engine::RectTransform>()->anchoredPosition.y;
    Game().Tap(start, {0, 120});
    EXPECT_GT(Game().Find(kContent).GetComponent<engine::RectTransform>()->anchoredPosition.y, before);
    EXPECT_TRUE(SameAmount(Game().Store().gems, 5000));
    Game().Step();
    boost.Press(kPacks + "1");
    EXPECT_TRUE(SameAmount(Game().Store().gems, 5000 - StoreHandler::PackPrice(0))) << "a tap still buys";

    // The content stops at its ends.
    Scroll().ScrollBy(-1e6f);
    EXPECT_EQ(Game().Find(kContent).GetComponent<engine::RectTransform>()->anchoredPosition.y, 0);
}

}  // namespace
}  // namespace dalvony_test
