// A new player's first minutes: the first-run panel's two guided taps, then the opening phase that
// keeps most of the interface hidden until the tenth calf.

#include <gtest/gtest.h>

#include "farm/TutorialPanel.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

constexpr std::string_view kPanelText = "Canvas/Panels/TutorialPanel/Content/TextBg/Text";
constexpr std::string_view kBreedingHand = "Canvas/Tutorial/TapOnBothBabyButtonTutorial";
constexpr std::string_view kBreedButton = "Canvas/BottomHUD/BreedButtons/BlackCowButton";
// What the opening phase keeps hidden.
constexpr std::string_view kOpeningHidden[] = {
    "Canvas/TopHUD/SecondaryButtons", "Canvas/BottomHUD/SecondaryButtons", "Canvas/BottomHUD/UpgradeButton"};

std::string PanelText(RealGame& game) {
    return game.Find(kPanelText).GetComponent<engine::Text>()->text;
}

// The guided hand, wherever the panel has put it.
engine::Vec2 Hand(RealGame& game) {
    auto* panel = game.Find("Canvas/Panels/TutorialPanel").GetComponent<dalvony::TutorialPanel>();
    return panel->hand->GetComponent<engine::RectTransform>()->ScreenRect()->Center();
}

TEST(FirstRunTest, TwoGuidedTapsBreedTwoCalvesAndHandOverToTheBreedingHand) {
    TempFolder folder;
    RealGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    EXPECT_FALSE(game.Shown("Canvas/TopHUD"));
    EXPECT_FALSE(game.Shown("Canvas/BottomHUD"));
    ASSERT_TRUE(game.Shown("Canvas/Panels/TutorialPanel/Content"));
    EXPECT_EQ(PanelText(game), "Tap here to create a baby boy!");
    // The panel's own hand is the only one while it is up.
    EXPECT_FALSE(game.Shown(kBreedingHand));

    game.Tap(Hand(game));
    EXPECT_EQ(game.Farm().CowCreatedFromBreeding.Get(), 1);
    EXPECT_EQ(PanelText(game), "Tap here to create a baby girl!");
    EXPECT_TRUE(game.Shown("Canvas/Panels/TutorialPanel"));
    EXPECT_FALSE(game.Shown(kBreedingHand));

    game.Tap(Hand(game));
    EXPECT_EQ(game.Farm().CowCreatedFromBreeding.Get(), 2);
    EXPECT_FALSE(game.Shown("Canvas/Panels/TutorialPanel"));
    EXPECT_TRUE(game.Shown("Canvas/TopHUD"));
    EXPECT_TRUE(game.Shown("Canvas/BottomHUD"));
    EXPECT_TRUE(game.Shown(kBreedingHand));
    EXPECT_EQ(game.Hud().Tutorial(), 1);
}

TEST(FirstRunTest, TheNextStartSkipsThePanel) {
    TempFolder folder;
    {
        RealGame first(folder.Path());
        first.Tap(Hand(first));
        first.Tap(Hand(first));
    }
    RealGame again(folder.Path());
    again.Step();
    EXPECT_EQ(again.Scene().Find("Canvas/Panels/TutorialPanel"), nullptr);
    EXPECT_TRUE(again.Shown("Canvas/TopHUD"));
    EXPECT_TRUE(again.Shown("Canvas/BottomHUD"));
}

TEST(FirstRunTest, TheTenthCalfEndsTheOpeningPhaseOnceAndForAll) {
    TempFolder folder;
    RealGame game(folder.Path());
    game.SkipFirstRun();
    // Room in feeding for every calf of the test.
    game.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(20);
    auto breed = [&] { game.Tap(game.ScreenPointOfUi(kBreedButton)); };

    for (int calf = 1; calf <= 9; ++calf) breed();
    EXPECT_EQ(game.Farm().CowCreatedFromBreeding.Get(), 9);
    EXPECT_EQ(game.Farm().IsFirstLaunch.Get(), 0);
    for (std::string_view hidden : kOpeningHidden) EXPECT_FALSE(game.Shown(hidden)) << hidden;
    EXPECT_FALSE(game.CameraController().IsInvoking("DoReset"));

    breed();
    EXPECT_EQ(game.Farm().IsFirstLaunch.Get(), 1);
    for (std::string_view shown : kOpeningHidden) EXPECT_TRUE(game.Shown(shown)) << shown;
    EXPECT_FALSE(game.Shown(kBreedingHand));
    // The camera glides back to its overview once the 3-second wait is over.
    EXPECT_TRUE(game.CameraController().IsInvoking("DoReset"));
    game.RunSeconds(3.5f);
    EXPECT_FALSE(game.CameraController().IsInvoking("DoReset"));

    // The eleventh calf repeats none of it: what the player hides again stays hidden.
    game.Find("Canvas/BottomHUD/UpgradeButton").SetActive(false);
    breed();
    EXPECT_EQ(game.Farm().CowCreatedFromBreeding.Get(), 11);
    EXPECT_FALSE(game.Shown("Canvas/BottomHUD/UpgradeButton"));
    EXPECT_FALSE(game.CameraController().IsInvoking("DoReset"));
}

}  // namespace
}  // namespace dalvony_test
