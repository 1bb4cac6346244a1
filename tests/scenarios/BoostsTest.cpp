// Time travel and the store, played through the runner by taps on their buttons: a gem pack refused
// and one bought (paid at collect, its gems taken then), the free pack after a video, the store's gem
// video and an exchange pack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/IdleCurrency.h"
#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using nlohmann::json;

class BoostsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        run_ = new ScriptRun(PlayScript(folder_->Path(), ScriptFile("boosts.txt")));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    const json& State(std::size_t i) { return run_->states.at(i); }
    // An amount's stored text, "mantissa,exponent".
    static double Amount(const json& stored) {
        const std::string text = stored.get<std::string>();
        const std::size_t comma = text.find(',');
        return std::stod(text.substr(0, comma)) * std::pow(10.0, std::stoi(text.substr(comma + 1)));
    }
    double Money(std::size_t i) { return Amount(State(i)["money"]); }
    double Gems(std::size_t i) { return Amount(State(i)["gems"]); }
    // The farm's earning a second: calves bred × the breeding station's earning per calf.
    double PerSecond() {
        const json& earning = State(0)["stations"]["breedingData"]["earningPerSecValue"];
        return 10 *
               dalvony::IdleCurrency(earning["Value"].get<double>(), earning["Exp"].get<int>()).RealValue();
    }
    // The money paid between two states, in seconds of earnings, the top bar's income left out (it pays
    // once a second, so `seconds` apart it paid about that many times).
    double SecondsPaid(std::size_t from, std::size_t to, int seconds) {
        const double paid = (Money(to) - Money(from)) / PerSecond();
        EXPECT_NEAR(paid - std::round(paid), 0, 1e-6);
        return std::round(paid) - seconds;
    }

    static inline TempFolder* folder_ = nullptr;
    static inline ScriptRun* run_ = nullptr;
};

TEST_F(BoostsTest, ScriptRunsToItsEnd) {
    EXPECT_EQ(run_->exitCode, 0);
    ASSERT_EQ(run_->states.size(), 10u);
}

TEST_F(BoostsTest, AGemPackIsRefusedAtItsPriceAndPaysItsHourAtCollect) {
    EXPECT_EQ(State(0)["timeTravel"], "MainBg");
    EXPECT_EQ(State(1)["popUp"]["title"], "Time Travel");
    EXPECT_EQ(State(1)["popUp"]["text"], "You do not have enough gems");
    EXPECT_EQ(Gems(1), 100);
    EXPECT_EQ(State(2)["timeTravel"], "TimeRunningBg");
    EXPECT_EQ(State(3)["timeTravel"], "RewardBg");
    EXPECT_EQ(Gems(3), 100) << "nothing taken before the collect";
    EXPECT_NEAR(SecondsPaid(3, 4, 2), 3600, 1) << "an hour of earnings";
    EXPECT_NEAR(Gems(4), 70, 1e-6);
    EXPECT_EQ(State(4)["timeTravel"], "") << "the panel destroyed itself";
}

TEST_F(BoostsTest, TheVideoPackPaysHalfAnHourAndTakesNoGems) {
    EXPECT_EQ(State(5)["timeTravel"], "RewardBg");
    EXPECT_NEAR(SecondsPaid(5, 6, 2), 1800, 1);
    EXPECT_NEAR(Gems(6), 70, 1e-6);
}

TEST_F(BoostsTest, TheStoresGemVideoAndFirstExchangePack) {
    EXPECT_NEAR(Gems(7), 80, 1e-6);
    EXPECT_EQ(State(7)["popUp"]["text"], "\nYou got 10 gems successfully.\n");
    EXPECT_NEAR(Gems(8), 30, 1e-6);
    EXPECT_EQ(State(8)["popUp"]["title"], "Purchased");
    EXPECT_NEAR(SecondsPaid(7, 8, 2), 5000, 2);
    const json& visible = State(9)["visible"];
    EXPECT_EQ(std::find(visible.begin(), visible.end(), "StorePanel"), visible.end()) << "closed";
}

}  // namespace
}  // namespace dalvony_test
