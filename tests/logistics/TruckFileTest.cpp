// "/AllTruckData" as the next start finds it: restored in file order, damaged or foreign content, and
// counters and flags that describe trucks the file does not hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::ExportTruckType;
using dalvony::PathStage;
using R = ExportTruckType;

// A farm saved with every station open and `prepare` applied, then this truck file in place.
void SaveFarm(const std::filesystem::path& folder, const std::function<void(TruckGame&)>& prepare,
              const std::string& truckFile) {
    {
        // Lives in its own block because the farm is saved when this game ends, with whatever
        // prepare has set.
        TruckGame game(folder, {.fleetStarted = true});
        game.OpenEveryStation();
        prepare(game);
    }
    // Has to come after the block above, or the closing game would write its own truck list over
    // this one. The unnamed stream closes at the end of the statement, so the file is complete
    // before the next game reads it.
    std::ofstream(folder / "AllTruckData", std::ios::trunc) << truckFile;
}

// Builds one entry of the truck list. Route and stage are plain numbers so that a test can write
// values no enum has, such as route 13 or stage 7. Stages count from zero here: 1 is Stage2.
std::string Record(int route, int stage, int segment, int load, float time, bool loading) {
    return R"({"truckType":)" + std::to_string(route) + R"(,"pathStage":)" + std::to_string(stage) +
           R"(,"currentPath":)" + std::to_string(segment) + R"(,"loadedQuantity":)" + std::to_string(load) +
           R"(,"currentTime":)" + std::to_string(time) + R"(,"isLoading":)" + (loading ? "true" : "false") +
           R"(,"_position":{"x":-50,"y":0,"z":0},"_rotation":{"x":0,"y":270,"z":0}})";
}

