// The boot from the loading scene to the farm: the remote configuration from no source, a server on this
// machine that answers, answers badly or never answers; the loading bar; a second pass in one process.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "economy/Constants.h"
#include "economy/DataStructure.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneNames.h"
#include "services/ProcessState.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;

// A table that moves the milking unlock to 20,000 and makes the money packs 1 to 5.
const std::string kTunedTables =
    R"({"unlock_and_upgrade_values": "{\"MILKING_UNLOCK_COST\": [2, 4]}",
        "cells_pack_1": "{\"PACK_MULTIPLIER\": [1, 2, 3, 4, 5]}"})";

// Each test boots the game against one kind of configuration source and then reads what the boot
// left in DataStructure's baseValue and in Constants::CELLPACKDATA. ExpectDefaultTables is the
// common check for every boot that had to fall back, while the served table is checked value by
// value. Tuned tables belong to the process and not to a game, so the ProcessState objects mark
// where a new process begins. The captured log tells which path the boot took.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::StartCapture(); }
    void TearDown() override { engine::Log::StopCapture(); }

    static void ExpectDefaultTables(const std::string& what) {
        const dalvony::DataStructure* store = dalvony::DataStructure::Instance();
        ASSERT_TRUE(store) << what;
        // A currency is Value times ten to the power Exp: 3 and 3 make 3,000, and the 100 and 0
        // below make 100.
        EXPECT_EQ(store->baseValue.unlock_Cost_milking.Value, 3) << what;
        EXPECT_EQ(store->baseValue.unlock_Cost_milking.Exp, 3) << what;
        EXPECT_EQ(store->baseValue.upgradeCost_Breeding.Value, 100) << what;
        EXPECT_EQ(store->baseValue.upgradeCost_Breeding.Exp, 0) << what;
        // The comparison is with a freshly built CellsPackData, so a change to the default
        // multipliers needs no change here.
        EXPECT_EQ(dalvony::Constants::CELLPACKDATA.PACK_MULTIPLIER, dalvony::CellsPackData{}.PACK_MULTIPLIER)
            << what;
    }

    dalvony::ProcessState process_;  // each test is a process of its own
    TempFolder folder_;
};

TEST_F(BootTest, OfflineFirstStartReachesTheFarmWithTheDefaults) {
    RealGame game(folder_.Path());
    ASSERT_TRUE(game.Booted());
    EXPECT_TRUE(engine::Log::Captured("Game continue with local value"));
    ExpectDefaultTables("offline");
}

