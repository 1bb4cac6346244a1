// Analytics events from the game's entry point to the three local clients' lines in analytics.jsonl:
// which clients get which stream, how parameters are typed, the resume report, and consent.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/ServiceKits.h"
#include "services/AnalyticsManager.h"
#include "services/CorvaneKitAnalytics.h"
#include "services/ProcessState.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::CorvaneKitAnalytics;
using nlohmann::json;

// The tests log events through CorvaneKitAnalytics, or straight through the publisher when the
// parameters are of mixed types, and read them back from analytics.jsonl in the game's folder.
// Lines parses the whole file, one JSON object to a line, and LinesOf narrows that to one event,
// keyed by the client that wrote it. The file is read while the game still runs and without a
// frame in between, so the tests rely on an event being on disk when the log call returns.
class AnalyticsTest : public ::testing::Test {
protected:
    // The lines of one event, by client.
    std::map<std::string, json> LinesOf(const std::string& name) const {
        // A client that wrote the event twice keeps only its last line here, so the map's size
        // counts clients, not events.
        std::map<std::string, json> byClient;
        for (const json& line : Lines())
            if (line["name"] == name) byClient[line["client"]] = line;
        return byClient;
    }
    std::vector<json> Lines() const {
        std::vector<json> lines;
        // A file that does not exist reads as no lines, the same as an empty one. A malformed line
        // makes the parser throw, which fails the test.
        std::ifstream in(folder_.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    dalvony::ProcessState process_;
    TempFolder folder_;
};

TEST_F(AnalyticsTest, EachStreamReachesItsClients) {
    RealGame game(folder_.Path());
    ASSERT_TRUE(game.Booted());
    CorvaneKitAnalytics::LogCustomEvent(dalvony::AnalyticsManager::FACTORY_UNLOCK,
                                        dalvony::AnalyticsManager::FACTORY_NAME, std::string_view("milking"));
    CorvaneKitAnalytics::LogCustomEvent(dalvony::AnalyticsManager::REWARDED_VIDEO,
                                        dalvony::AnalyticsManager::PLACEMENT,
                                        dalvony::AnalyticsManager::LEVEL_UP);

    auto unlock = LinesOf("factory_unlock");
    // The size is checked before the lookups below, because operator[] adds an empty entry for a
    // client that is absent.
    EXPECT_EQ(unlock.size(), 2u) << "social and general, no attribution";
    for (const char* client : {"social", "general"}) {
        EXPECT_EQ(unlock[client]["stream"], "general") << client;
        EXPECT_EQ(unlock[client]["parameters"], json({{"factory_name", "milking"}})) << client;
        EXPECT_TRUE(unlock[client]["time"].is_number()) << client;
        // The first ten characters are the calendar day, which must be the same on every run; the
        // time of day is not checked.
        EXPECT_EQ(unlock[client]["date"].get<std::string>().substr(0, 10), "2026-01-01") << client;
    }
    auto video = LinesOf("rewarded_video");
    // The same kind of call reaches three clients here and two above: the event's name decides the
    // stream, as the caller passes none.
    ASSERT_EQ(video.size(), 3u) << "the user-acquisition stream also goes to attribution";
    EXPECT_EQ(video["attribution"]["stream"], "user_acquisition");
    EXPECT_EQ(video["general"]["parameters"], json({{"placement", "level_up"}}));
    EXPECT_EQ(video["social"]["parameters"], json({{"placement", "level_up"}}));
}

TEST_F(AnalyticsTest, TheGeneralClientKeepsNumbersTypedAndDropsWhatItCannotTake) {
    RealGame game(folder_.Path());
    ASSERT_TRUE(game.Booted());
    CorvaneKitAnalytics::LogCustomEvent("with_int", "count", 5);
    // 0.5 has an exact binary form, so the float survives widening to double and can be compared
    // for equality below.
    CorvaneKitAnalytics::LogCustomEvent("with_float", "ratio", 0.5f);
    CorvaneKitAnalytics::LogCustomEvent("with_map", std::map<std::string, int>{{"a", 1}, {"b", 2}});
    CorvaneKitAnalytics::LogCustomEvent("bare");
    // 1 << 40 is 1,099,511,627,776, too large for 32 bits, so a client that narrowed its integers
    // would be caught.
    game.Session().Kits().publisher.LogEvent(
        {"mixed", {{"flag", true}, {"absent", std::monostate{}}, {"big", std::int64_t(1) << 40}}});

    EXPECT_EQ(LinesOf("with_int")["general"]["parameters"], json({{"count", 5}}));
    // The JSON library treats 5 and 5.0 as equal, so the comparison above would let a float
    // through; the type needs its own check.
    EXPECT_TRUE(LinesOf("with_int")["general"]["parameters"]["count"].is_number_integer());
    EXPECT_EQ(LinesOf("with_float")["general"]["parameters"], json({{"ratio", 0.5}}));
    EXPECT_EQ(LinesOf("with_map")["general"]["parameters"], json({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(LinesOf("bare")["general"]["parameters"], json::object()) << "sent by name alone";
    auto mixed = LinesOf("mixed");
    // The general client drops the flag and the absent value but still sends the event with the
    // one parameter left.
    EXPECT_EQ(mixed["general"]["parameters"], json({{"big", std::int64_t(1) << 40}}));
    EXPECT_EQ(mixed["social"]["parameters"],
              json({{"flag", true}, {"absent", nullptr}, {"big", std::int64_t(1) << 40}}))
        << "the social client gets the map unchanged";
}

TEST_F(AnalyticsTest, EveryStartAndResumeReportsTheAppsActivation) {
    RealGame game(folder_.Path());
    ASSERT_TRUE(game.Booted());
    // This shows that one client receives the activation, which is why the sum over all lines
    // below equals the number of activations.
    EXPECT_EQ(LinesOf("activate_app").size(), 1u);
    game.Session().Engine().Pause(true);
    game.Session().Engine().Pause(false);
    std::size_t activations = 0;
    // Lines is used instead of LinesOf, which would fold both activations into one entry. Each
    // comparison adds 0 or 1.
    for (const json& line : Lines()) activations += line["name"] == "activate_app";
    EXPECT_EQ(activations, 2u) << "once at the start, once on resume, none on pause";
}

TEST_F(AnalyticsTest, DeclinedConsentRecordsNothing) {
    {
        // This first game is never booted: it only stores the answer. Its scope closes before the
        // second game opens the same folder, so the answer is there when that one boots.
        RealGame first(folder_.Path(), {.bootedByTest = true});
        first.Session().Prefs().SetString(engine::ConsentPrompt::kAnswerKey, "declined");
    }
    RealGame game(folder_.Path(), {.kits = {.remoteConfigSource = {}, .consentRulesApply = true}});
    ASSERT_TRUE(game.Booted()) << "answered before: no prompt";
    CorvaneKitAnalytics::LogCustomEvent("factory_unlock", "factory_name", std::string_view("milking"));
    CorvaneKitAnalytics::LogCustomEvent("rewarded_video", "placement", std::string_view("store_gems"));
    // Both streams stay silent, and so does the activation that a start otherwise reports.
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace dalvony_test
