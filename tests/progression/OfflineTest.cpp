// Offline earnings in the real scene: what a return after each length of absence offers, and that each
// absence pays once — whichever button, however many taps, and across a game killed before it could
// store a new quit time.

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/LocalAdKit.h"
#include "platform/input/Input.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progression/OffLinePanel.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;
using engine::AdOutcome;

constexpr std::string_view kPanel = "Canvas/Panels/OfflinePanel";
// The paths build on each other, so they must stay in this order: objects in one source file are
// initialised from top to bottom, and kCollect and kVideo read kCard. kPanel is a string_view,
// which is converted to a string here before anything is appended.
const std::string kCard = std::string(kPanel) + "/Card";
const std::string kCollect = kCard + "/CollectButton";
const std::string kVideo = kCard + "/VideoButton";
// The panel opens 1.2 seconds after the return.
constexpr float kUntilOpen = 1.3f;
// The card holds a second, then shrinks in 0.3 seconds.
constexpr float kUntilClosed = 1.4f;

constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;

// No calves: the farm earns nothing, so the money moves only by the offline reward.
class OfflineTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks up objects in
    // a game that did not boot.
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    // Returns only after the opening delay has run out, so the caller finds the panel either open
    // or not coming for this absence. Negative seconds stand for a clock set back.
    void AwayFor(double seconds) {
        game.AwayFor(seconds);
        game.RunSeconds(kUntilOpen);
    }
    // The part is a path below the card, such as "CollectButton/Label", and must name an object
    // that carries a Text component, because the result is dereferenced at once.
    std::string CardText(std::string_view part) {
        return game.Find(kCard + "/" + std::string(part)).GetComponent<engine::Text>()->text;
    }
    double Money() { return game.Store().gameCurrency.RealValue(); }
    // Taps at the button's place on the screen, so the press goes through input; the tests that
    // call the panel's handlers directly go past the button.
    void Press(const std::string& path) { game.Tap(game.ScreenPointOfUi(path)); }
    void Back() {
        engine::Input::Get().InjectBack();
        game.Step();
    }
    dalvony::OffLinePanel& Panel() { return *game.Find(kPanel).GetComponent<dalvony::OffLinePanel>(); }

    // Must stay declared before the game: members are built in order and destroyed in reverse, so
    // the folder exists when the game takes its path and is removed only after the game has gone.
    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true}}};
};

TEST_F(OfflineTest, AReturnAfterMoreThanTwoMinutesOffersTenAMinuteUpToTwoHours) {
    struct Case {
        const char* name;
        double seconds;
        bool opens;
        // The defaults serve the rows in which no panel opens; those rows stop after the flag.
        double reward = 0;
        const char* shown = "";
        const char* video = "";
        const char* away = "";
    };
    // The reward counts the exact time while the text drops the seconds: 150 seconds pay 2.5 × 10
    // = 25 but read "0h 2m". Exactly two minutes still offers nothing. Beyond 120 minutes the
    // reward stays at 1200, yet the text goes on counting, in hours and never days, so three days
    // read "72h 0m". The video label is ten times the reward.
    const Case cases[] = {
        {"a minute", kMinute, false},
        {"two minutes", 2 * kMinute, false},
        {"two and a half minutes", 2.5 * kMinute, true, 25, "25", "250", "0h 2m"},
        {"three minutes", 3 * kMinute, true, 30, "30", "300", "0h 3m"},
        {"an hour", kHour, true, 600, "600", "6K", "1h 0m"},
        {"two hours", 2 * kHour, true, 1200, "1.2K", "12K", "2h 0m"},
        {"two hours and a minute", 2 * kHour + kMinute, true, 1200, "1.2K", "12K", "2h 1m"},
        {"26 hours 5 minutes", 26 * kHour + 5 * kMinute, true, 1200, "1.2K", "12K", "26h 5m"},
        {"three days", 3 * kDay, true, 1200, "1.2K", "12K", "72h 0m"},
        {"the clock set back ten minutes", -10 * kMinute, false},
    };
    // All rows run in one game, so each absence also follows the earlier ones, and an opened panel
    // has to be collected and closed before the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the absence, so the difference at the end also catches money paid by the
        // return itself, without a press.
        const double before = Money();
        AwayFor(c.seconds);
        ASSERT_EQ(game.Shown(kPanel), c.opens);
        if (c.opens) {
            EXPECT_EQ(CardText("AwayText"), std::string("You were offline for : ") + c.away);
            EXPECT_EQ(CardText("RewardText"), c.shown);
            EXPECT_EQ(CardText("CollectButton/Label"), c.shown);
            EXPECT_EQ(CardText("VideoButton/Label"), c.video);
            Press(kCollect);
            game.RunSeconds(kUntilClosed);
            EXPECT_FALSE(game.Shown(kPanel));
        }
        EXPECT_NEAR(Money() - before, c.opens ? c.reward : 0, 1e-9);
    }
}

TEST_F(OfflineTest, CollectPaysOnceHoweverManyTapsAndEventsFollow) {
    AwayFor(3 * kMinute);
    const double before = Money();
    // The first tap pays 30. The card is still held for a second, so the second tap, the repeated
    // collect event and the late video callback all reach a panel that has already paid; they
    // could add 30, 30 and 300.
    Press(kCollect);
    Press(kCollect);
    Panel().OnClickCollect();
    Panel().OnClick_2x_Callback();
    game.RunSeconds(kUntilClosed);
    EXPECT_NEAR(Money() - before, 30, 1e-9);
    EXPECT_FALSE(game.Shown(kPanel));
}

