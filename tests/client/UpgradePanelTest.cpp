// The upgrade panel as a player sees it in the window: opened from the bottom bar, the feeding page
// after one level bought, and a factory page. Screenshots go into the build folder:
// upgrade_1_feeding.png, upgrade_2_milk_packaging.png and upgrade_3_wide_amounts.png (the widest amounts).

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl/Client.h"
#include "platform/backend/sdl/Screenshot.h"
#include "tests/client/GameWindowTest.h"
#include "tests/progression/UpgradeGame.h"

namespace dalvony_test {
namespace {

class UpgradePanelTest : public GameWindowTest {
protected:
    UpgradePanelTest() : GameWindowTest(game) {}

    RealGame game{{.progress = kPastTheOpening}};
};

TEST_F(UpgradePanelTest, FeedingAndFactoryPagesInTheWindow) {
    game.SetMoney({0.25, 7});
    Click("Canvas/BottomHUD/UpgradeButton");
    Render(30);  // the sheet slides up
    Click(TopButtonPath("kinderHomeButton_Top"));
    Render(30);
    Click(PagePath("FeedingPanel", "UpgradeBg"));
    EXPECT_EQ(game.Store().FeedingInfo.currentLevel, 1);
    Screenshot(Render(90), "upgrade_1_feeding.png");

    // The whole chain bought, each station by its lock: every top button shows.
    game.SetMoney({0.25, 12});
    for (void (dalvony::CharacterHandler::*unlock)() :
         {&dalvony::CharacterHandler::UnlockMilking, &dalvony::CharacterHandler::UnlockMeatFactory,
          &dalvony::CharacterHandler::UnlockMilkPackaging, &dalvony::CharacterHandler::UnlockLeatherFactory,
          &dalvony::CharacterHandler::UnlockCheeseFactory,
          &dalvony::CharacterHandler::UnlockMilkShakeFactory})
        (game.Farm().*unlock)();
    Render(200);
    Click(TopButtonPath("milkPackagingButton_Top"));
    EXPECT_TRUE(game.Shown(PagePath("milkPackagingPanel")));
    Screenshot(Render(90), "upgrade_2_milk_packaging.png");

    // The widest amounts the short form writes, in every box of the page.
    auto& packaging = game.Store().MilkPackagingInfo;
    packaging.entryEarning = {0.88888, 200};
    packaging.packingCapacity = {0.88888, 150};
    packaging.currentLevelUpgradeCost = {0.88888, 300};
    dalvony::UpgradeHandler::Instance()->UpdateMilkPackagingUpgradePanel();
    Screenshot(Render(40), "upgrade_3_wide_amounts.png");
}

}  // namespace
}  // namespace dalvony_test
