// Trucks driving their segments allocate nothing frame by frame.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

TEST(DriveAllocationTest, TrucksOnTheRoadDriveWithoutAllocating) {
    TempFolder folder;
    { TruckGame first(folder.Path(), {.fleetStarted = true}); }
    // One truck on each of five roads, far enough apart not to meet, each with a long way to go.
    std::string list;
    for (const auto& [route, stage] : {std::pair{6, 1}, {9, 1}, {0, 2}, {1, 2}, {5, 2}}) {
        if (!list.empty()) list += ",";
        list += R"({"truckType":)" + std::to_string(route) + R"(,"pathStage":)" + std::to_string(stage) + "}";
    }
    std::ofstream(folder.Path() / "AllTruckData") << R"({"truckList":[)" + list + "]}";
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_EQ(game.Trucks().size(), 5u);
    game.Step(30);  // every truck has turned onto its road
    CountAllocations counter;
    game.Step(240);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(game.Trucks().size(), 5u);
}

}  // namespace
}  // namespace dalvony_test
