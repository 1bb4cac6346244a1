// The ad facade in the real scene: each kind of video end, two offers in a row, the test facade and a
// second facade.
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/LocalAdKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"
#include "services/DummyAdsIntegration.h"
#include "services/MaxIntegration.h"
#include "services/ProcessState.h"
#include "services/WireAds.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::AdsManager;
using engine::AdOutcome;

// Each test boots the real game on a temporary folder and plays videos through
// AdsManager::instance, with LocalAdKit's outcome set beforehand to decide how a video ends. Watch
// puts the reward callback in the facade's slot and starts the video; the test then checks the
// count that callback keeps, the listener's volume and the captured log. The log capture, the
// volume and the choice of facade outlive a single game, so TearDown puts them back for the next
// test.
class AdsFacadeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::StartCapture(); }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::AudioListener::SetVolume(1);
        dalvony::SelectAdsFacade(dalvony::AdsFacade::Mediation);
    }
    // Starts a video the way every offer does; `paid` counts its reward.
    static void Watch(int& paid) {
        AdsManager& ads = *AdsManager::instance;
        // A failed ASSERT returns from Watch alone: the calling test runs on with no video started
        // and fails at its own counts.
        ASSERT_TRUE(ads.HasRewardAdAvailable());
        ads.rewardVideoClosed = nullptr;
        // The callback holds a reference to the caller's counter, so the counter must live until
        // the video has ended and the slot is empty.
        ads.rewardVideoClosed = [&paid] { ++paid; };
        ads.DisplayRewardAd();
    }

    // Each test starts as a new process would (the boot's flags are the process's).
    dalvony::ProcessState process_;
    TempFolder folder;
};

TEST_F(AdsFacadeTest, AVideoPaysOnlyWhenWatchedToItsEndAndTheGameIsHeardAgainAfterAnyEnd) {
    struct Case {
        const char* name;
        AdOutcome outcome;
        int paid;
        const char* logLine;
    };
    const Case cases[] = {
        {"watched", AdOutcome::Ready, 1,
         "Received Reward :: Reward = reward 1 :: Ad Unit ID = dalvony-rewarded"},
        {"closed early", AdOutcome::CloseEarly, 0, "Closed Rewarded Ad :: Ad Unit ID = dalvony-rewarded"},
        {"failed", AdOutcome::Fail, 0,
         "[error] Failed To Display Rewarded Ad :: Error = -4205 :: Ad Unit ID = dalvony-rewarded"},
    };
    RealGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    ASSERT_NE(AdsManager::GetInstance<dalvony::MaxIntegration>(), nullptr);
    // All three ends run in the same booted game, so each case also shows that the one before it
    // left the facade able to offer another video.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::StartCapture();
        engine::LocalAdKit::Get().SetOutcome(c.outcome);
        int paid = 0;
        Watch(paid);
        game.Step(2);
        // A video that fails to display is not held to the mute check; it only has to leave the
        // volume at 1 afterwards.
        if (c.outcome != AdOutcome::Fail) {
            EXPECT_EQ(engine::AudioListener::Volume(), 0) << "muted while it plays";
        }
        game.RunSeconds(6);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(engine::AudioListener::Volume(), 1);
        EXPECT_FALSE(AdsManager::instance->rewardVideoClosed) << "the slot is empty once the video ended";
        EXPECT_TRUE(engine::Log::Captured(c.logLine));
        // The watched case runs first, so the stored time is already above zero in the later cases
        // and would prove nothing there.
        if (c.paid) {
            EXPECT_GT(AdsManager::instance->adsRelatedValues().lastRVTime, 0);
        }
    }
}

TEST_F(AdsFacadeTest, TwoOffersInARowPayOnlyTheOfferOfTheVideoThatPaid) {
    RealGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    auto& kit = engine::LocalAdKit::Get();
    int first = 0, second = 0;
    kit.SetOutcome(AdOutcome::CloseEarly);
    Watch(first);
    game.RunSeconds(6);
    kit.SetOutcome(AdOutcome::Ready);
    Watch(second);
    game.RunSeconds(6);
    // The first video closed early, so its callback must not wait in the slot for the second
    // video's reward: the counts are 0 and 1, not 1 and 1.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Another video with nobody in the slot pays nobody again.
    AdsManager::instance->DisplayRewardAd();
    // The kit's outcome is still Ready, so this third video is watched to its end as well, and yet
    // the sum stays at 1.
    game.RunSeconds(6);
    EXPECT_EQ(first + second, 1);
}

TEST_F(AdsFacadeTest, TheTestFacadeAlwaysHasAVideoAndPaysTheMomentItIsShown) {
    // The facade is chosen before the game is built, because the boot is what creates it.
    dalvony::SelectAdsFacade(dalvony::AdsFacade::Test);
    RealGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    auto* dummy = AdsManager::GetInstance<dalvony::DummyAdsIntegration>();
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->IsInitialized()) << "the data store initialised it at start-up";
    engine::LocalAdKit::Get().SetOutcome(AdOutcome::None);  // no kit is asked
    // Starting at -1 tells a callback that passed 0 from one that never ran.
    int done = -1, paid = 0;
    dummy->onRewardDone = [&](int x) { done = x; };
    // No frame is stepped between this call and the checks: the test facade has to pay inside
    // DisplayRewardAd itself.
    Watch(paid);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(paid, 1);
    EXPECT_THROW(dummy->DisplayBannerAd(), std::logic_error);
}

TEST_F(AdsFacadeTest, ASecondFacadeRemovesItselfAndAskingForTheWrongTypeIsAnError) {
    RealGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    AdsManager* live = AdsManager::instance;
    engine::GameObject& extra = game.Scene().CreateObject("ExtraAds");
    extra.AddComponent<dalvony::DummyAdsIntegration>();
    // The duplicate is gone after a single frame, together with the object that carried it, while
    // the instance pointer still names the first facade.
    game.Step();
    EXPECT_TRUE(engine::Log::Captured("Duplicate instance removed for : DummyAdsIntegration"));
    EXPECT_EQ(game.Scene().Find("ExtraAds"), nullptr);
    EXPECT_EQ(AdsManager::instance, live);

    // Asking for the wrong type gives null and an error line rather than an exception, so callers
    // have to check the result.
    EXPECT_EQ(AdsManager::GetInstance<dalvony::DummyAdsIntegration>(), nullptr);
    EXPECT_TRUE(engine::Log::Captured("[error] AdsManager : the live facade is a MaxIntegration"));
}

}  // namespace
}  // namespace dalvony_test
