// The runner's `ad` command: what the next videos do, played through a gem offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "economy/IdleCurrency.h"
#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

bool Visible(const nlohmann::json& state, const std::string& name) {
    const auto& visible = state["visible"];
    return std::find(visible.begin(), visible.end(), name) != visible.end();
}

// A state keeps gems as text of mantissa and exponent, so "0.15,2" stands for 0.15 × 100 = 15. The
// game's own parser reads it.
double Gems(const nlohmann::json& state) {
    IdleCurrency gems;
    gems.SetValueFromString(state["gems"].get<std::string>());
    return gems.RealValue();
}

TEST(AdScriptTest, NoVideoShowsItsTextAClosedVideoPaysNothingAndAWatchedOnePaysOnce) {
    dalvony_test::TempFolder data;
    dalvony_test::ScriptRun run =
        dalvony_test::PlayScript(data.Path(), dalvony_test::ScriptFile("rewarded_offer.txt"));
    ASSERT_EQ(run.exitCode, 0);
    // Fatal on purpose, as the five states are picked by index below. They follow the order of the
    // script's state commands.
    ASSERT_EQ(run.states.size(), 5u);
    const auto& none = run.states[0];
    const auto& early = run.states[1];
    const auto& closed = run.states[2];
    const auto& watched = run.states[3];
    const auto& later = run.states[4];

    EXPECT_TRUE(Visible(none, "VideoNotAvailable"));
    EXPECT_TRUE(Visible(none, "dimondRewardPanelPre"));
    EXPECT_EQ(Gems(none), 10);

    EXPECT_EQ(early["ad"]["format"], "rewarded") << "the video is on screen";
    EXPECT_FALSE(closed.contains("ad"));
    EXPECT_EQ(Gems(closed), 10);
    EXPECT_TRUE(Visible(closed, "dimondRewardPanelPre")) << "the panel waits for another try";

    // The offer pays either 5 or 8, so the player's 10 gems become 15 or 18 and both are accepted.
    const double paid = Gems(watched) - 10;
    EXPECT_TRUE(paid == 5 || paid == 8) << paid;
    // The later state has the same balance, so the watched video did not pay a second time.
    EXPECT_EQ(Gems(later), Gems(watched));
    EXPECT_FALSE(Visible(later, "dimondRewardPanelPre"));

    // The one video that paid is the one analytics event, on the general client's line.
    std::ifstream analytics(data.Path() / "analytics.jsonl");
    int videos = 0;
    for (std::string line; std::getline(analytics, line);) {
        const auto event = nlohmann::json::parse(line);
        // The file holds one JSON event per line. Other events, and this one under another client,
        // are passed over, so the count is for the general client alone.
        if (event["name"] != "rewarded_video" || event["client"] != "general") continue;
        ++videos;
        EXPECT_EQ(event["parameters"], nlohmann::json({{"placement", "flying_rv_gems"}}));
    }
    EXPECT_EQ(videos, 1);
}

TEST(AdScriptTest, AnUnknownAdWordStopsTheScript) {
    dalvony_test::TempFolder data;
    EXPECT_EQ(dalvony_test::PlayScript(data.Path(), "ad maybe\n").exitCode, 2);
    // A missing word ends the script with the same status 2 as an unknown one.
    EXPECT_EQ(dalvony_test::PlayScript(data.Path(), "ad\n").exitCode, 2);
}

}  // namespace
}  // namespace dalvony
