// The time a player was away, measured once per return, opens the offline panel after more than two
// minutes (what the panel offers is tested with the panel, in tests/progression/OfflineTest).

#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/persistence/PreferenceStore.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Two routes to the same check: the fixture sends a running game away and back, while the start
// tests end one run, plant a stored quit time in its folder and look at what the next run on that
// folder schedules. Both read the outcome from the panel and from the calls pending on the top
// bar.
constexpr std::string_view kOfflinePanel = "Canvas/Panels/OfflinePanel";

class AwayTimeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    void AwayFor(double seconds) {
        game.AwayFor(seconds);
        // The panel does not open in the frame of the return, so the game runs on before a test
        // looks.
        game.RunSeconds(1.3f);
    }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true}}};
};

TEST_F(AwayTimeTest, MoreThanTwoMinutesAwayOpensTheOfflinePanel) {
    struct Case {
        double seconds;
        bool opens;
    };
    // 120 is the limit itself and opens nothing. -600 is a clock set back ten minutes, which keeps
    // its sign in comeBackTime.
    for (const Case& c : {Case{120, false}, Case{150, true}, Case{-600, false}}) {
        SCOPED_TRACE(c.seconds);
        game.Find(kOfflinePanel).SetActive(false);
        AwayFor(c.seconds);
        EXPECT_EQ(game.Shown(kOfflinePanel), c.opens);
        EXPECT_NEAR(game.Hud().comeBackTime.TotalSeconds(), c.seconds, 1.0);
    }
}

TEST_F(AwayTimeTest, ASecondResumeWithoutAPauseMeasuresNothing) {
    AwayFor(300);
    game.Find(kOfflinePanel).SetActive(false);
    // Ten minutes would open the panel if the resume below were measured.
    game.Engine().Clock().Advance(600);
    game.Engine().Pause(false);
    game.RunSeconds(1.3f);
    EXPECT_FALSE(game.Shown(kOfflinePanel));
}

TEST(AwayTimeStartTest, AReturningPlayerGetsTheStoreOffersTheIconCyclesAndTheOfflinePanel) {
    TempFolder folder;
    { RealGame first(folder.Path()); }
    {
        engine::PreferenceStore prefs(folder.Path() / "preferences.sqlite");
        const engine::LocalDateTime start = dalvony::DefaultFrozenClockStart();
        // Half an hour before the frozen start, well over the limit.
        prefs.SetString("GameQuitTime", engine::FormatDateTime(start + engine::TimeSpan::FromMinutes(-30)));
    }
    RealGame again(folder.Path());
    EXPECT_TRUE(again.Hud().IsInvoking("InvokeOffline"));
    again.RunSeconds(2.5f);
    EXPECT_TRUE(again.Shown(kOfflinePanel));
    EXPECT_TRUE(again.Hud().IsInvoking("UpdateStoreValues")) << "the store's offers are refreshed";
    // Either call may be the one pending at this moment.
    EXPECT_TRUE(again.Hud().IsInvoking("StopTimeTravelAnimation") ||
                again.Hud().IsInvoking("PlayTimeTravelAnimation"));
}

TEST(AwayTimeStartTest, AQuitTimeThatIsNoTimeCountsAsNone) {
    TempFolder folder;
    { RealGame first(folder.Path()); }
    {
        engine::PreferenceStore prefs(folder.Path() / "preferences.sqlite");
        prefs.SetString("GameQuitTime", "23/12/2026 10:00");
    }
    RealGame again(folder.Path());
    EXPECT_FALSE(again.Hud().IsInvoking("InvokeOffline"));
    EXPECT_FALSE(again.Hud().isShown_WCScreen);
}

}  // namespace
}  // namespace dalvony_test