TEST_F(BootTest, AServedTableTunesWhatTheDataStoreReads) {
    // The server is declared before the game, so it is listening when the boot asks and is
    // destroyed after the game.
    LoopbackServer server(LoopbackServer::Ok(kTunedTables));
    RealGame game(folder_.Path(), {.kits = {.remoteConfigSource = server.Url()}});
    ASSERT_TRUE(game.Booted());
    EXPECT_TRUE(engine::Log::Captured("Game continue with remote value"));
    const dalvony::DataStructure* store = dalvony::DataStructure::Instance();
    ASSERT_TRUE(store);
    // The served [2, 4] reads as Value 2 and Exp 4, so the unlock costs 20,000 in place of the
    // default 3,000.
    EXPECT_EQ(store->baseValue.unlock_Cost_milking.Value, 2);
    EXPECT_EQ(store->baseValue.unlock_Cost_milking.Exp, 4);
    EXPECT_EQ(store->baseValue.unlock_Cost_meatFactory.Value, 50)
        << "a key the table lacks keeps its default";
    EXPECT_EQ(dalvony::Constants::CELLPACKDATA.PACK_MULTIPLIER, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(BootTest, SourcesThatFailLeaveTheDefaultsAndTheFarmStarts) {
    using B = LoopbackServer::Behaviour;
    struct Case {
        const char* what;
        std::string answer;
        B behaviour;
        const char* logged;
    };
    // The last case is valid JSON on the outside, but one table is a list instead of named keys
    // and the other has a single multiplier. Neither may be applied even in part.
    const Case cases[] = {
        {"a server that never answers", "", B::NeverAnswer, "Game continue with local value"},
        {"a server answering garbage", LoopbackServer::Ok("}{ not json"), B::Answer,
         "Game continue with local value"},
        {"a server answering an error", "HTTP/1.1 503 Busy\r\n\r\n", B::Answer,
         "Game continue with local value"},
        {"unsound tables",
         LoopbackServer::Ok(
             R"({"unlock_and_upgrade_values": "[1, 2]", "cells_pack_1": "{\"PACK_MULTIPLIER\": [1]}"})"),
         B::Answer, "is not a sound table"},
    };
    for (const Case& c : cases) {
        // This is a further process inside the fixture's own, with a fresh folder below, so no
        // case inherits tables or files from the one before.
        dalvony::ProcessState process;
        TempFolder folder;
        LoopbackServer server(c.answer, c.behaviour);
        // The short time-out matters for the server that never answers: the boot gives up after
        // 0.3 seconds and goes on with the defaults.
        RealGame game(folder.Path(),
                      {.kits = {.remoteConfigSource = server.Url()}, .fetchTimeoutSeconds = 0.3f});
        ASSERT_TRUE(game.Booted()) << c.what;
        EXPECT_TRUE(engine::Log::Captured(c.logged)) << c.what;
        ExpectDefaultTables(c.what);
    }
}

TEST_F(BootTest, ASourceThatCannotBeUsedIsSaidAndTheDefaultsApply) {
    RealGame game(folder_.Path(), {.kits = {.remoteConfigSource = "https://127.0.0.1/config.json"}});
    ASSERT_TRUE(game.Booted());
    // An address that cannot be used is logged as an error, but it must not stop the boot.
    EXPECT_TRUE(engine::Log::Captured("[error] remote configuration: could not resolve all dependencies"));
    ExpectDefaultTables("unusable source");
}

// What a renderer would draw of the loading bar: it reads the frame after every update, before a scene
// switch at the end of the frame.
class DrawnBar : public engine::EngineSystem {
public:
    void LateUpdate(const engine::FrameTime&) override {
        engine::Scene& scene = engine::CurrentScene();
        engine::GameObject* percent = scene.Find("LoadingCanvas/ProgressBar/Percent");
        engine::GameObject* fill = scene.Find("LoadingCanvas/ProgressBar/FillImage");
        // The bar's objects are looked up anew each frame, and frames without them are skipped.
        // The last entries are therefore the bar's final state before the farm replaced it.
        if (!percent || !fill) return;
        const std::string& text = percent->GetComponent<engine::Text>()->text;
        // A text is stored only when it changes, so the size of the list counts the distinct steps
        // shown, whereas the fill is stored every frame.
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        fills.push_back(fill->GetComponent<engine::Image>()->fillAmount);
    }
    std::vector<std::string> texts;
    std::vector<float> fills;
};

TEST_F(BootTest, TheLoadingBarRunsFromZeroToNinetyThenTheFarmShows) {
    // The test boots the game itself, because the recorder has to be added before the first
    // loading frame or the "0%" would be missed.
    RealGame game(folder_.Path(), {.bootedByTest = true});
    auto& drawn = game.Session().Engine().AddSystem<DrawnBar>();
    ASSERT_TRUE(game.Boot());
    ASSERT_FALSE(drawn.texts.empty());
    EXPECT_EQ(drawn.texts.front(), "0%");
    EXPECT_EQ(drawn.texts.back(), "90%") << "the bar holds at 90 % until the switch";
    EXPECT_GT(drawn.texts.size(), 3u) << "steps between";
    // Equal neighbours count as sorted, so the bar may stand still but never move back.
    EXPECT_TRUE(std::is_sorted(drawn.fills.begin(), drawn.fills.end()));
    EXPECT_FLOAT_EQ(drawn.fills.back(), 0.9f);
}

TEST_F(BootTest, ASecondPassInTheSameProcessAsksTheSourceNoMore) {
    LoopbackServer server(LoopbackServer::Ok(kTunedTables));
    // The game is rebuilt on each pass while the server and the fixture's process state stay,
    // which is what makes this a second pass and not a second start.
    for (int pass = 0; pass < 2; ++pass) {
        RealGame game(folder_.Path(), {.kits = {.remoteConfigSource = server.Url()}});
        ASSERT_TRUE(game.Booted()) << pass;
        // The server's count runs over both passes: 1 after the first, and still 1 after the
        // second, since nothing is fetched again.
        EXPECT_EQ(server.Requests(), 1) << pass;
        EXPECT_EQ(dalvony::DataStructure::Instance()->baseValue.unlock_Cost_milking.Exp, 4)
            << "the tuned table lives for the process";
    }
}

}  // namespace
}  // namespace dalvony_test
