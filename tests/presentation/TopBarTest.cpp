// The top bar's amounts and the passive income it pays every second; the auto-click button's pay.

#include <gtest/gtest.h>

#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "presentation/UIHandler.h"
#include "progression/BottomHUD.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;

// Checks what the top bar shows and what the farm earns, passively and through the auto-click
// button. Both kinds of income are the number of bred calves times the earning of one, so the
// fixture fixes these two values after the boot and a test replaces them where it needs others.
// Balances are compared before and after a stretch of game time, which keeps the starting money
// out of the sums.
class TopBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Booted());
        game.Farm().CowCreatedFromBreeding.Set(12);
        // With 12 calves at 1.5 each the farm earns 18 a second, the figure the income test
        // expects.
        game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(1.5);
    }
    std::string Label(std::string_view path) { return game.Find(path).GetComponent<engine::Text>()->text; }
    double Money() { return game.Store().gameCurrency.RealValue(); }

    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true}}};
};

TEST_F(TopBarTest, PaysCalvesTimesEarningEverySecond) {
    // From one payment to the next.
    const double before = Money();
    // Where the payment clock stands after the boot is not known, so this first second is only
    // held to lose nothing. The three that follow must hold three payments, 3 * 18 = 54.
    game.RunSeconds(1);
    const double afterOne = Money();
    EXPECT_GE(afterOne - before, 0.0);
    game.RunSeconds(3);
    EXPECT_NEAR(Money() - afterOne, 3 * 18.0, 1e-6);
    EXPECT_EQ(Label("Canvas/TopHUD/PerSecond"), "18/sec");
}

TEST_F(TopBarTest, ShowsTheBalancesAndTheLevelProgress) {
    game.SetMoney(IdleCurrency(1234));
    game.Step();
    EXPECT_EQ(Label("Canvas/TopHUD/MoneyBar/Value"), IdleCurrency(1234).ToShortString("#.##"));
    EXPECT_EQ(Label("Canvas/TopHUD/GemsBar/Value"), "10");
    EXPECT_EQ(Label("Canvas/TopHUD/LevelBar/FillText"), "12/50");
    // Only the target moves with the stored level, from 50 to 150; the 12 calves stay. The bar
    // takes up the new level at the next step.
    game.Engine().Prefs().SetInt("lu_currentLevel", 3);
    game.Step();
    EXPECT_EQ(Label("Canvas/TopHUD/LevelBar/FillText"), "12/150");
}

TEST_F(TopBarTest, AnAutoClickTapPaysAQuarterOfASecondsEarningAndQuietsItsIcon) {
    game.Farm().CowCreatedFromBreeding.Set(40);
    game.Store().BreedingInfo.earningPerSecValue = IdleCurrency(1);
    game.Step();
    auto& bottom = *game.Find("Canvas/BottomHUD").GetComponent<dalvony::BottomHUD>();
    // No game time passes between the two readings, so no passive payment mixes with the tap's: 40
    // calves * 1 / 4 = 10.
    const double before = Money();
    bottom.OnClickAutoClick();
    EXPECT_NEAR(Money() - before, 10.0, 1e-6);
    engine::GameObject& button = game.Find("Canvas/BottomHUD/SecondaryButtons/AutoClickButton");
    // The rising label is the button's last child, as it was added by the tap.
    engine::GameObject& label = button.Child(button.ChildCount() - 1);
    EXPECT_EQ(label.Child(0).GetComponent<engine::Text>()->text, "+10");
    // The id is kept because the label is destroyed later; resolving an id then gives null, where
    // the reference would dangle.
    const engine::ObjectId risen = label.Id();
    EXPECT_FLOAT_EQ(game.Hud().lastTapOnAutoClick, float(game.Engine().Time().time));
    EXPECT_TRUE(game.Called("tap"));
    EXPECT_TRUE(game.Called("haptic 4"));
    // The rising label goes once it has risen.
    game.RunSeconds(1.2f);
    EXPECT_EQ(game.Scene().Resolve(risen), nullptr);
}

TEST_F(TopBarTest, NoCalvesBredMeansNoIncome) {
    game.Farm().CowCreatedFromBreeding.Set(0);
    auto& bottom = *game.Find("Canvas/BottomHUD").GetComponent<dalvony::BottomHUD>();
    const double before = Money();
    bottom.OnClickAutoClick();
    // Two seconds at the fixture's rate would have paid 36, so a missed zero would show clearly.
    game.RunSeconds(2);
    EXPECT_DOUBLE_EQ(Money(), before);
}

}  // namespace
}  // namespace dalvony_test
