// Damaged or missing scene assets: the build step fails clearly (logged with the place of the fault),
// the scene stays empty, and nothing crashes.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scene/AssetFiles.h"
#include "scene/JsonRead.h"
#include "scene/LoadingScene.h"
#include "scene/MainScene.h"
#include "scene/SceneNames.h"
#include "scene/Scenes.h"

namespace dalvony::test {
namespace {

namespace fs = std::filesystem;

// Each fixture test works on its own copy of the assets, damages a file there, then loads through
// the registered scene builders or calls the asset loaders directly. The outcome is judged by the
// log lines captured during the load and by what ended up in the scene. A table of edits drives
// the main test, so a new kind of damage is one more row. The assets root and the log capture are
// shared by the whole process: the root has to be set before a load, and the capture has to
// surround it.
const std::string kSourceAssets = std::string(DALVONY_SOURCE_DIR) + "/assets";

// A private copy of the assets in which one file can be damaged.
class DamagedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The directory carries the name of the running test, so two tests of this fixture never
        // work on the same copy, even when they run as parallel processes.
        root_ = fs::path(DALVONY_BINARY_DIR) / "scene_assets" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was cut short skips TearDown and leaves its directory behind. The plain
        // recursive copy below reports an error for a file that already exists, so the old tree
        // goes first.
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(kSourceAssets, root_, fs::copy_options::recursive);
        SetAssetsRoot(root_.string());
    }
    void TearDown() override {
        SetAssetsRoot("");
        fs::remove_all(root_);
    }

    // Expects an asset that still parses, because the result is dereferenced directly. The tests
    // therefore read the intact copy first and write the damaged text afterwards.
    Json Read(std::string_view asset) const { return *LoadJsonAsset(asset); }
    // Truncation keeps the tail of a longer old file from surviving behind shorter new text. The
    // stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // load reads the file.
    void Write(std::string_view asset, const std::string& text) const {
        std::ofstream(root_ / std::string(asset), std::ios::trunc) << text;
    }

    fs::path root_;
};

// One row of the damage table: the asset to harm, the change made to its parsed document, and the
// message fragment that must name the fault.
struct Damage {
    const char* name;
    std::string_view asset;
    std::function<void(Json&)> edit;  // empty: the file is removed
    const char* expectedInLog;
};

