// The opening of the game played through the runner: the first-run panel, ten calves, the wait area,
// milking bought by its lock, and a restart in the middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using nlohmann::json;

// Plays the opening script once for the whole suite and lets each test check its own stretch of
// the ten printed states. The tests only read the shared run, so they can run in any order or
// alone. The helpers turn a state's JSON into plain values, and the state numbers in the tests
// follow the `state` commands of the script file, so adding or removing one there shifts them.
bool Shows(const json& state, const std::string& name) {
    const auto& visible = state["visible"];
    return std::find(visible.begin(), visible.end(), name) != visible.end();
}
// A key that was never written reads as 0, so a check for 0 does not tell a missing preference
// from a stored zero.
int Pref(const json& state, const std::string& key) {
    return state["prefs"].value(key, 0);
}
// The kinds are keys in text form, "0" for kind 0, and a kind with no entry counts as none.
int Walking(const json& state, int kind) {
    return state["walking"].value(std::to_string(kind), 0);
}

// A stored amount "mantissa,exponent" as a plain number.
double Amount(const json& text) {
    // "5,3" splits at the comma into 5 and 3 and gives 5 × 10^3 = 5000. The text must hold a
    // comma.
    std::string s = text.get<std::string>();
    auto comma = s.find(',');
    return std::stod(s.substr(0, comma)) * std::pow(10.0, std::stod(s.substr(comma + 1)));
}

// These values are the keys looked up in the state's "walking" object, so they must match the
// numbers the game prints.
constexpr int kCalf = 0, kAtFeeding = 1, kFeedingQueue = 2, kAtMilking = 3;

class OpeningTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; a plain SetUp would play the whole script
    // again for every test.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        run_ = new ScriptRun(PlayScript(folder_->Path(), ScriptFile("opening.txt")));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    // An index past the last state throws, which fails that one test instead of reading out of
    // bounds when the script stopped early.
    const json& State(std::size_t i) { return run_->states.at(i); }

    static inline TempFolder* folder_ = nullptr;
    static inline ScriptRun* run_ = nullptr;
};

TEST_F(OpeningTest, ScriptRunsToItsEnd) {
    EXPECT_EQ(run_->exitCode, 0);
    EXPECT_EQ(run_->states.size(), 10u);
}

TEST_F(OpeningTest, FirstRunPanelBreedsTwoCalvesAndHandsOver) {
    EXPECT_TRUE(Shows(State(0), "TutorialPanel"));
    // Amounts are printed as mantissa and exponent: 5000 money here, and 10 gems on the next line.
    EXPECT_EQ(State(0)["money"], "5,3");
    EXPECT_EQ(State(0)["gems"], "10,0");
    EXPECT_FALSE(Shows(State(1), "TutorialPanel"));
    EXPECT_EQ(Pref(State(1), "cowcreatedfrombreeding"), 2);
    EXPECT_EQ(Walking(State(1), kCalf), 2);
    EXPECT_TRUE(Shows(State(1), "TapOnBothBabyButtonTutorial")) << "the breeding hand takes over";
}

TEST_F(OpeningTest, TenthCalfEndsTheOpeningPhaseOnce) {
    EXPECT_EQ(Pref(State(2), "cowcreatedfrombreeding"), 5);
    EXPECT_EQ(Pref(State(3), "cowcreatedfrombreeding"), 9);
    EXPECT_EQ(Pref(State(3), "IsFirstLaunch"), 0) << "nine calves keep the opening phase";
    EXPECT_EQ(Pref(State(4), "cowcreatedfrombreeding"), 10);
    EXPECT_EQ(Pref(State(4), "IsFirstLaunch"), 1);
    EXPECT_FALSE(Shows(State(4), "TapOnBothBabyButtonTutorial"));
    // The eleventh press finds feeding and its wait area full: nothing is bred, nothing repeats.
    EXPECT_EQ(Pref(State(5), "cowcreatedfrombreeding"), 10);
}

TEST_F(OpeningTest, CalvesFillFeedingThenItsWaitArea) {
    // A calf may be still on its way or already feeding when the state is printed, so only the sum
    // is fixed at five.
    EXPECT_EQ(Walking(State(2), kCalf) + Walking(State(2), kAtFeeding), 5);
    EXPECT_EQ(Walking(State(6), kFeedingQueue), 10);
    EXPECT_TRUE(Shows(State(6), "popUp_ForFeedingWaitArea_Anim")) << "the wait area asks for its manager";
}

TEST_F(OpeningTest, LockedMilkingKeepsTheWaitArea) {
    EXPECT_EQ(Walking(State(6), kFeedingQueue), 10);
    EXPECT_EQ(Walking(State(6), kAtMilking), 0);
    EXPECT_EQ(Pref(State(6), "IsMilkingUnlock"), 0);
}

TEST_F(OpeningTest, RestartInTheMiddleBooksNothingTwice) {
    const json& before = State(6);
    const json& after = State(7);
    EXPECT_EQ(after["counts"], before["counts"]);
    EXPECT_EQ(after["walking"], before["walking"]);
    EXPECT_EQ(after["stations"], before["stations"]);
    EXPECT_EQ(after["money"], before["money"]);
    // These counters are kept in the preferences, apart from the lists compared above, so a
    // restart that booked a cow again could show in one and not in the other.
    for (const char* key : {"cowcreatedfrombreeding", "CowCount_WhoStartForFeeding", "cow_in_feeding",
                            "CowCount_WhoStartForFeeding_queue", "cow_in_feeding_queue"})
        EXPECT_EQ(Pref(after, key), Pref(before, key)) << key;
}

TEST_F(OpeningTest, MilkingBoughtByItsLockTakesCowsFromTheWaitArea) {
    EXPECT_EQ(Pref(State(8), "IsMilkingUnlock"), 1);
    EXPECT_FALSE(Shows(State(8), "milkingLock"));
    // Compared as a number, since the order of the texts is not the order of the amounts.
    EXPECT_LT(Amount(State(8)["money"]), 1e6) << "the price was paid";
    EXPECT_GT(Walking(State(9), kAtMilking), 0) << "the manager's tap sent cows on";
    // How many cows have moved on is left open, but the two kinds must still add up to ten: none
    // lost, none counted twice.
    EXPECT_EQ(Walking(State(9), kAtMilking) + Walking(State(9), kFeedingQueue), 10);
}

}  // namespace
}  // namespace dalvony_test
