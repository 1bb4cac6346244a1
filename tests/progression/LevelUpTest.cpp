// The player level in the real scene: the top bar's level bar around a level's fiftieth calf (its frame
// allocating nothing), the claim panel's amounts and both ways of collecting them, the panel never left
// without a usable button, a claim due while the last one closes, and the level across a restart.

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/LocalAdKit.h"
#include "platform/input/Input.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LevelUpScript.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;
using dalvony::LevelUpScript;
using engine::AdOutcome;

// Everything here goes through LevelUpScript on the bar's object. Breed sets the calves and the
// farm's rate and steps one frame, in which a full level opens the claim with its amounts.
// Collecting by button, back key or video pays, raises the level and starts a timed closing, and
// only after that can the next claim open. Calves are a running total: level n is full at 50 * n,
// and they are not used up by a claim.
constexpr std::string_view kBar = "Canvas/TopHUD/LevelBar";
constexpr std::string_view kPanel = "Canvas/Panels/LevelUpClaimPanel";
constexpr std::string_view kCard = "Canvas/Panels/LevelUpClaimPanel/Card";
// Strings rather than views, because Press takes a string and the Case table of the claim test
// keeps references to these two.
const std::string kVideoButton = std::string(kCard) + "/VideoButton";
const std::string kNoThanksButton = std::string(kCard) + "/NoThanksButton";
// The card grows in, then the collect button waits four seconds and grows in too.
constexpr float kUntilCollectShows = 0.3f + 4 + 0.3f + 0.1f;
// The card holds a second and shrinks in 0.3 seconds.
constexpr float kUntilClosed = 1 + 0.3f + 0.1f;

class LevelUpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    LevelUpScript& Level() { return *game.Find(kBar).GetComponent<LevelUpScript>(); }
    std::string Text(std::string_view path) { return game.Find(path).GetComponent<engine::Text>()->text; }
    std::string CardText(std::string_view part) { return Text(std::string(kCard) + "/" + std::string(part)); }
    float Fill() { return game.Find(std::string(kBar) + "/Fill").GetComponent<engine::Image>()->fillAmount; }
    bool Interactable(const std::string& path) {
        return game.Find(path).GetComponent<engine::Button>()->interactable;
    }
    void Press(const std::string& path) { game.Tap(game.ScreenPointOfUi(path)); }
    // The injected key is only acted on in a frame, so one is run here.
    void Back() {
        engine::Input::Get().InjectBack();
        game.Step();
    }
    // `calves` bred on a farm that earns `perSecond` while the claim opens, then nothing, so that only
    // the rewards move the balances.
    void Breed(int calves, double perSecond = 0) {
        game.Farm().CowCreatedFromBreeding.Set(calves);
        // The rate is stored for one calf: 7 a second from 50 calves is 0.14 each.
        game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(perSecond / calves);
        // This frame must lie between the two rates. The claim takes its amounts from the rate at
        // its opening; with the zero set first it would offer nothing.
        game.Step();
        game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(0);
    }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(LevelUpTest, TheBarFillsWithTheCalvesOfTheLevelAndAFullBarOpensTheClaim) {
    struct Case {
        int level;
        int calves;
        float fill;
        bool claim;
        const char* count;
    };
    // The text counts all calves, the fill only those of the current level. Level 3 with 120
    // calves reads 120/150 but fills (120 - 100) / 50 = 0.4. The fill is not capped, so 51 calves
    // on level 1 give 1.02.
    const Case cases[] = {
        {1, 0, 0, false, "0/50"},      {1, 49, 0.98f, false, "49/50"},   {1, 50, 1, true, "50/50"},
        {1, 51, 1.02f, true, "51/50"}, {3, 120, 0.4f, false, "120/150"}, {3, 150, 1, true, "150/150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.calves));
        Level().SetCurrentLevel(c.level);
        Breed(c.calves);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        EXPECT_EQ(Level().isLevelUpPanelOpen, c.claim);
        EXPECT_EQ(game.Shown(kPanel), c.claim);
        EXPECT_EQ(Text(std::string(kBar) + "/LevelText"), "Level " + std::to_string(c.level));
        EXPECT_EQ(Text(std::string(kBar) + "/FillText"), c.count);
        if (c.claim) {
            EXPECT_EQ(CardText("Badge/Level"), std::to_string(c.level));
            EXPECT_EQ(CardText("CowCount"), std::to_string(c.calves));
            // Put back for the next case without paying.
            Level().isLevelUpPanelOpen = false;
            game.Find(kPanel).SetActive(false);
            // The calves must go before the next frame, or the full bar would open the claim again
            // at once.
            game.Farm().CowCreatedFromBreeding.Set(0);
            game.Step();
        }
    }
}

TEST_F(LevelUpTest, TheBarsFrameAllocatesNothingWhileTheCalvesOfALevelCome) {
    // A first frame before counting starts, so that one-time work of the bar and the claim-free
    // start is not counted.
    Breed(1);
    CountAllocations counter;
    // Ends at 49, because the fiftieth calf opens the claim, which is not part of the bar's
    // ordinary frame.
    for (int calves = 1; calves < 50; ++calves) {
        game.Farm().CowCreatedFromBreeding.Set(calves);
        Level().LateUpdate();
    }
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(LevelUpTest, TheClaimOffersAHundredSecondsOfEarningsOrTenTimesThatAfterAVideoAndTwoGemsEitherWay) {
    struct Case {
        const char* way;
        AdOutcome ad;
        const std::string& button;
        double paid;
    };
    // At 7 a second, a hundred seconds are 700, and the video makes that 7000.
    const Case cases[] = {
        {"collect", AdOutcome::None, kNoThanksButton, 700},
        {"video", AdOutcome::Ready, kVideoButton, 7000},
    };
    auto& kit = engine::LocalAdKit::Get();
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        kit.SetOutcome(c.ad);
        // The level carries over from case to case, so the second one needs 100 calves in total.
        Breed(50 * level, 7);
        EXPECT_EQ(CardText("RewardText"), "700");
        EXPECT_EQ(CardText("VideoButton/Label"), "7K");
        EXPECT_EQ(CardText("GemsText"), "+2");
        // Balances are noted after the claim has opened. The farm earns nothing from then on, so
        // any difference is the reward.
        const IdleCurrency money = game.Store().gameCurrency;
        const IdleCurrency gems = game.Store().gems;

        game.RunSeconds(kUntilCollectShows);
        Press(c.button);
        // One wait serves both ways: without a video it is merely longer than the closing needs.
        game.RunSeconds(kit.Settings().videoLength + kUntilClosed);
        EXPECT_NEAR((game.Store().gameCurrency - money).RealValue(), c.paid, 1e-6);
        EXPECT_EQ(game.Store().gems, gems + IdleCurrency(2));
        // The increment also sets up the next pass of the loop, and the stored level below is
        // compared with the raised value.
        EXPECT_EQ(Level().CurrentLevel(), ++level);
        EXPECT_EQ(game.Engine().Prefs().GetInt("lu_currentLevel"), level);
        EXPECT_FALSE(game.Shown(kPanel));
        // 50 calves on level 2 are (50 - 50) / 50 = 0, though the total has not changed.
        EXPECT_FLOAT_EQ(Fill(), 0) << "the new level starts empty";
    }
    EXPECT_TRUE(game.Called("rewarded_video placement level_up"));
}

TEST_F(LevelUpTest, TheCollectButtonWaitsFourSecondsAfterTheCardHasGrownIn) {
    Breed(50);
    // 4.2 seconds is just short of the 4.3 at which the button appears; the next 0.2 takes the
    // time past it. The button may still be growing then, which is enough for Shown.
    game.RunSeconds(0.3f + 3.9f);
    EXPECT_FALSE(game.Shown(kNoThanksButton));
    game.RunSeconds(0.2f);
    EXPECT_TRUE(game.Shown(kNoThanksButton));
}

// The back key does what the collect button does, once that button is there; before, it does nothing,
// and it never reaches the store under the claim.
TEST_F(LevelUpTest, TheBackKeyCollectsWithoutTheVideoOnceTheCollectButtonIsThere) {
    // The store is opened first so that there is something under the claim for the back key to
    // close by mistake.
    game.Hud().OnClickStore();
    game.RunSeconds(0.6f);
    Breed(50, 7);
    const IdleCurrency money = game.Store().gameCurrency;
    const IdleCurrency gems = game.Store().gems;
    // One second is past the card's growing but well before the collect button, so the key has to
    // be swallowed.
    game.RunSeconds(1);
    Back();
    EXPECT_TRUE(Level().isLevelUpPanelOpen);
    EXPECT_EQ(game.Store().gameCurrency, money);
    EXPECT_TRUE(game.Shown("Canvas/Panels/StorePanel")) << "the claim holds the key";

    // The second already run is taken off, which leaves the button just fully grown.
    game.RunSeconds(kUntilCollectShows - 1);
    Back();
    // A second press while the claim is closing must not pay again: the sums below are those of a
    // single claim.
    Back();
    game.RunSeconds(kUntilClosed);
    EXPECT_NEAR((game.Store().gameCurrency - money).RealValue(), 700, 1e-6);
    EXPECT_EQ(game.Store().gems, gems + IdleCurrency(2));
    EXPECT_EQ(Level().CurrentLevel(), 2);
    EXPECT_FALSE(game.Shown(kPanel));
}

TEST_F(LevelUpTest, AVideoThatIsNotThereOrEndsUnpaidGivesBothButtonsBack) {
    auto& kit = engine::LocalAdKit::Get();
    Breed(50, 7);
    game.RunSeconds(kUntilCollectShows);
    // One open claim serves all three outcomes, because none of them pays or closes it. A button
    // left disabled by one outcome would spoil the next press.
    for (AdOutcome ad : {AdOutcome::None, AdOutcome::CloseEarly, AdOutcome::Fail}) {
        SCOPED_TRACE(int(ad));
        kit.SetOutcome(ad);
        const IdleCurrency money = game.Store().gameCurrency;
        Press(kVideoButton);
        game.RunSeconds(kit.Settings().videoLength + 0.2f);
        EXPECT_TRUE(Interactable(kVideoButton));
        EXPECT_TRUE(Interactable(kNoThanksButton));
        EXPECT_TRUE(game.Shown(kPanel));
        EXPECT_EQ(game.Store().gameCurrency, money) << "nothing paid";
        EXPECT_EQ(Level().CurrentLevel(), 1);
    }
    EXPECT_TRUE(game.Shown(std::string(kCard) + "/VideoNotAvailable")) << "the panel's own message";
    const IdleCurrency money = game.Store().gameCurrency;
    Press(kNoThanksButton);
    // The money is there right after the tap, before the closing has run.
    EXPECT_NEAR((game.Store().gameCurrency - money).RealValue(), 700, 1e-6);
}

TEST_F(LevelUpTest, AClaimPaysOnceWhateverArrivesAfterIt) {
    Breed(50, 7);
    const IdleCurrency money = game.Store().gameCurrency;
    const IdleCurrency gems = game.Store().gems;
    // The handlers are called directly, with no wait for the button. The first call settles the
    // claim; the second tap and the late video result must then change nothing. Otherwise the
    // money would exceed 700 and the level would pass 2.
    Level().OnClickNoThanks();
    Level().OnClickNoThanks();
    Level().OnClickWatchVideo_CallBack();
    EXPECT_NEAR((game.Store().gameCurrency - money).RealValue(), 700, 1e-6);
    EXPECT_EQ(game.Store().gems, gems + IdleCurrency(2));
    EXPECT_EQ(Level().CurrentLevel(), 2);
}

TEST_F(LevelUpTest, AClaimDueWhileTheLastOneClosesOpensWhenTheClosingHasEnded) {
    // 100 calves fill level 1 and level 2 alike, so the second claim is due the moment the first
    // is collected.
    Breed(100);
    Level().OnClickNoThanks();
    EXPECT_EQ(Level().CurrentLevel(), 2);
    // kUntilClosed is 1.4 seconds, so this stops at 1.2, inside the shrinking that runs from 1 to
    // 1.3. The next 0.2 goes past its end.
    game.RunSeconds(kUntilClosed - 0.2f);
    EXPECT_TRUE(Level().Closing());
    EXPECT_FALSE(Level().isLevelUpPanelOpen) << "not opened during the closing animation";
    game.RunSeconds(0.2f);
    EXPECT_FALSE(Level().Closing());
    EXPECT_TRUE(Level().isLevelUpPanelOpen);
    EXPECT_TRUE(game.Shown(kPanel));
    EXPECT_EQ(CardText("Badge/Level"), "2");
    // The closing shrank the card, so the new claim has to grow it back to full size, which takes
    // 0.3 seconds.
    game.RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(game.Find(kCard).transform().LocalScale().x, 1) << "grown in again";
}

TEST(LevelUpRestartTest, TheLevelSurvivesARestartAndAnOpenClaimOpensAgain) {
    TempFolder folder;
    {
        RealGame first(folder.Path());
        first.SkipFirstRun();
        // 120 calves fill levels 1 and 2 (50 and 100) but not level 3 (150), so exactly one claim
        // is still open when this run ends.
        first.Farm().CowCreatedFromBreeding.Set(120);
        first.Step();
        first.Find(kBar).GetComponent<LevelUpScript>()->OnClickNoThanks();
        first.RunSeconds(kUntilClosed);
        EXPECT_TRUE(first.Find(kBar).GetComponent<LevelUpScript>()->isLevelUpPanelOpen) << "the second level";
    }
    RealGame again(folder.Path());
    // The open claim itself need not be stored: level 2 with 120 calves is full, so the first
    // frame can open it again.
    again.Step();
    EXPECT_EQ(again.Find(kBar).GetComponent<LevelUpScript>()->CurrentLevel(), 2);
    EXPECT_EQ(again.Find(std::string(kBar) + "/LevelText").GetComponent<engine::Text>()->text, "Level 2");
    EXPECT_TRUE(again.Shown(kPanel)) << "the claim not collected opens again";
}

TEST(LevelUpOddLevelTest, AStoredLevelBelowOneCountsAsTheFirst) {
    TempFolder folder;
    { RealGame first(folder.Path()); }
    {
        engine::PreferenceStore prefs(folder.Path() / "preferences.sqlite");
        prefs.SetInt("lu_currentLevel", -3);
    }
    RealGame again(folder.Path());
    EXPECT_EQ(again.Find(kBar).GetComponent<LevelUpScript>()->CurrentLevel(), 1);
    // The corrected level is also written back, not just used in memory.
    EXPECT_EQ(again.Engine().Prefs().GetInt("lu_currentLevel"), 1);
}

}  // namespace
}  // namespace dalvony_test