TEST(TruckFileTest, ThreeRecordsRestoreThreeTrucksInFileOrderEachWhereItWas) {
    TempFolder folder;
    SaveFarm(
        folder.Path(),
        [](TruckGame& game) {
            // The counters have to agree with the loads in the file, 2 boxes aboard the first
            // truck and 3 units reserved by the tanker, because a load the farm does not count is
            // cut down on restore.
            game.Counts().milkBoxCount_StartedForPackagingToSM = 2;
            game.Counts().milkQuantityAt_MilkContainer = 3;
            game.Counts().emptytruck_StartedForMilkPackaging = 3;
        },
        R"({"truckList":[)" + Record(8, 1, 2, 2, 1.5f, false) + "," + Record(0, 0, 1, 3, 4.0f, false) + "," +
            Record(6, 2, 0, 0, 0.5f, false) + "]}");
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_EQ(game.Records().size(), 3u);
    const auto& list = game.Records();
    EXPECT_EQ(list[0]->truckType, R::MilkPackaging_To_SuperMarket);
    EXPECT_EQ(list[1]->truckType, R::MilkContainer_To_MilkPackaging);
    EXPECT_EQ(list[2]->truckType, R::MeatExport);
    EXPECT_EQ(list[0]->pathStage, PathStage::Stage2);
    EXPECT_EQ(list[0]->currentPath, 2);
    EXPECT_EQ(list[0]->loadedQuantity, 2);
    // The truck is already driving again when it is checked, so its saved 1.5 seconds have grown
    // by about 0.1.
    EXPECT_NEAR(list[0]->currentTime, 1.5f + 0.1f, 0.05f);
    EXPECT_EQ(list[1]->loadedQuantity, 3);
    EXPECT_EQ(list[1]->currentPath, 1);
    const auto trucks = game.Trucks();
    ASSERT_EQ(trucks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(trucks[i]->thisTruckData, list[i]) << "the very list entry";
    EXPECT_EQ(trucks[1]->gameObject().Name(), "milkPackagingImportTruckPre")
        << "a restored tanker is the same truck as a new one";
}

TEST(TruckFileTest, DamagedOrForeignContentKeepsWhatIsSoundAndSetsTheRestAside) {
    // restored is the number of trucks that come back, and setAside tells whether a file with the
    // damaged name is expected in the folder.
    struct Case {
        const char* name;
        std::string file;
        std::size_t restored;
        bool setAside;
    };
    const std::string good = Record(6, 0, 1, 0, 1.0f, false);  // on its way to load
    // The last case has six entries. Route 13, stage 7, the text as a load and the time of 1e60,
    // which no float can hold, are each dropped alone; the meat truck and the tanker remain,
    // giving 2. The list as a whole can be read, so the file is not set aside.
    const Case cases[] = {
        {"not JSON", "{\"truckList\":[", 0, true},
        {"a list of something else", R"({"truckList":{"a":1}})", 0, true},
        {"an empty list", R"({"truckList":[]})", 0, false},
        {"an unknown route, an unknown stage, a text for a number and a huge time among good records",
         R"({"truckList":[)" + Record(13, 0, 0, 0, 0, false) + "," + good + "," +
             Record(6, 7, 0, 0, 0, false) +
             R"(,{"truckType":6,"loadedQuantity":"four"},{"truckType":6,"currentTime":1e60},)" +
             Record(0, 0, 0, 0, 0, false) + "]}",
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The flag is saved as set in every case, so where no truck comes back it is the start
        // that has to clear it.
        SaveFarm(
            folder.Path(), [](TruckGame& game) { game.Farm().isFillingMeatTruck.Set(true); }, c.file);
        TruckGame game(folder.Path(), {.fleetStarted = true});
        EXPECT_EQ(game.Records().size(), c.restored);
        EXPECT_EQ(game.Trucks().size(), c.restored);
        // Gathered over the whole folder, and matched by the beginning of the name so that
        // anything after it does not matter.
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            setAside |= entry.path().filename().string().starts_with("AllTruckData.damaged");
        EXPECT_EQ(setAside, c.setAside);
        // Comparing with the number of restored trucks works because the only case that restores
        // any includes a meat truck on its way to load. A case with just a tanker would need its
        // own expectation.
        EXPECT_EQ(game.Farm().isFillingMeatTruck.Get(), c.restored > 0)
            << "the meat route's flag follows whether its truck is on its way";
    }
}

// The file holds no trucks while the counters still speak of three, so the start has to settle
// each counter without a truck to match it.
TEST(TruckFileTest, UnitsBookedForTrucksThatAreGoneGoBackWhereTheyCameFrom) {
    TempFolder folder;
    SaveFarm(
        folder.Path(),
        [](TruckGame& game) {
            dalvony::CountData& c = game.Counts();
            c.meatBoxCount_StartedForSuperMarket = 3;    // aboard a meat truck
            c.emptytruck_StartedForLeatherFactory = 2;   // reserved by a skin truck
            c.milkQuantity_StartedForCheeseFactory = 4;  // aboard a tanker
            game.Farm().isFillingSkinTruck.Set(true);
        },
        R"({"truckList":[]})");
    TruckGame game(folder.Path(), {.fleetStarted = true});
    // A reference, not a copy, so the check after the last trip sees the counts as they are then.
    const dalvony::CountData& c = game.Counts();
    EXPECT_EQ(c.meatBoxCount_StartedForSuperMarket, 0);
    EXPECT_EQ(c.meatBoxIn_MeatFactoryQueue, 3);
    EXPECT_EQ(game.QueueItems(R::MeatExport).ChildCount(), 3)
        << "the boxes are back as items a truck can take";
    // These 2 were places kept free and not skins aboard, so the reservation just drops to zero.
    // The 4 units of milk were aboard and return to the container.
    EXPECT_EQ(c.emptytruck_StartedForLeatherFactory, 0);
    EXPECT_EQ(c.milkQuantity_StartedForCheeseFactory, 0);
    EXPECT_EQ(c.milkQuantityAt_MilkContainer, 4);
    EXPECT_FALSE(game.Farm().isFillingSkinTruck.Get());

    // The returned boxes leave again on the next truck, each once.
    game.Fleet().CreateMeatExportTruck();
    // Runs the returned boxes through a whole trip: 3 at the supermarket means none was lost and
    // none was booked twice on the way back to the queue.
    ASSERT_TRUE(game.RunUntil([&] { return game.Records().empty(); }, 300));
    EXPECT_EQ(c.meatBoxCount_AtSuperMarket, 3);
}

// The file says 5 boxes aboard and the farm counts 2 on the road, so the truck keeps 2. Delivering
// all 5 would create 3 boxes from nothing.
TEST(TruckFileTest, ATruckThatClaimsMoreThanTheFarmCountsKeepsOnlyWhatIsCounted) {
    TempFolder folder;
    SaveFarm(
        folder.Path(), [](TruckGame& game) { game.Counts().meatBoxCount_StartedForSuperMarket = 2; },
        R"({"truckList":[)" + Record(6, 1, 0, 5, 0, false) + "]}");
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_EQ(game.Records().size(), 1u);
    EXPECT_EQ(game.Records()[0]->loadedQuantity, 2);
    ASSERT_TRUE(game.RunUntil([&] { return game.Records().empty(); }, 300));
    // Zero here and 2 at the supermarket show that the reduced load is also what gets booked on
    // arrival.
    EXPECT_EQ(game.Counts().meatBoxCount_StartedForSuperMarket, 0);
    EXPECT_EQ(game.Counts().meatBoxCount_AtSuperMarket, 2);
}

}  // namespace
}  // namespace dalvony_test