// A nullptr edit becomes an empty std::function, which the test takes as the order to delete the
// file. The edits address the real assets by key and index, and operator[] adds a key that is
// absent. After a rename in an asset, an edit would add a stray entry instead of damaging the
// intended one.
const Damage kDamages[] = {
    {"missing farm layout", kFarmAsset, nullptr, "asset missing"},
    {"missing paths", kPathsAsset, nullptr, "asset missing"},
    {"wrong type of a setting", kFarmAsset, [](Json& j) { j["settings"]["agentSpeed"] = "fast"; },
     "settings.agentSpeed: expected a number"},
    {"empty point set", kFarmAsset, [](Json& j) { j["objects"]["milkingPoints"]["points"] = Json::array(); },
     "objects.milkingPoints: a point set needs at least one point"},
    {"point of two coordinates", kFarmAsset,
     [](Json& j) {
         j["objects"]["cowBoyOfficePoint"]["position"] = Json::array({1, 2});
     },
     "objects.cowBoyOfficePoint.position: expected [x, y, z]"},
    {"missing reference entry", kFarmAsset, [](Json& j) { j["objects"].erase("feedingRoot"); },
     "objects.feedingRoot: missing"},
    {"fewer part slots than parts", kFarmAsset, [](Json& j) { j["objects"]["milkingRoot"]["parts"] = 99; },
     "objects.milkingRoot.partSlots"},
    {"bad colour", kFarmAsset, [](Json& j) { j["settings"]["enableColor"] = "#12345"; },
     "settings.enableColor"},
    {"route with two legs", kPathsAsset, [](Json& j) { j["routes"]["MeatExportPath"].erase(2); },
     "routes.MeatExportPath: a route has three legs"},
    {"unknown road node", kPathsAsset, [](Json& j) { j["routes"]["LeatherImportPath"][1][1] = "Nowhere"; },
     "unknown road node \"Nowhere\""},
    {"road node beyond a float", kPathsAsset,
     [](Json& j) {
         // Changes whichever node comes first, so the row depends on no node name. 1e39 is a valid
         // double but lies above the largest float, about 3.4e38.
         j["nodes"].begin().value() = {1e39, 0, 0};
     },
     "expected a number from -1e6 to 1e6"},
    {"road cut into too many segments", kPathsAsset, [](Json& j) { j["maxSegmentLength"] = 1e-6; },
     "needs more than 10000 segments"},
    {"grid count past an integer", kFarmAsset,
     [](Json& j) {
         // 1e30 is a valid JSON number but far beyond even a 64-bit integer (about 9.2e18), so it
         // has to be refused before any conversion.
         j["objects"]["milkingRoot"]["partSlots"]["count"] = {1e30, 1};
     },
     "partSlots.count: expected an integer"},
    {"grid whose point count overflows", kFarmAsset,
     [](Json& j) {
         // Both factors fit an int, but their product is 2^32, which wraps to 0 in 32 bits. The
         // expected message shows that the limit of 400 applies to the single count, not to the
         // product.
         j["objects"]["milkingRoot"]["partSlots"]["count"] = {65536, 65536};
     },
     "partSlots.count: expected an integer from 1 to 400"},
    {"font size past the screen", kHudAsset,
     [](Json& j) { j["children"][0]["children"][2]["text"]["size"] = 1'000'000'000; },
     "text.size: expected an integer from 1 to 1920"},
    {"flight segment of three points", kPathsAsset, [](Json& j) { j["flightPaths"][0][0].erase(3); },
     "a segment has four control points"},
    {"hud text without its text", kHudAsset,
     [](Json& j) { j["children"][0]["children"][2]["text"].erase("text"); }, "text.text: missing"},
    {"hud object using a template that is not there", kHudAsset,
     [](Json& j) {
         j["children"].push_back({{"name", "Lost"}, {"use", "NoSuchTemplate"}});
     },
     "no template \"NoSuchTemplate\""},
    {"hud templates using each other in a loop", kHudAsset,
     [](Json& j) {
         // The added child enters the cycle: Loop uses A, A uses B, and B uses A again.
         j["templates"]["A"] = {{"name", "A"}, {"use", "B"}};
         j["templates"]["B"] = {{"name", "B"}, {"use", "A"}};
         j["children"].push_back({{"name", "Loop"}, {"use", "A"}});
     },
     "in a loop"},
    {"hud template that contains itself", kHudAsset,
     [](Json& j) {
         // No template refers to itself through its own "use" here. Nest has a child that uses
         // Nest, so each expansion brings another one a level deeper, and the expected message is
         // about depth rather than a loop.
         j["templates"]["Nest"] = {{"name", "Nest"},
                                   {"children", Json::array({{{"name", "In"}, {"use", "Nest"}}})}};
         j["children"].push_back({{"name", "Nested"}, {"use", "Nest"}});
     },
     "nested too deep"},
};

TEST_F(DamagedAssetsTest, EachDamageFailsTheBuildWithItsPlace) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Overwriting the whole copy undoes the edit of the previous row and brings back a deleted
        // file, so damages never add up.
        fs::copy(kSourceAssets, root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (damage.edit) {
            Json document = Read(damage.asset);
            damage.edit(document);
            Write(damage.asset, document.dump());
        } else {
            fs::remove(root_ / std::string(damage.asset));
        }
        // A fresh engine per row means that the empty scene checked below cannot be affected by an
        // earlier row.
        engine::Engine engine;
        RegisterScenes(engine);
        engine::Log::StartCapture();
        engine.LoadScene(kMainScene);
        // The log is queried while the capture is still running, and the results are checked after
        // it has stopped. Two messages are required: the precise fault and the builder's general
        // failure. EXPECT rather than ASSERT lets the remaining rows run.
        const bool reported = engine::Log::Captured(damage.expectedInLog);
        const bool failed = engine::Log::Captured("main scene not built");
        engine::Log::StopCapture();
        EXPECT_TRUE(reported);
        EXPECT_TRUE(failed);
        EXPECT_EQ(engine.CurrentScene().RootCount(), 0);
    }
}

TEST_F(DamagedAssetsTest, AnUnknownModelIsReportedAndTheRestIsBuilt) {
    Json farm = Read(kFarmAsset);
    // The layout stays valid, since the model is still a string. Unlike the damages in the table,
    // this must not stop the build, which is why an object of the feeding station is looked up
    // afterwards.
    farm["objects"]["breedingBuilding"]["model"] = "Building_Castle";
    Write(kFarmAsset, farm.dump());
    engine::Engine engine;
    RegisterScenes(engine);
    engine::Log::StartCapture();
    engine.LoadScene(kMainScene);
    EXPECT_TRUE(engine::Log::Captured("unknown model \"Building_Castle\""));
    engine::Log::StopCapture();
    EXPECT_NE(engine.CurrentScene().Find("Farm/Stations/Feeding/Building/Parts"), nullptr);
}

TEST_F(DamagedAssetsTest, TextThatIsNotJsonIsRefused) {
    for (std::string_view asset : {kFarmAsset, kLoadingAsset}) {
        // The text breaks off inside an array, so the parser meets the end of input. The loaders
        // are called directly, without an engine, and have to return an empty optional.
        Write(asset, "{\"settings\": [1, 2,");
        engine::Log::StartCapture();
        const bool loaded =
            asset == kFarmAsset ? LoadMainSceneAssets().has_value() : LoadLoadingSceneAssets().has_value();
        EXPECT_FALSE(loaded) << asset;
        EXPECT_TRUE(engine::Log::Captured("not valid JSON")) << asset;
        engine::Log::StopCapture();
    }
}

TEST(LoadingSceneTest, BuildsTheLoadingScreen) {
    engine::Log::SetEchoToStderr(false);
    // This test does not use the fixture above, so it sets the root itself and reads the source
    // assets, which it must leave unchanged.
    SetAssetsRoot(kSourceAssets);
    engine::Engine engine;
    RegisterScenes(engine);
    engine.LoadScene(kLoadingScene);
    EXPECT_NE(engine.CurrentScene().Find("Main Camera"), nullptr);
    EXPECT_NE(engine.CurrentScene().Find("LoadingCanvas/ProgressBar/FillImage"), nullptr);
}

}  // namespace
}  // namespace dalvony::test
