// The flying offers in the real scene: when the buttons come, how they fly and go, and what each offer
// panel pays with and without a video.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ads/LocalAdKit.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/RV_DimondRewardPanel.h"
#include "progression/RV_MoneyRewardPanel.h"
#include "progression/RV_TimeTravelRewardPanel.h"
#include "progression/RandomFlyingButton.h"
#include "progression/RvHandler.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;
using dalvony::RandomFlyingButton;
using dalvony::RvHandler;
using engine::AdOutcome;

// RvHandler is the hub of these tests. After Init its delayed calls put buttons under kButtons,
// each flying on a path whose number moves from unusedPath to usedPath. A tap opens a panel under
// kPanels, and the end of a button, tapped or not, schedules the next one. A panel's amount is
// fixed when it opens and paid when its video ends. Tests that need one button cancel the delayed
// calls after Init and spawn it by hand.
constexpr const char* kButtons = "Farm/FlyingButtons";
constexpr const char* kPanels = "Canvas/Panels/RvPanels";

class OffersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    RvHandler& Handler() { return *RvHandler::Instance(); }
    int Count(const char* path) { return game.Find(path).ChildCount(); }
    // The first button, whatever its kind, or null when none flies; tests that follow one button
    // must keep others from spawning.
    RandomFlyingButton* Flying() {
        engine::GameObject& parent = game.Find(kButtons);
        return parent.ChildCount() ? parent.Child(0).GetComponent<RandomFlyingButton>() : nullptr;
    }
    // The farm earns 12 a second while `open` makes its offer, then nothing (so balances move only by
    // the rewards).
    template <class Open>
    void OpenAtTwelveASecond(Open open) {
        // Three calves at 4 each make the 12 a second. The offer is worked out inside open(), so
        // the rate may drop to zero right after it.
        game.Farm().CowCreatedFromBreeding.Set(3);
        game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(4);
        open();
        game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(0);
    }
    // Past the kit's start delay, so that spawns are not put off.
    void PastStartDelay() {
        game.RunSeconds(engine::LocalAdKit::Get().RewardedAfterInterstitialSeconds() + 0.5f);
    }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true}}};
};

TEST_F(OffersTest, NothingFliesUntilInitThenAGemButtonEverySixSecondsAfterTheLastOneEnded) {
    PastStartDelay();
    // Far longer than the six seconds to a first button, so an empty sky means that nothing is
    // scheduled, not that it is late.
    game.RunSeconds(20);
    EXPECT_EQ(Count(kButtons), 0) << "the buttons wait for the end of the upgrade tutorial";

    Handler().Init();
    EXPECT_EQ(Handler().unusedPath.size(), game.Find("OrtrhoCamera/Main Camera/FlightPaths").ChildCount());
    // 5.9 and then 0.2 seconds enclose the six-second mark from both sides.
    game.RunSeconds(5.9f);
    EXPECT_EQ(Count(kButtons), 0);
    game.RunSeconds(0.2f);
    ASSERT_EQ(Count(kButtons), 1);
    // The name only has to begin with this text; something may follow it.
    EXPECT_EQ(game.Find(kButtons).Child(0).Name().find("dimondButtonPre"), 0u);
    game.RunSeconds(1);
    EXPECT_EQ(Count(kButtons), 2) << "the time-travel button a second later, on another path";
    EXPECT_EQ(Handler().usedPath.size(), 2u);
}

TEST_F(OffersTest, AButtonFollowsItsCurvesTenSecondsASegmentThenGoesAndFreesItsPath) {
    PastStartDelay();
    Handler().Init();
    // Without this the buttons scheduled by Init would join in, and the counts and Flying() would
    // no longer speak of one button.
    Handler().CancelInvoke();
    Handler().InstantiateDimondFlyingButton();
    RandomFlyingButton* button = Flying();
    ASSERT_NE(button, nullptr);
    // Both numbers are read now because the button is gone by the time the path is checked. The
    // path's place among its siblings is its number in the handler's lists.
    const int segments = button->currentPath->ChildCount();
    const int path = button->currentPath->SiblingIndex();

    game.RunSeconds(2.5f);  // a quarter of the first segment
    // 2.5 of a segment's 10 seconds is a quarter.
    EXPECT_NEAR(button->currentTime / button->totalTime, 0.25f, 0.01f);
    const engine::Vec3 expected = button->PointOnSegment(button->currentTime / button->totalTime);
    EXPECT_NEAR(engine::Distance(button->transform().Position(), expected), 0, 1e-3f);
    // Rules out a button that never left its starting point.
    EXPECT_NE(button->transform().Position(), button->p0->Position());

    // Stops 0.2 seconds before the end: with three segments, 30 - 2.5 - 0.2 = 27.3. The following
    // 0.4 goes as far past it.
    game.RunSeconds(10.0f * float(segments) - 2.5f - 0.2f);
    EXPECT_NE(Flying(), nullptr) << "still on its last segment";
    game.RunSeconds(0.4f);
    EXPECT_EQ(Count(kButtons), 0);
    // Exactly once: a path handed back twice could later carry two buttons at the same time.
    EXPECT_EQ(std::count(Handler().unusedPath.begin(), Handler().unusedPath.end(), path), 1);
    EXPECT_TRUE(Handler().usedPath.empty());
    EXPECT_TRUE(Handler().IsInvoking("InstantiateDimondFlyingButton")) << "the next one is on its way";
}

