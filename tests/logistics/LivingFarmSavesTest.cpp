// The living farm takes no part in the game: a busy farm played the same way with it and without it
// leaves the same save files, byte for byte, and the same preferences.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "economy/DataStructure.h"
#include "logistics/MilkingPointCharacter.h"
#include "logistics/MovingCharacter.h"
#include "platform/persistence/PreferenceStore.h"
#include "tests/logistics/LivingFarmGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

using dalvony_test::GameSteps;
using dalvony_test::LivingFarmGame;
using dalvony_test::TempFolder;

// Every file of the folder but the preference store (compared by its content) and the log.
std::map<std::string, std::string> SaveFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with("preferences.sqlite") || name == "dalvony.log")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files[name] = content.str();
    }
    return files;
}

struct Seen {
    int supplyTrucks = 0;
    int figures = 0;
    int pointFigures = 0;
};

// Milking open, a herd bred, both wait areas sent on now and then; the save points at the end.
std::string PlayBusyFarm(const std::filesystem::path& folder, const GameSteps& steps, Seen& seen) {
    std::ostringstream prefs;
    LivingFarmGame game(folder, steps);
    EXPECT_TRUE(game.Booted());
    CharacterHandler& farm = game.Farm();
    DataStructure& store = *DataStructure::Instance();
    farm.IsMilkingUnlock.Set(1);
    farm.IsFirstLaunch.Set(1);
    for (IdleCurrency* capacity : {&store.FeedingInfo.cowCapacity, &store.MilkingInfo.cowCapacity})
        *capacity = IdleCurrency(12.0);
    for (int second = 0; second < 240; ++second) {
        if (second % 20 == 0)
            for (int i = 0; i < 4; ++i) farm.CreateBlackCow();
        if (second % 30 == 15) farm.SendAllCowToMilking();
        game.RunSeconds(1);
        seen.supplyTrucks = std::max(seen.supplyTrucks, int(game.Live<MovingTruck>().size()));
        seen.figures = std::max(seen.figures, int(game.Live<MovingCharacter>().size()));
        seen.pointFigures = std::max(seen.pointFigures, int(game.Live<MilkingPointCharacter>().size()));
    }
    game.Session().Quit();  // the save points run
    for (const auto& [key, value] : game.Session().Prefs().All()) {
        prefs << key << '=';
        std::visit([&](const auto& v) { prefs << v; }, value);
        prefs << '\n';
    }
    return prefs.str();
}

TEST(LivingFarmSavesTest, ABusyFarmSavesTheSameWithAndWithoutIt) {
    TempFolder with, without;
    Seen seenWith, seenWithout;
    const std::string prefsWith = PlayBusyFarm(with.Path(), {.seed = 5}, seenWith);
    const std::string prefsWithout =
        PlayBusyFarm(without.Path(), {.seed = 5, .livingFarm = false}, seenWithout);
    // The run with it did show trucks and figures (and the other none).
    EXPECT_GT(seenWith.supplyTrucks, 0);
    EXPECT_GT(seenWith.figures, 0);
    EXPECT_GT(seenWith.pointFigures, 0);
    EXPECT_EQ(seenWithout.supplyTrucks + seenWithout.figures + seenWithout.pointFigures, 0);

    EXPECT_EQ(prefsWith, prefsWithout);
    const auto filesWith = SaveFiles(with.Path());
    const auto filesWithout = SaveFiles(without.Path());
    ASSERT_FALSE(filesWith.empty());
    EXPECT_EQ(filesWith, filesWithout);
}

}  // namespace
}  // namespace dalvony
