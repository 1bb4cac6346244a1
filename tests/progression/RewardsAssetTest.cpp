// A damaged rewards file (assets/scene/rewards.json): refused with the place of the fault, and the game runs
// on without the level-up claim and the offline panel rather than paying from an unsound amount.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "progression/LevelUpScript.h"
#include "progression/WireRewards.h"
#include "scene/AssetFiles.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

namespace fs = std::filesystem;

// Each round damages one value in its own copy of the assets, boots a game on it and checks both
// the missing panels and the logged place.
TEST(RewardsAssetTest, AnUnsoundAmountIsRefusedWithItsPlaceAndTheGameRunsWithoutThePanels) {
    struct Damage {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        // The path of the bad value inside the document, expected in the log right after the
        // file's name.
        const char* expectedInLog;
    };
    const Damage damages[] = {
        {"a negative cap", [](nlohmann::json& j) { j["offline"]["mostMinutes"] = -5; },
         "offline.mostMinutes"},
        {"a rate in words", [](nlohmann::json& j) { j["offline"]["moneyPerMinute"] = "ten"; },
         "offline.moneyPerMinute"},
        {"no level-up amounts", [](nlohmann::json& j) { j.erase("levelUp"); }, "levelUp"},
    };
    const fs::path source = fs::path(DALVONY_SOURCE_DIR) / "assets";
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempFolder assets;
        // The whole folder is copied because the new root serves every asset, and the source files
        // must stay unchanged.
        fs::copy(source, assets.Path(), fs::copy_options::recursive);
        const fs::path file = assets.Path() / dalvony::kRewardsAsset;
        nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
        damage.edit(document);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a game reads it.
        std::ofstream(file, std::ios::trunc) << document.dump();
        dalvony::SetAssetsRoot(assets.Path().string());

        TempFolder data;
        // Capture has to start before the game is built, since the file is refused while the game
        // loads.
        engine::Log::StartCapture();
        {
            RealGame game(data.Path());
            ASSERT_TRUE(game.Booted());
            EXPECT_EQ(game.Find("Canvas/TopHUD/LevelBar").GetComponent<dalvony::LevelUpScript>(), nullptr);
            EXPECT_EQ(game.Hud().offLinePanel, nullptr);
            game.Engine().Pause(true);
            // Ten minutes away would open the panel with a sound file, and the 1.5 seconds run
            // below outlast its opening delay.
            game.Engine().Clock().Advance(600);
            game.Engine().Pause(false);
            game.RunSeconds(1.5f);
            EXPECT_FALSE(game.Shown("Canvas/Panels/OfflinePanel"));
        }
        EXPECT_TRUE(engine::Log::Captured(std::string("scene/rewards.json: ") + damage.expectedInLog));
        engine::Log::StopCapture();
        // The root outlives the round, so it is reset before the temporary copy is deleted.
        dalvony::SetAssetsRoot("");
    }
}

}  // namespace
}  // namespace dalvony_test
