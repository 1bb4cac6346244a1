// Time travel in the real scene, by taps: the panel made from its template at each tap of the bottom
// bar's button, what each pack costs and pays, packs the player cannot pay, the free pack after a
// video, and the panel going when it is closed or collected.
#include <gtest/gtest.h>

#include <string>

#include "economy/CellsPackData.h"
#include "economy/Constants.h"
#include "progression/TimeTravel.h"
#include "tests/progression/BoostGame.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;
using dalvony::TimeTravel;
using engine::AdOutcome;

constexpr const char* kButton = "Canvas/BottomHUD/SecondaryButtons/TimeTravelButton";
constexpr const char* kParent = "Canvas/Panels/TimeTravelParent";
const std::string kPanel = std::string(kParent) + "/TimeTravelPanel";
constexpr double kPerSecond = 50;

class TimeTravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(boost.Booted());
        boost.EarnPerSecond(kPerSecond);
    }
    RealGame& Game() { return boost.game; }
    int Panels() { return Game().Find(kParent).ChildCount(); }
    TimeTravel& Panel() { return *Game().Find(kPanel).GetComponent<TimeTravel>(); }
    // Opens a panel by its button and lets its pack page slide in.
    void Open() {
        boost.Press(kButton);
        Game().RunSeconds(0.4f);
    }
    // From a pick to the reward page: the slide, the timer and the wait after it.
    void RunTimer() { Game().RunSeconds(0.3f + Panel().animaTime + 1.0f + 0.4f); }
    std::string Page() {
        for (engine::GameObject* page : {Panel().rewardBg, Panel().timeRunningBg, Panel().mainBg})
            if (page->ActiveSelf()) return page->Name();
        return "";
    }

    BoostGame boost;
};

TEST_F(TimeTravelTest, TimerTextShowsMinutesSecondsAndHundredths) {
    const std::pair<float, const char*> cases[] = {{0, "00:00:00"},
                                                   {61.5f, "01:01:50"},
                                                   {59.996f, "00:59:99"},
                                                   {3600, "60:00:00"},
                                                   {86400, "1440:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeTravel::TimerText(seconds), text) << seconds;
}

// Each tap makes a new panel from the template and fills it; taps within a second of one are ignored.
TEST_F(TimeTravelTest, EachTapMakesAFilledPanelThatTheCloseButtonDestroys) {
    ASSERT_EQ(Panels(), 0);
    boost.Press(kButton);
    boost.Press(kButton);
    EXPECT_EQ(Panels(), 1) << "the button waits a second after a tap";
    Game().RunSeconds(0.4f);
    const TimeTravel& panel = Panel();
    EXPECT_TRUE(Game().Shown(kPanel + "/MainBg"));
    EXPECT_EQ(boost.TextAt(kPanel + "/MainBg/Pack1/SecText"), std::to_string(panel.pack1_SecValue) + " Sec");
    EXPECT_EQ(boost.TextAt(kPanel + "/MainBg/Pack4/Price/PurchaseText"),
              std::to_string(panel.pack4_PurchaseCost));
    EXPECT_EQ(boost.TextAt(kPanel + "/MainBg/VideoPack/SecText"),
              std::to_string(panel.pack_WatchVideo_SecValue) + " Sec");
    EXPECT_EQ(panel.pack2_rewardValue, IdleCurrency(panel.pack2_SecValue) * IdleCurrency(kPerSecond));

    boost.Press(kPanel + "/MainBg/CloseButton");
    Game().RunSeconds(0.4f);
    EXPECT_EQ(Panels(), 0) << "closed, the panel destroys itself";
    Game().RunSeconds(1);
    Open();
    EXPECT_EQ(Panels(), 1) << "a later tap makes a new one";
}

// Every gem pack: refused while the player holds no more gems than its price, and with one gem more it
// runs the timer, pays its seconds of earnings at collect, takes its gems then and the panel goes.
TEST_F(TimeTravelTest, EachGemPackCostsItsGemsAndPaysItsSecondsOfEarnings) {
    for (std::size_t i = 0; i < TimeTravel::kGemPackFields.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string pack = kPanel + "/MainBg/Pack" + std::to_string(i + 1);
        Open();
        const TimeTravel::GemPack& fields = TimeTravel::kGemPackFields[i];
        const int seconds = Panel().*fields.seconds, price = Panel().*fields.cost;
        const IdleCurrency money = Game().Store().gameCurrency;

        boost.SetGems(price);
        boost.Press(pack);
        Game().RunSeconds(6);
        EXPECT_EQ(boost.Message(),
                  std::make_pair(std::string("Time Travel"), std::string("You do not have enough gems")));
        EXPECT_EQ(Page(), "MainBg") << "the pack page stays";
        EXPECT_TRUE(SameAmount(Game().Store().gems, price));
        boost.CloseMessage();
        Game().RunSeconds(0.3f);

        boost.SetGems(price + 1);
        boost.Press(pack);
        EXPECT_TRUE(SameAmount(Game().Store().gems, price + 1))
            << "no gems taken before the reward is collected";
        Game().RunSeconds(0.3f + Panel().animaTime / 2);
        EXPECT_EQ(Page(), "TimeRunningBg");
        // Halfway through the timer the display is halfway through the pack's time.
        const std::string halfway = boost.TextAt(kPanel + "/TimeRunningBg/TimeText");
        EXPECT_NEAR(std::stoi(halfway.substr(0, halfway.find(':'))), seconds / 2 / 60, seconds / 60 / 20 + 1);
        Game().RunSeconds(Panel().animaTime / 2 + 1.4f);
        ASSERT_EQ(Page(), "RewardBg");
        EXPECT_EQ(boost.TextAt(kPanel + "/RewardBg/TimeText"), TimeTravel::TimerText(float(seconds)));
        const IdleCurrency pay = IdleCurrency(seconds) * IdleCurrency(kPerSecond);
        EXPECT_EQ(boost.TextAt(kPanel + "/RewardBg/RewardText"), dalvony::AmountText(pay));
        EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, money.RealValue()));

        boost.Press(kPanel + "/RewardBg/CollectButton");
        boost.Press(kPanel + "/RewardBg/CollectButton");
        EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, (money + pay).RealValue())) << "paid once";
        EXPECT_TRUE(SameAmount(Game().Store().gems, 1));
        Game().RunSeconds(1.5f);
        EXPECT_EQ(Panels(), 0) << "collected, the panel destroys itself";
        Game().RunSeconds(1);
    }
}

