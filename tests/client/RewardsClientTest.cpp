// The level-up claim and the offline panel in the window, played with SDL mouse events: the fiftieth calf
// opens the claim, its collect button shows after four seconds and a click on it pays; a player back after
// three hours finds the offline panel, and a click on its collect button pays the two-hour cap. Screenshots
// are written into the build folder: rewards_1_level_up.png, rewards_2_level_up_collect.png,
// rewards_3_collected.png, rewards_4_offline.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/sdl/Client.h"
#include "progression/LevelUpScript.h"
#include "tests/client/GameWindowTest.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;

constexpr std::string_view kClaimCard = "Canvas/Panels/LevelUpClaimPanel/Card";
constexpr std::string_view kOfflineCard = "Canvas/Panels/OfflinePanel/Card";

class RewardsClientTest : public GameWindowTest {
protected:
    RewardsClientTest() : GameWindowTest(game) {}

    void Screenshot(int frames, const char* name) { GameWindowTest::Screenshot(Render(frames), name); }
    void Click(std::string_view path) { GameWindowTest::Click(path, 2); }
    static std::string Part(std::string_view card, std::string_view part) {
        return std::string(card) + "/" + std::string(part);
    }

    RealGame game{{.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(RewardsClientTest, TheFiftiethCalfOpensTheClaimAndAClickOnCollectPaysIt) {
    game.Farm().CowCreatedFromBreeding.Set(50);
    game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(0.14);  // 7 a second: the claim offers 700
    Screenshot(40, "rewards_1_level_up.png");
    game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(0);
    ASSERT_TRUE(game.Shown(kClaimCard));
    EXPECT_FALSE(game.Shown(Part(kClaimCard, "NoThanksButton")));

    Screenshot(60 * 4 + 20, "rewards_2_level_up_collect.png");
    ASSERT_TRUE(game.Shown(Part(kClaimCard, "NoThanksButton")));
    const IdleCurrency money = game.Store().gameCurrency;
    const IdleCurrency gems = game.Store().gems;
    Click(Part(kClaimCard, "NoThanksButton"));
    Screenshot(20, "rewards_3_collected.png");
    EXPECT_NEAR((game.Store().gameCurrency - money).RealValue(), 700, 1e-6);
    EXPECT_EQ(game.Store().gems, gems + IdleCurrency(2));
    Render(80);
    EXPECT_FALSE(game.Shown(kClaimCard));
    EXPECT_EQ(game.Find("Canvas/TopHUD/LevelBar").GetComponent<dalvony::LevelUpScript>()->CurrentLevel(), 2);
}

TEST_F(RewardsClientTest, APlayerBackAfterThreeHoursClicksCollectAndGetsTheCap) {
    game.AwayFor(3 * 3600 + 5 * 60);
    Screenshot(80, "rewards_4_offline.png");
    ASSERT_TRUE(game.Shown(kOfflineCard));
    const IdleCurrency money = game.Store().gameCurrency;
    Click(Part(kOfflineCard, "CollectButton"));
    Render(90);
    EXPECT_NEAR((game.Store().gameCurrency - money).RealValue(), 1200, 1e-6);
    EXPECT_FALSE(game.Shown(kOfflineCard));
}

}  // namespace
}  // namespace dalvony_test