TEST_F(OffersTest, ATapOpensTheOfferAndTheButtonGoesTheNextFrameButNotThroughTheHud) {
    PastStartDelay();
    Handler().Init();
    Handler().CancelInvoke();
    Handler().InstantiateDimondFlyingButton();
    game.RunSeconds(3);
    RandomFlyingButton* button = Flying();
    ASSERT_NE(button, nullptr);

    // A finger resting on the bottom bar: the button is not tapped through it.
    engine::Input::Get().InjectPointerMove(game.ScreenPointOfUi("Canvas/BottomHUD"));
    game.Step();
    // The handler is called directly, so the refusal has to come from its own look at where the
    // pointer rests.
    button->OnPointerClick();
    EXPECT_FALSE(button->isClicked);
    EXPECT_EQ(Count(kPanels), 0);

    engine::Log::StartCapture();
    game.Tap(game.ScreenPointOf(button->transform().Position()));
    EXPECT_TRUE(engine::Log::Captured("Rv OnPointerClick"));
    EXPECT_TRUE(engine::Log::Captured("OpenDimondRewardPanel"));
    engine::Log::StopCapture();
    EXPECT_EQ(Count(kPanels), 1);
    // The button outlives the tap by a frame, so its end and the next spawn are checked only after
    // these steps.
    game.Step(2);
    EXPECT_EQ(Count(kButtons), 0);
    EXPECT_TRUE(Handler().IsInvoking("InstantiateDimondFlyingButton"));
}

TEST_F(OffersTest, ASpawnWithEveryPathInUseIsSkippedAndTriedAgainAtTheNextSpawnTime) {
    PastStartDelay();
    Handler().Init();
    Handler().CancelInvoke();
    // GetPath takes a free path on each call and gives a false value when none is left, so this
    // empties the list without any button flying.
    while (Handler().GetPath()) {
    }
    Handler().InstantiatTimeTravelFlyingButton();
    game.Step();
    EXPECT_EQ(Count(kButtons), 0);
    // A skipped spawn must still schedule the next, or this kind of button would never come again.
    EXPECT_TRUE(Handler().IsInvoking("InstantiatTimeTravelFlyingButton"));
    // Hands one path back as a finished flight does, so the next attempt has room.
    Handler().OnCompleteFlying(Handler().usedPath.front());
    game.RunSeconds(Handler().timeTravelFlyingButtin_Frequency + 0.1f);
    EXPECT_EQ(Count(kButtons), 1);
}

TEST_F(OffersTest, GemAndTimeTravelOffersDrawTheirTwoAmountsWithEvenOdds) {
    game.Farm().CowCreatedFromBreeding.Set(3);
    game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(4);  // 12 a second
    std::set<double> gems, money;
    int eightGems = 0;
    constexpr int kDraws = 200;
    for (int i = 0; i < kDraws; ++i) {
        // The amount is drawn anew at each opening. Only the offers are compared here, not
        // balances, so the farm may go on earning.
        Handler().OpenDimondRewardPanel();
        Handler().OpenTimeTravelRewardPanel();
        gems.insert(Handler().rewardDimond.RealValue());
        money.insert(Handler().rewardTimeTravel.RealValue());
        eightGems += Handler().rewardDimond.RealValue() == 8;
    }
    EXPECT_EQ(gems, (std::set<double>{5, 8}));
    // 12 a second times 250 or 300.
    EXPECT_EQ(money, (std::set<double>{3000, 3600}));
    // Even odds give about 100 eights in 200 draws, with a standard deviation near 7. The accepted
    // range, 51 to 149, is seven deviations to each side, so chance alone practically never fails
    // the test.
    EXPECT_GT(eightGems, kDraws / 4);
    EXPECT_LT(eightGems, kDraws * 3 / 4);
}