// Worth its gems: a pack pays at least as many seconds a gem as the store's exchange pack of the
// highest price it reaches (the cheapest one when it reaches none).
TEST_F(TimeTravelTest, EveryGemPackIsWorthItsGemsAgainstTheStoresExchange) {
    const std::array<int, 5> storePrices{
        dalvony::Constants::GAMECURRENCY_PACK_1_AMOUNT, dalvony::Constants::GAMECURRENCY_PACK_2_AMOUNT,
        dalvony::Constants::GAMECURRENCY_PACK_3_AMOUNT, dalvony::Constants::GAMECURRENCY_PACK_4_AMOUNT,
        dalvony::Constants::GAMECURRENCY_PACK_5_AMOUNT};
    const std::vector<int> storeSeconds = dalvony::CellsPackData{}.PACK_MULTIPLIER;
    Open();
    for (const TimeTravel::GemPack& fields : TimeTravel::kGemPackFields) {
        const int seconds = Panel().*fields.seconds, price = Panel().*fields.cost;
        std::size_t reached = 0;
        while (reached + 1 < storePrices.size() && storePrices[reached + 1] <= price) ++reached;
        EXPECT_GE(double(seconds) / price, double(storeSeconds[reached]) / storePrices[reached])
            << seconds << " s for " << price << " gems";
    }
}

// The money is that of the earning at the tap on collect, which may differ from the one shown.
TEST_F(TimeTravelTest, CollectPaysAtTheEarningOfTheMomentAndGemsGoneMeanwhileBuyNothing) {
    Open();
    const int seconds = Panel().pack1_SecValue, price = Panel().pack1_PurchaseCost;
    boost.SetGems(price + 5);
    boost.Press(kPanel + "/MainBg/Pack1");
    RunTimer();
    boost.EarnPerSecond(2 * kPerSecond);
    const IdleCurrency money = Game().Store().gameCurrency;
    boost.Press(kPanel + "/RewardBg/CollectButton");
    EXPECT_TRUE(SameAmount(Game().Store().gameCurrency,
                           (money + IdleCurrency(seconds) * IdleCurrency(2 * kPerSecond)).RealValue()));
    EXPECT_TRUE(SameAmount(Game().Store().gems, 5));
    Game().RunSeconds(2.5f);

    // Gems spent elsewhere while the timer ran: the pack pays nothing and says so.
    Open();
    boost.SetGems(price + 1);
    boost.Press(kPanel + "/MainBg/Pack1");
    RunTimer();
    boost.SetGems(price);
    const IdleCurrency before = Game().Store().gameCurrency;
    boost.Press(kPanel + "/RewardBg/CollectButton");
    EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, before.RealValue()));
    EXPECT_TRUE(SameAmount(Game().Store().gems, price));
    EXPECT_EQ(boost.Message().second, "You do not have enough gems");
    Game().Step(2);
    EXPECT_EQ(Panels(), 0);
}

// The free pack: paid after a video to its end, without gems; no video, one that fails or one closed
// early leaves the pack page as it was, ready for another try.
TEST_F(TimeTravelTest, TheVideoPackPaysItsSecondsAfterAWatchedVideoAndTakesNoGems) {
    auto& kit = engine::LocalAdKit::Get();
    Game().RunSeconds(kit.RewardedAfterInterstitialSeconds() + 0.5f);
    boost.SetGems(3);
    const std::string video = kPanel + "/MainBg/VideoPack";
    Open();
    const int seconds = Panel().pack_WatchVideo_SecValue;
    const IdleCurrency money = Game().Store().gameCurrency;

    kit.SetOutcome(AdOutcome::None);
    boost.Press(video);
    EXPECT_TRUE(Game().Shown(kPanel + "/MainBg/VideoNotAvailable"));
    for (AdOutcome unpaid : {AdOutcome::Fail, AdOutcome::CloseEarly}) {
        kit.SetOutcome(unpaid);
        boost.Press(video);
        boost.RunVideo();
    }
    EXPECT_EQ(Page(), "MainBg");
    EXPECT_TRUE(SameAmount(Game().Store().gameCurrency, money.RealValue()));

    kit.SetOutcome(AdOutcome::Ready);
    boost.Press(video);
    boost.RunVideo();
    EXPECT_TRUE(Game().Called("rewarded_video placement timetravel"));
    RunTimer();
    ASSERT_EQ(Page(), "RewardBg");
    boost.Press(kPanel + "/RewardBg/CollectButton");
    EXPECT_TRUE(SameAmount(Game().Store().gameCurrency,
                           (money + IdleCurrency(seconds) * IdleCurrency(kPerSecond)).RealValue()));
    EXPECT_TRUE(SameAmount(Game().Store().gems, 3));
}

}  // namespace
}  // namespace dalvony_test