TEST_F(OfflineTest, TheVideoPaysTenTimesOnceAndAVideoThatDoesNotPayLeavesTheCollectButton) {
    auto& kit = engine::LocalAdKit::Get();
    AwayFor(3 * kMinute);
    // One offer of 30 lasts through both unpaid rounds and is still there for the paid video
    // below.
    for (AdOutcome unpaid : {AdOutcome::None, AdOutcome::CloseEarly}) {
        SCOPED_TRACE(int(unpaid));
        kit.SetOutcome(unpaid);
        const double before = Money();
        Press(kVideo);
        game.RunSeconds(kit.Settings().videoLength + 0.2f);
        EXPECT_TRUE(game.Shown(kPanel)) << "open for another try or the plain collect";
        EXPECT_EQ(Money(), before);
    }
    EXPECT_TRUE(game.Shown(kCard + "/VideoNotAvailable")) << "the panel's own message";

    kit.SetOutcome(AdOutcome::Ready);
    const double before = Money();
    Press(kVideo);
    game.RunSeconds(kit.Settings().videoLength + 0.2f);
    // With 300 already paid, a repeated callback and a tap on collect try to add another 300 and
    // 30.
    Panel().OnClick_2x_Callback();
    Press(kCollect);
    game.RunSeconds(kUntilClosed);
    EXPECT_NEAR(Money() - before, 300, 1e-9);
    EXPECT_FALSE(game.Shown(kPanel));
    EXPECT_TRUE(game.Called("rewarded_video placement offline_reward"));
}

// Leaving the panel by the back key collects its reward; while its video plays, the key leaves the ten
// times to come.
TEST_F(OfflineTest, TheBackKeyCollectsThePlainRewardButNotDuringTheVideo) {
    auto& kit = engine::LocalAdKit::Get();
    kit.SetOutcome(AdOutcome::Ready);
    AwayFor(3 * kMinute);
    double before = Money();
    Press(kVideo);
    // Half a second in, the video is still playing when the back key arrives.
    game.RunSeconds(0.5f);
    Back();
    EXPECT_TRUE(game.Shown(kPanel));
    EXPECT_EQ(Money(), before) << "nothing paid during the video";
    game.RunSeconds(kit.Settings().videoLength + kUntilClosed);
    EXPECT_NEAR(Money() - before, 300, 1e-9) << "the video's ten times";

    AwayFor(3 * kMinute);
    before = Money();
    // The second key comes one frame after the first, while the card is still closing.
    Back();
    Back();
    game.RunSeconds(kUntilClosed);
    EXPECT_NEAR(Money() - before, 30, 1e-9) << "collected once";
    EXPECT_FALSE(game.Shown(kPanel));
}

TEST_F(OfflineTest, ASecondReturnWhileThePanelIsOpenReplacesTheOffer) {
    // The first offer of 30 is never collected. The second absence gives 10 × 10 = 100, where a
    // sum would show 130.
    AwayFor(3 * kMinute);
    AwayFor(10 * kMinute);
    EXPECT_EQ(CardText("RewardText"), "100") << "not summed";
    const double before = Money();
    Press(kCollect);
    // No time runs after the tap: the money is paid at the press, not when the card has closed.
    EXPECT_NEAR(Money() - before, 100, 1e-9);
}

// A game killed leaves the quit time it stored when it last went away: the next start measures from it
// again. What it was paid for then is not paid twice; what it was not paid for is offered again.
TEST(OfflineKillTest, AnAbsenceIsPaidOnceAcrossAGameKilledAfterItsPanelShowed) {
    const engine::LocalDateTime start = dalvony::DefaultFrozenClockStart();
    const std::string halfAnHourBefore = engine::FormatDateTime(start + engine::TimeSpan::FromMinutes(-30));
    for (bool collectedBeforeTheKill : {true, false}) {
        SCOPED_TRACE(collectedBeforeTheKill ? "collected, then killed" : "killed with the panel open");
        TempFolder folder;
        // Call this only between games. The store it opens on the game's own preferences file is
        // closed again when the lambda returns, and only the quit time is overwritten, so whatever
        // else the last game saved remains.
        auto leftAt = [&](const std::string& quitTime) {
            engine::PreferenceStore prefs(folder.Path() / "preferences.sqlite");
            prefs.SetString("GameQuitTime", quitTime);
        };
        { RealGame first(folder.Path()); }
        leftAt(halfAnHourBefore);
        double paidBeforeTheKill = 0;
        {
            RealGame back(folder.Path());
            back.SkipFirstRun();
            back.RunSeconds(kUntilOpen);
            ASSERT_TRUE(back.Shown(kPanel));
            if (collectedBeforeTheKill) {
                const double before = back.Store().gameCurrency.RealValue();
                back.Find(kPanel).GetComponent<dalvony::OffLinePanel>()->OnClickCollect();
                paidBeforeTheKill = back.Store().gameCurrency.RealValue() - before;
            }
        }
        leftAt(halfAnHourBefore);  // what the kill would have left
        RealGame again(folder.Path());
        again.SkipFirstRun();
        again.RunSeconds(kUntilOpen);
        EXPECT_EQ(again.Shown(kPanel), !collectedBeforeTheKill);
        double paidAfter = 0;
        if (again.Shown(kPanel)) {
            const double before = again.Store().gameCurrency.RealValue();
            again.Find(kPanel).GetComponent<dalvony::OffLinePanel>()->OnClickCollect();
            paidAfter = again.Store().gameCurrency.RealValue() - before;
        }
        // Thirty minutes at ten each make 300, paid either before the kill or after it. Paying
        // twice would give 600, and losing the offer would give 0.
        EXPECT_NEAR(paidBeforeTheKill + paidAfter, 300, 1e-9) << "half an hour, paid once";
    }
}

}  // namespace
}  // namespace dalvony_test
