// No dead ends, played through the runner: the upgrade sheet, the store and the time-travel panel close
// by their buttons and by the back key, the bars show every button of a player past the opening, and a
// player back after more than two minutes away (a pause, or a start ten minutes later) finds the farm or
// the offline panel, never a blank one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using nlohmann::json;

class PanelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        run_ = new ScriptRun(PlayScript(folder_->Path(), ScriptFile("panels.txt")));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    const json& State(std::size_t i) { return run_->states.at(i); }
    static bool Lists(const json& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    bool SheetUp(std::size_t i) { return State(i)["upgradePanel"]["open"].get<bool>(); }

    static inline TempFolder* folder_ = nullptr;
    static inline ScriptRun* run_ = nullptr;
};

TEST_F(PanelsTest, ScriptRunsToItsEnd) {
    EXPECT_EQ(run_->exitCode, 0);
    ASSERT_EQ(run_->states.size(), 12u);
}

TEST_F(PanelsTest, TheUpgradeSheetClosesByItsButtonAndByTheBackKey) {
    EXPECT_FALSE(SheetUp(0));
    EXPECT_TRUE(SheetUp(1));
    EXPECT_FALSE(SheetUp(2));
    EXPECT_FALSE(SheetUp(3));
}

TEST_F(PanelsTest, TheStoreAndTheTimeTravelPanelCloseByTheirButtonsAndByTheBackKey) {
    EXPECT_TRUE(Lists(State(6)["visible"], "StorePanel"));
    for (std::size_t i : {7u, 8u}) EXPECT_FALSE(Lists(State(i)["visible"], "StorePanel")) << i;
    EXPECT_EQ(State(9)["timeTravel"], "MainBg");
    for (std::size_t i : {10u, 11u}) EXPECT_EQ(State(i)["timeTravel"], "") << i;
}

TEST_F(PanelsTest, TheBarsShowEveryButtonOfAPlayerPastTheOpening) {
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 7u, 8u, 10u, 11u}) {
        SCOPED_TRACE(i);
        const json& buttons = State(i)["hudButtons"];
        for (const char* shown : {"BlackCowButton", "BrownCowButton", "UpgradeButton", "AutoClickButton",
                                  "TimeTravelButton", "SettingButton", "StoreButton"})
            EXPECT_TRUE(Lists(buttons, shown)) << shown;
    }
}

TEST_F(PanelsTest, APlayerBackAfterAWhileFindsTheOfflinePanelAndNoBlankOne) {
    for (std::size_t i : {4u, 5u}) {
        SCOPED_TRACE(i);
        const json& visible = State(i)["visible"];
        // Back from two and a half minutes in the background, or from ten minutes with the game closed.
        EXPECT_TRUE(Lists(visible, "OfflinePanel"));
        for (const char* panel : {"StorePanel", "SettingScreenParent", "LevelUpClaimPanel"})
            EXPECT_FALSE(Lists(visible, panel)) << panel;
        EXPECT_FALSE(SheetUp(i));
    }
    EXPECT_FALSE(Lists(State(6)["visible"], "OfflinePanel")) << "the back key collected it";
}

}  // namespace
}  // namespace dalvony_test
