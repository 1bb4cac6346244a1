// The upgrade panel as a player sees it in the window: opened from the bottom bar, the feeding page
// after one level bought, and a factory page. Screenshots go into the build folder:
// upgrade_1_feeding.png, upgrade_2_milk_packaging.png and upgrade_3_wide_amounts.png (the widest amounts).

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl/Client.h"
#include "platform/backend/sdl/Screenshot.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/VirtualDisplay.h"
#include "tests/progression/UpgradeGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

class UpgradePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        VirtualDisplay& display = VirtualDisplay::Shared();
        if (!display.Ok()) GTEST_SKIP() << display.Problem();
        ASSERT_TRUE(game.Booted());
        std::string whyNot;
        engine::ClientOptions options;
        options.frames = 1;  // automation: no vsync
        client = engine::Client::Open(game.Engine(), options, whyNot);
        ASSERT_TRUE(client) << "no window on " << display.Name() << ": " << whyNot;
        PastTheOpening(game);
    }

    engine::FrameImage Render(int frames) {
        engine::FrameImage image;
        for (int i = 0; i < frames; ++i)
            client->Frame(engine::kFixedStep, i + 1 == frames ? &image : nullptr);
        return image;
    }
    void Click(std::string_view path) {
        const engine::Vec2 at = WindowPointOf(*client, game.Find(path));
        PushMouseButton(*client, true, at);
        Render(1);
        PushMouseButton(*client, false, at);
        Render(1);
    }
    void Screenshot(const engine::FrameImage& image, const char* name) {
        ASSERT_TRUE(engine::WritePng(std::filesystem::path(DALVONY_BINARY_DIR) / name, image));
    }

    TempFolder folder;
    HandsGame game{folder.Path()};
    std::unique_ptr<engine::Client> client;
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
