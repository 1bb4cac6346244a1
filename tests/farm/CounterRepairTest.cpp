// The counters of the preference store are written at every booking, the walking records only at save
// points. A stop between two save points, or a walking file that had to be set aside, must not leave
// counters that claim cows which no longer exist: the next start puts them back in step with the records.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "farm/CharacterHandler.h"
#include "platform/persistence/DataFolder.h"
#include "tests/farm/FarmLedger.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using H = dalvony::CharacterHandler;

struct Stop {
    const char* name;
    bool damaged;  // the walking file cannot be read at the next start and is set aside
};

class CounterRepair : public ::testing::TestWithParam<Stop> {};

TEST_P(CounterRepair, CountersFollowTheRecordsThatExist) {
    TempFolder folder;
    std::string walking, counts;
    {
        CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm});
        farm.OpenTheFarm();
        // Feeding holds five: two calves are saved, then three more are bred before the stop.
        farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(5);
        ASSERT_NE(farm.BreedCalf(), nullptr);
        ASSERT_NE(farm.BreedCalf(), nullptr);
        farm.RunSeconds(1);
        farm.Farm().SaveLevelData();
        auto& data = farm.Engine().Data();
        walking = *data.ReadAll(H::kWalkingCharacterFile);
        counts = *data.ReadAll(H::kCountDataFile);
        for (int i = 0; i < 3; ++i) ASSERT_NE(farm.BreedCalf(), nullptr);
        EXPECT_EQ(farm.BreedCalf(), nullptr) << "feeding is full";
    }
    // The quit above wrote all five; the files go back to what the last save point left. Its backup
    // goes: a damaged walking file would bring back the whole save from it instead.
    std::filesystem::remove_all(folder.Path() / "backups");
    const engine::DataFolder data(folder.Path());
    ASSERT_TRUE(data.Replace(H::kCountDataFile, counts));
    ASSERT_TRUE(data.Replace(H::kWalkingCharacterFile,
                             GetParam().damaged ? "{\"walkingCharacterList\": [tru" : walking));
    CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm});
    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(5);
    EXPECT_EQ(Ledger(farm), "");
    const int saved = GetParam().damaged ? 0 : 2;
    EXPECT_EQ(int(farm.Cows().size()), saved);
    EXPECT_EQ(farm.Farm().CowCount_WhoStartForFeeding.Get() + farm.Farm().CowInFeeding.Get(), saved);
    // Breeding is open again up to the real herd.
    for (int i = saved; i < 5; ++i) EXPECT_NE(farm.BreedCalf(), nullptr) << "calf " << i;
    EXPECT_EQ(Ledger(farm), "");
}

INSTANTIATE_TEST_SUITE_P(Cows, CounterRepair,
                         ::testing::Values(Stop{"killed_after_a_save_point", false},
                                           Stop{"walking_file_set_aside", true}),
                         [](const ::testing::TestParamInfo<Stop>& stop) {
                             return std::string(stop.param.name);
                         });

}  // namespace
}  // namespace dalvony_test
