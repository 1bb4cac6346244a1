// The number notation of the settings screen: the top bar's amounts follow it at once, and it is kept
// over a restart; an odd stored value falls back to the short form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "tests/presentation/SettingsGameTest.h"

namespace dalvony_test {
namespace {

// Drives the settings screen's notation button on a running game and compares the amounts shown as
// text. Each test starts on the game the fixture has booted; a further Boot() closes that game and
// opens another on the same folder, so what the second one shows comes from what was stored. After
// a change of money or notation one Step() runs before a label is read.
constexpr std::string_view kScreen = "Canvas/Panels/SettingScreenParent/SettingScreen";

class NotationTest : public SettingsGameTest {
protected:
    std::string TextAt(std::string_view path) { return game->Find(path).GetComponent<engine::Text>()->text; }
    std::string Money() { return TextAt("Canvas/TopHUD/MoneyBar/Value"); }
    std::string ButtonText() { return TextAt(std::string(kScreen) + "/NotationRow/NotationButton/Text"); }
};

// The first row is read without a tap, since the game starts in the short form. Three taps then
// lead through scientific and long back to short, which proves that the cycle closes.
TEST_F(NotationTest, TheButtonCyclesTheNotationOfTheTopBarAndItIsKept) {
    struct Step {
        dalvony::NumberNotation notation;
        const char* money;  // 1234
        const char* button;
    };
    const Step steps[] = {
        {dalvony::NumberNotation::Short, "1.23K", "1.23K"},
        {dalvony::NumberNotation::Scientific, "1.23e3", "1.23e3"},
        {dalvony::NumberNotation::Long, "1.23 Thousand", "1.23 Thousand"},
        {dalvony::NumberNotation::Short, "1.23K", "1.23K"},
    };
    game->Hud().OnClickSettings();
    game->RunSeconds(0.4f);
    const std::string button = std::string(kScreen) + "/NotationRow/NotationButton";
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) game->Tap(game->ScreenPointOfUi(button));
        game->SetMoney(dalvony::IdleCurrency(1234));
        game->Step();
        EXPECT_EQ(dalvony::CurrentNotation(), steps[i].notation) << i;
        EXPECT_EQ(Money(), steps[i].money) << i;
        EXPECT_EQ(ButtonText(), steps[i].button) << i;
    }

    // This fourth tap leaves the notation on scientific. A restart from the short form would prove
    // nothing, as a game with nothing stored shows that one too.
    game->Tap(game->ScreenPointOfUi(button));
    Boot();
    game->SetMoney(dalvony::IdleCurrency(1234));
    game->Step();
    EXPECT_EQ(Money(), "1.23e3") << "the notation is kept over a restart";
}

TEST_F(NotationTest, TheFarmsLockCostsFollowTheNotation) {
    const std::string label = "Farm/Stations/MeatFactory/Lock/Canvas/CostBg/CostText";
    const dalvony::IdleCurrency price = game->Store().baseValue.unlock_Cost_meatFactory;
    // The expected text comes from AmountText itself, so the test proves that the label follows
    // the setting, not how a form is spelled. Below 1000 the three forms might read alike and hide
    // a label that never changes.
    ASSERT_GE(price.RealValue(), 1000) << "a price with a suffix shows the notation";
    for (dalvony::NumberNotation notation :
         {dalvony::NumberNotation::Long, dalvony::NumberNotation::Scientific,
          dalvony::NumberNotation::Short}) {
        dalvony::SetNotation(notation);
        game->Step();
        EXPECT_EQ(TextAt(label), dalvony::AmountText(price, notation)) << int(notation);
    }
}

TEST_F(NotationTest, AnOddStoredNotationIsTheShortForm) {
    // The number goes straight into the preferences, past SetNotation, and is read by the next
    // boot.
    game->Engine().Prefs().SetInt(dalvony::kNumberNotationKey, 7);
    Boot();
    game->SetMoney(dalvony::IdleCurrency(1234));
    game->Step();
    EXPECT_EQ(Money(), "1.23K");
}

}  // namespace
}  // namespace dalvony_test
