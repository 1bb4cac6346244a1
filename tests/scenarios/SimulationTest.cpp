// The economy simulator: an hour of each simulated player ends with a farm whose counters agree with
// its walking records, and the more the player does the more the farm earns; the same seed repeats
// the timeline byte for byte.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Simulation.h"
#include "farm/CharacterHandler.h"
#include "platform/core/Log.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {
namespace {

double Earned(const Timeline& timeline) {
    double earned = 0;
    for (const TimelineRow& row : timeline.Rows()) earned += row.earningsPerSecond * 60;
    return earned;
}

TEST(SimulationTest, AnHourOfEachPlayerKeepsTheFarmSoundAndRanksThePlayers) {
    double earned[3] = {};
    const PlayerKind kinds[] = {PlayerKind::Idle, PlayerKind::Casual, PlayerKind::Greedy};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::string(PlayerKindName(kinds[i])));
        Simulation simulation({.hours = 1, .player = kinds[i], .seed = 1});
        ASSERT_TRUE(simulation.Started()) << simulation.Problem();
        simulation.Run();
        const Timeline& timeline = simulation.Result();
        ASSERT_EQ(timeline.Rows().size(), 61u) << "a row a minute, the start included";
        earned[i] = Earned(timeline);
        const TimelineRow& last = timeline.Rows().back();
        EXPECT_GE(last.money, 0);
        EXPECT_GT(last.cows, 0);

        // What the farm saves at its quit is what it finds at its next start: no counter is corrected.
        simulation.Session().Quit();
        engine::Log::StartCapture();
        {
            GameSession again({simulation.DataFolder(), 1, DefaultFrozenClockStart()});
            ASSERT_TRUE(again.Boot());
            const nlohmann::json counts =
                nlohmann::json::parse(engine::ToJson(CharacterHandler::Instance()->countData));
            for (const auto& [name, value] : counts.items()) {
                if (!value.is_number()) continue;
                EXPECT_GE(value.get<double>(), 0) << name;
            }
        }
        EXPECT_FALSE(engine::Log::Captured("corrected"));
        engine::Log::StopCapture();
    }
    EXPECT_GT(earned[2], earned[1]) << "greedy over casual";
    EXPECT_GT(earned[1], earned[0]) << "casual over idle";
}

TEST(SimulationTest, TheSameSeedRepeatsTheTimeline) {
    std::string csv[2];
    for (std::string& text : csv) {
        Simulation simulation({.hours = 0.25, .player = PlayerKind::Greedy, .seed = 5});
        simulation.Run();
        std::ostringstream out;
        simulation.Result().WriteCsv(out);
        text = out.str();
    }
    EXPECT_EQ(csv[0], csv[1]);
    EXPECT_EQ(std::count(csv[0].begin(), csv[0].end(), '\n'), 17) << "a header and 16 rows";
}

}  // namespace
}  // namespace dalvony
