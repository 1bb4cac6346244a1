// Offline earnings played through the runner: `pause`, `clock +S`, `resume` is a player back after S
// seconds in the background; `clock +S`, `restart` one back after S seconds with the game closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/IdleCurrency.h"
#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Plays one script of absences and checks, state by state, whether the offline panel is up and how
// much money came in. All nine states come from the same game, so each payment is measured as the
// difference from an earlier state. The panel counts as shown when its name is in the state's list
// of visible objects.
bool PanelShown(const nlohmann::json& state) {
    const auto& visible = state["visible"];
    return std::find(visible.begin(), visible.end(), "OfflinePanel") != visible.end();
}

// The state prints money as text; the game's own currency type parses it, so that amounts can be
// subtracted.
double Money(const nlohmann::json& state) {
    dalvony::IdleCurrency money;
    money.SetValueFromString(state["money"].get<std::string>());
    return money.RealValue();
}

TEST(OfflineScriptTest, ThreeMinutesAwayShowThePanelAndEachWayOfCollectingPaysOnce) {
    TempFolder data;
    const ScriptRun run = PlayScript(data.Path(), ScriptFile("offline.txt"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 9u);
    const auto& s = run.states;

    EXPECT_FALSE(PanelShown(s[0]));
    EXPECT_FALSE(PanelShown(s[1])) << "a minute away";
    EXPECT_EQ(Money(s[1]), Money(s[0]));

    EXPECT_TRUE(PanelShown(s[2])) << "three minutes away";
    EXPECT_EQ(Money(s[2]), Money(s[0])) << "nothing paid before collecting";
    EXPECT_FALSE(PanelShown(s[3]));
    // Three minutes at 10 a minute make 30; a second payment would make it 60.
    EXPECT_DOUBLE_EQ(Money(s[3]) - Money(s[2]), 30) << "two presses, paid once";

    EXPECT_FALSE(PanelShown(s[4]));
    EXPECT_DOUBLE_EQ(Money(s[4]) - Money(s[3]), 1000) << "ten minutes × 10 × the video's 10, once";

    EXPECT_FALSE(PanelShown(s[5])) << "the clock set back";
    EXPECT_EQ(Money(s[5]), Money(s[4]));

    EXPECT_TRUE(PanelShown(s[6])) << "five minutes with the game closed";
    EXPECT_FALSE(PanelShown(s[7]));
    // Five minutes at 10 make 50. The tolerance is far below one more payment, so collecting twice
    // would still fail.
    EXPECT_NEAR(Money(s[7]) - Money(s[6]), 50, 0.5) << "the back key collects, once";
    EXPECT_FALSE(PanelShown(s[8])) << "a clock moved while the game ran";
}

}  // namespace
}  // namespace dalvony_test
