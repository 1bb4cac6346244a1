// The local ad kit: loads that fill after their delay, and the events of a shown ad for each outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalAdKit.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

constexpr const char* kUnit = "unit";

class AdKitTest : public RuntimeWorld {
protected:
    // One second to load and two to play are the times the tests below count against. The kit
    // comes from Get() and is not owned by the fixture, so the settings are put in place before
    // each test.
    AdKitTest() {
        AdKitSettings settings;
        settings.loadDelay = 1;
        settings.videoLength = 2;
        settings.rewardLabel = "gold";
        settings.rewardAmount = 3;
        kit.Configure(settings);
    }

    // A request that writes what happened.
    AdShowRequest Recording() {
        // The callbacks write into the fixture's one list, so the events of two requests show up
        // there in the order they came.
        AdShowRequest r;
        r.onDisplayed = [this](const std::string&) { events.push_back("displayed"); };
        r.onHidden = [this](const std::string&) { events.push_back("hidden"); };
        r.onFailedToDisplay = [this](const std::string&, int code) {
            events.push_back("failed " + std::to_string(code));
        };
        r.onRewardReceived = [this](const std::string&, const std::string& reward, int amount) {
            events.push_back("reward " + reward + " " + std::to_string(amount));
        };
        return r;
    }
    // Sixty steps to the second, rounded to the nearest: 0.9 gives 54 steps and 0.2 gives 12.
    void Seconds(float s) { Step(int(s * 60 + 0.5f)); }

    LocalAdKit& kit = LocalAdKit::Get();
    std::vector<std::string> events;
};

TEST_F(AdKitTest, ALoadIsReadyAfterItsDelayAndAShownAdIsUsedUp) {
    EXPECT_FALSE(kit.IsRewardedAdReady(kUnit));
    kit.LoadRewardedAd(kUnit);
    Seconds(0.9f);
    EXPECT_FALSE(kit.IsRewardedAdReady(kUnit));
    // 54 + 12 = 66 steps, just past the 60 of the load delay.
    Seconds(0.2f);
    EXPECT_TRUE(kit.IsRewardedAdReady(kUnit));
    EXPECT_FALSE(kit.IsRewardedAdReady("another unit"));
    EXPECT_FALSE(kit.IsInterstitialReady(kUnit)) << "each format loads its own";

    kit.ShowRewardedAd(kUnit, Recording());
    EXPECT_FALSE(kit.IsRewardedAdReady(kUnit));
    EXPECT_TRUE(events.empty()) << "events come at a later frame";
    // Long enough for the two-second video to end by itself, which is what earns the reward.
    Seconds(3);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "reward gold 3", "hidden"}));
    EXPECT_EQ(kit.Showing(), nullptr);
}

TEST_F(AdKitTest, EachOutcomeGivesItsEvents) {
    // ready is what the kit should answer after the load, and events what a show should then
    // bring. An ad that never loaded fails with -1, while one that is ready but cannot be shown
    // fails with -4205.
    struct Case {
        const char* name;
        AdOutcome outcome;
        float fillRate;
        bool ready;
        std::vector<std::string> events;
    };
    // Fill rates of 0 and 1 leave nothing to chance. Ready with rate 0 and None with rate 1 show
    // that a forced outcome goes before the rate.
    const Case cases[] = {
        {"settings, full fill", AdOutcome::FromSettings, 1, true, {"displayed", "reward gold 3", "hidden"}},
        {"settings, no fill", AdOutcome::FromSettings, 0, false, {"failed -1"}},
        {"ready", AdOutcome::Ready, 0, true, {"displayed", "reward gold 3", "hidden"}},
        {"none", AdOutcome::None, 1, false, {"failed -1"}},
        {"fail", AdOutcome::Fail, 1, true, {"failed -4205"}},
        {"close early", AdOutcome::CloseEarly, 1, true, {"displayed", "hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Starts from the current settings so that the delay, length and reward of the fixture
        // stay.
        AdKitSettings settings = kit.Settings();
        settings.fillRate = c.fillRate;
        kit.Configure(settings);
        kit.SetOutcome(c.outcome);
        kit.LoadRewardedAd(kUnit);
        Seconds(1.5f);
        EXPECT_EQ(kit.IsRewardedAdReady(kUnit), c.ready);
        // The show also uses up the loaded ad; without that, the one from the "ready" case would
        // still be there when "none" expects nothing.
        kit.ShowRewardedAd(kUnit, Recording());
        Seconds(3);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(AdKitTest, ThePlayerClosingBeforeTheEndGetsNoRewardAndTheLengthIsRealTime) {
    kit.SetOutcome(AdOutcome::Ready);
    engine.SetTimeScale(0);  // a paused game does not stop the video
    // No load comes first: with the Ready outcome a show works at once.
    kit.ShowRewardedAd(kUnit, Recording());
    Seconds(1);
    ASSERT_NE(kit.Showing(), nullptr);
    // 60 of the 120 steps have passed, with a tolerance of a few frames.
    EXPECT_NEAR(kit.Showing()->SecondsLeft(), 1, 0.05f);
    kit.CloseShownAd();
    // The hidden event is given out by the next frame.
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "hidden"}));

    events.clear();
    kit.ShowRewardedAd(kUnit, Recording());
    Seconds(2.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "reward gold 3", "hidden"}));
}

TEST_F(AdKitTest, ASecondShowWhileOneIsOnScreenFailsAndALeavingSceneTakesTheAdDown) {
    kit.SetOutcome(AdOutcome::Ready);
    kit.ShowRewardedAd(kUnit, Recording());
    Step();
    // The other format is refused too while a rewarded ad is on screen, and the first ad stays up.
    kit.ShowInterstitial(kUnit, Recording());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "failed -4205"}));

    events.clear();
    kit.OnSceneUnloading(scene);
    // Longer than the whole video, so a reward or hidden event still waiting would have come by
    // now.
    Seconds(3);
    EXPECT_TRUE(events.empty()) << "the scene's callbacks are gone with it";
    EXPECT_EQ(kit.Showing(), nullptr);
}

TEST_F(AdKitTest, SettingsOutOfRangeAreClampedAndInitialisationIsHeardOnce) {
    AdKitSettings wild;
    wild.loadDelay = -3;
    // NaN lies on neither side of the range, so it gives the default length instead of a bound.
    wild.videoLength = std::numeric_limits<float>::quiet_NaN();
    wild.fillRate = 7;
    kit.Configure(wild);
    EXPECT_EQ(kit.Settings().loadDelay, 0);
    EXPECT_EQ(kit.Settings().videoLength, AdKitSettings{}.videoLength);
    EXPECT_EQ(kit.Settings().fillRate, 1);

    int heard = 0;
    kit.OnInitialised([&] { ++heard; });
    Step(3);
    EXPECT_EQ(heard, 0) << "not before the kit is started";
    kit.Initialise();
    // Three frames rather than one, to show that the callback is not repeated.
    Step(3);
    EXPECT_TRUE(kit.IsInitialised());
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine::testing
