// The HUD's own panels: the settings screen waits for the end of the opening phase; the store slides in
// over the top bar's secondary buttons and out again.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Calls the HUD's click handlers or injects the back key in a booted game, then checks which
// panels are active, where they rest and which flags are set. The fixture's game has its first run
// closed but is still in the opening phase, and a test that needs the later state ends that phase
// itself. Some changes happen within the call and are checked at once; slides are checked after
// the game has run for longer than they last.
constexpr std::string_view kSettingScreen = "Canvas/Panels/SettingScreenParent/SettingScreen";

class HudPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true}}};
};

TEST_F(HudPanelsTest, TheSettingsButtonOnlyClicksDuringTheOpeningPhase) {
    game.Hud().OnClickSettings();
    // The press is still answered with a sound and a vibration; only the screen stays shut.
    EXPECT_TRUE(game.Called("tap"));
    EXPECT_TRUE(game.Called("haptic 2"));
    EXPECT_FALSE(game.Shown(kSettingScreen));
    EXPECT_FALSE(game.Hud().isSettingScreenOpen);

    game.EndOpeningPhase();
    game.Hud().OnClickSettings();
    game.RunSeconds(0.4f);
    EXPECT_TRUE(game.Shown(kSettingScreen));
    EXPECT_TRUE(game.Hud().isSettingScreenOpen);
    EXPECT_FLOAT_EQ(game.Find(kSettingScreen).GetComponent<engine::RectTransform>()->anchoredPosition.y,
                    -1400);
}

TEST_F(HudPanelsTest, TheStoreSlidesInOverTheSecondaryButtonsAndOutAgain) {
    engine::GameObject& store = game.Find("Canvas/Panels/StorePanel");
    // Switched on by hand, so that the store has something to hide and later to bring back.
    game.Find("Canvas/TopHUD/SecondaryButtons").SetActive(true);
    game.Hud().OnClickStore();
    // Checked before any frame runs: the buttons go within the click itself, not at the end of the
    // slide.
    EXPECT_FALSE(game.Find("Canvas/TopHUD/SecondaryButtons").ActiveSelf());
    game.RunSeconds(0.6f);
    EXPECT_TRUE(store.ActiveSelf());
    EXPECT_FLOAT_EQ(store.GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(store.GetComponent<engine::RectTransform>()->anchoredPosition.x, 0);

    game.Hud().OnClickCloseStore();
    game.RunSeconds(0.4f);
    EXPECT_FALSE(store.ActiveSelf());
    EXPECT_TRUE(game.Find("Canvas/TopHUD/SecondaryButtons").ActiveSelf());
}

TEST_F(HudPanelsTest, TheBackKeyClosesTheStoreAndTheUpgradePanelButLeavesTheSettingsToThemselves) {
    engine::Input& input = engine::Input::Get();
    game.Hud().OnClickStore();
    game.RunSeconds(0.6f);
    input.InjectBack();
    game.RunSeconds(0.4f);
    EXPECT_FALSE(game.Find("Canvas/Panels/StorePanel").ActiveSelf());

    // Setting the flags alone is enough to test the order of precedence; neither panel is really
    // opened. With both set, the back key must leave the upgrade panel alone, and once the
    // settings flag is cleared the same key closes it.
    game.Hud().isUpgradePanelOpen = true;
    game.Hud().isSettingScreenOpen = true;
    input.InjectBack();
    game.Step();
    EXPECT_TRUE(game.Hud().isUpgradePanelOpen) << "the settings keep the back key";
    game.Hud().isSettingScreenOpen = false;
    input.InjectBack();
    game.Step();
    EXPECT_FALSE(game.Hud().isUpgradePanelOpen);
}

// Takes the part of an offer and counts how often it is declined. The type is local to this test,
// so the game can reach the handler only by the name registered in DeclareOperations; renaming
// that string breaks the link.
class NoThanksCounter : public engine::Behaviour<NoThanksCounter> {
public:
    static void DeclareOperations(engine::OperationTable& ops) {
        ops.Add<&NoThanksCounter::OnClickNoThanks>("OnClickNoThanks");
    }
    void OnClickNoThanks() { ++declined; }
    int declined = 0;
};

TEST_F(HudPanelsTest, TheBackKeyDeclinesTheOfferOnScreen) {
    // The parent matters: offers are put under RvPanels.
    engine::GameObject& offer = game.Scene().CreateObject("Offer", &game.Find("Canvas/Panels/RvPanels"));
    auto& counter = offer.AddComponent<NoThanksCounter>();
    engine::Input::Get().InjectBack();
    game.Step();
    EXPECT_EQ(counter.declined, 1);
    // A hidden offer must not be declined again, so the count stays at 1.
    offer.SetActive(false);
    engine::Input::Get().InjectBack();
    game.Step();
    EXPECT_EQ(counter.declined, 1);
}

TEST_F(HudPanelsTest, TheBottomBarSlidesAwayForTheUpgradePanelAndBack) {
    auto& bar = *game.Find("Canvas/BottomHUD").GetComponent<engine::RectTransform>();
    game.Hud().CloseBottomHUD();
    game.RunSeconds(0.4f);
    // Parked 1000 units below its resting place at 0.
    EXPECT_FLOAT_EQ(bar.anchoredPosition.y, -1000);
    game.Hud().OpenBottomHUD();
    game.RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(bar.anchoredPosition.y, 0);
}

}  // namespace
}  // namespace dalvony_test