// Each panel: its text, what it pays after a video, and nothing without one.
TEST_F(OffersTest, EachOfferPaysItsAmountAfterAVideoAndNothingWithoutOne) {
    struct Case {
        const char* name;
        void (RvHandler::*open)();
        const char* panel;
        bool gems;
        const char* placement;
    };
    const Case cases[] = {
        {"gems", &RvHandler::OpenDimondRewardPanel, "dimondRewardPanelPre", true, "flying_rv_gems"},
        {"money", &RvHandler::OpenMoneyRewardPanel, "moneyRewardPanelPre", false, "flying_rv_gamecurrency"},
        {"time travel", &RvHandler::OpenTimeTravelRewardPanel, "timeTravelRewardPanelPre", false,
         "flying_rv_timetravel"},
    };
    auto& kit = engine::LocalAdKit::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string panelPath = std::string(kPanels) + "/" + c.panel;
        const std::string watch = panelPath + "/Card/WatchVideoButton";
        auto balance = [&] { return c.gems ? game.Store().gems : game.Store().gameCurrency; };
        // Calls recorded by the previous case would otherwise answer the tap and placement checks
        // of this one.
        game.Calls().clear();

        kit.SetOutcome(AdOutcome::None);
        OpenAtTwelveASecond([&] { (Handler().*c.open)(); });
        game.Step();
        // A copy of the amount fixed at opening, kept to check both the panel's text and the later
        // payment.
        const IdleCurrency offered = c.gems ? Handler().rewardDimond
                                     : std::string(c.panel) == "moneyRewardPanelPre"
                                         ? Handler().rewardMoney
                                         : Handler().rewardTimeTravel;
        EXPECT_EQ(game.Find(panelPath + "/Card/RewardText").GetComponent<engine::Text>()->text,
                  "Got " + dalvony::OfferAmountText(offered) + (c.gems ? " gems" : " money"));
        const IdleCurrency before = balance();
        game.Tap(game.ScreenPointOfUi(watch));
        EXPECT_TRUE(game.Shown("Canvas/Hints/VideoNotAvailable"));
        EXPECT_TRUE(game.Shown(panelPath)) << "the panel stays open for another try";
        EXPECT_EQ(balance(), before);
        EXPECT_EQ(game.Called("tap"), !c.gems) << "the gem offer makes no sound";

        // The same panel is used again, which shows that the failed try left it usable.
        kit.SetOutcome(AdOutcome::Ready);
        game.Tap(game.ScreenPointOfUi(watch));
        game.RunSeconds(kit.Settings().videoLength + 0.2f);
        EXPECT_EQ(balance(), before + offered);
        EXPECT_TRUE(game.Called(std::string("rewarded_video placement ") + c.placement));
        // Once paid, the button stays disabled while the panel celebrates, so another tap cannot
        // start a second payment.
        EXPECT_FALSE(game.Find(watch).GetComponent<engine::Button>()->interactable);
        game.RunSeconds(1.4f);
        // The scene's own Find is used because it can answer null for a panel that is gone.
        EXPECT_EQ(game.Scene().Find(panelPath), nullptr) << "gone after its celebration";
        EXPECT_EQ(balance(), before + offered) << "paid once";
    }
}

TEST_F(OffersTest, TheTimeTravelOfferOfTwoHundredFiftyTimesTwelveShowsAndPaysThreeThousand) {
    engine::LocalAdKit::Get().SetOutcome(AdOutcome::Ready);
    // The offer is drawn at random, 3000 or 3600, so it is opened again until the wanted one
    // comes. Panels of earlier rounds are destroyed first, and a frame is run, so that the path
    // below leads to the panel with the 3000.
    do {
        for (int i = 0; i < Count(kPanels); ++i) game.Scene().Destroy(game.Find(kPanels).Child(i));
        game.Step();
        OpenAtTwelveASecond([&] { Handler().OpenTimeTravelRewardPanel(); });
    } while (Handler().rewardTimeTravel.RealValue() != 3000);
    game.Step();
    const std::string panel = std::string(kPanels) + "/timeTravelRewardPanelPre";
    // The amount in the game's short number form.
    EXPECT_EQ(game.Find(panel + "/Card/RewardText").GetComponent<engine::Text>()->text, "Got 3K money");
    const IdleCurrency before = game.Store().gameCurrency;
    game.Tap(game.ScreenPointOfUi(panel + "/Card/WatchVideoButton"));
    game.RunSeconds(6);
    EXPECT_EQ(game.Store().gameCurrency, before + IdleCurrency(3000));
}

TEST_F(OffersTest, NoThanksClosesThePanelAndAVideoEndingAfterwardsPaysNobody) {
    engine::LocalAdKit::Get().SetOutcome(AdOutcome::Ready);
    Handler().OpenDimondRewardPanel();
    game.Step();
    const std::string panel = std::string(kPanels) + "/dimondRewardPanelPre";
    const IdleCurrency before = game.Store().gems;
    auto* component = game.Find(panel).GetComponent<dalvony::RV_DimondRewardPanel>();
    // The video is started and the panel closed in the same frame, so the video's end finds its
    // panel already dismissed. The component must not be used after the frames that follow.
    component->OnClickWatchVideo();
    component->OnClickNoThanks();
    game.RunSeconds(6);
    EXPECT_EQ(game.Scene().Find(panel), nullptr);
    EXPECT_EQ(game.Store().gems, before);
}

}  // namespace
}  // namespace dalvony_test
