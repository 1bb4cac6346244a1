// Station levels bought through the runner as a player would: the bottom bar's upgrade button, the pages'
// buy buttons within and after the cooldown, a top button, the sheet closed, a station tapped on the farm
// that opens its page, and a restart that keeps the levels.

#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using nlohmann::json;

class UpgradesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        run_ = new ScriptRun(PlayScript(folder_->Path(), ScriptFile("upgrades.txt")));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    const json& State(std::size_t i) { return run_->states.at(i); }
    int Level(std::size_t state, const std::string& station) {
        return State(state)["stations"][station]["currentLevel"].get<int>();
    }
    bool Open(std::size_t state) { return State(state)["upgradePanel"]["open"].get<bool>(); }
    std::string Page(std::size_t state) { return State(state)["upgradePanel"]["page"].get<std::string>(); }

    static inline TempFolder* folder_ = nullptr;
    static inline ScriptRun* run_ = nullptr;
};

TEST_F(UpgradesTest, ScriptRunsToItsEnd) {
    EXPECT_EQ(run_->exitCode, 0);
    EXPECT_EQ(run_->states.size(), 7u);
}

TEST_F(UpgradesTest, TheBottomBarsButtonOpensTheBreedingPageWhoseButtonBuysALevel) {
    EXPECT_FALSE(Open(0));
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(Page(1), "breedingPanel");
    EXPECT_EQ(Level(1, "breedingData"), 0);
    EXPECT_EQ(Level(2, "breedingData"), 1);
}

TEST_F(UpgradesTest, TwoPressesWithinTheCooldownBuyOneLevelAndTheNextOneAnother) {
    EXPECT_EQ(Page(3), "FeedingPanel");
    EXPECT_EQ(Level(3, "feedingData"), 2);
    EXPECT_EQ(State(3)["prefs"].value("UpgradeButtonTutorial", 0), 1);
}

TEST_F(UpgradesTest, ATapOnTheFeedingBuildingOpensItsPage) {
    EXPECT_FALSE(Open(4));
    EXPECT_TRUE(Open(5));
    EXPECT_EQ(Page(5), "FeedingPanel");
}

TEST_F(UpgradesTest, ARestartKeepsTheLevels) {
    EXPECT_FALSE(Open(6));
    EXPECT_EQ(Level(6, "breedingData"), 1);
    EXPECT_EQ(Level(6, "feedingData"), 2);
}

}  // namespace
}  // namespace dalvony_test
