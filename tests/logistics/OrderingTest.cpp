// Ordering trucks from the queues through the real world-tap dispatch, and the milk and skin requests.

#include <gtest/gtest.h>

#include "presentation/WorldTaps.h"
#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::ExportTruckType;
using R = ExportTruckType;

// Sends the tap through the tag dispatch instead of calling the farm, so a tag wired to the wrong
// handler fails too. ASSERT_NE returns from this helper only: after a missing tag the calling test
// runs on with the failure recorded.
void TapTag(TruckGame& game, std::string_view tag) {
    engine::GameObject* target = game.Scene().FindWithTag(tag);
    ASSERT_NE(target, nullptr) << tag;
    dalvony::ActOnWorldTap(*target);
}

// One tap case. creates tells whether exactly one truck record is expected, and managerChange is
// the expected difference in managerRequirementCount across the taps.
struct QueueTap {
    const char* tag;
    ExportTruckType route;
    int boxes;
    bool truckOnTheWay;  // the queue's loading flag is already set
    bool creates;
    int managerChange;
};

TEST(OrderingTest, QueueTapsOrderTheirTruckOnlyWhenThereIsSomethingToFetch) {
    // The meat rows with 10 and 9 boxes stand on both sides of a boundary: both order a truck, but
    // 10 also lowers managerRequirementCount by one and 9 leaves it alone.
    const QueueTap cases[] = {
        {"MeatFactoryQueue", R::MeatExport, 0, false, false, 0},
        {"MeatFactoryQueue", R::MeatExport, 3, true, false, 0},
        {"MeatFactoryQueue", R::MeatExport, 10, false, true, -1},
        {"MeatFactoryQueue", R::MeatExport, 9, false, true, 0},
        {"MilkPackagingQueue", R::MilkPackaging_To_SuperMarket, 10, false, true, -1},
        {"LeatherFactoryQueue", R::LeatherBoxExport, 4, false, true, 0},
        {"CheeseFactoryQueue", R::CheeseFactory_To_SuperMarket, 10, false, true, -1},
        {"MilkShakeFactoryQueue", R::MilkShakeFactory_To_SuperMarket, 1, false, true, 0},
    };
    for (const QueueTap& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " with " + std::to_string(c.boxes) + " boxes");
        TempFolder folder;
        TruckGame game(folder.Path(), {.fleetStarted = true});
        ASSERT_TRUE(game.Booted());
        game.OpenEveryStation();
        game.AddToQueue(c.route, c.boxes);
        // The route table holds a pointer to a farm member, so this one line reaches whichever
        // loading flag belongs to the case's route.
        auto& flag = game.Farm().*dalvony::FindTruckRoute(c.route)->flag;
        flag.Set(c.truckOnTheWay);
        // Read after the queue is filled, so the difference checked below comes from the taps
        // alone.
        const int managers = game.Farm().managerRequirementCount;

        TapTag(game, c.tag);
        TapTag(game, c.tag);  // a second tap while the truck is on its way orders nothing more

        // This has to stop the case on a mismatch, because Records()[0] is read further down.
        ASSERT_EQ(game.Records().size(), c.creates ? 1u : 0u);
        EXPECT_EQ(game.Farm().managerRequirementCount - managers, c.managerChange);
        if (!c.creates) continue;
        EXPECT_EQ(game.Records()[0]->truckType, c.route);
        EXPECT_TRUE(flag.Get());
        ASSERT_EQ(game.Trucks().size(), 1u);
        // Compares handles, not contents: a truck with an equal copy would drive on while the
        // listed record, the one that gets saved, stood still.
        EXPECT_EQ(game.Trucks()[0]->thisTruckData, game.Records()[0]) << "the truck writes into its record";
    }
}

TEST(OrderingTest, SkinQueueOrdersWhatTheLeatherFactoryHasRoomForOrPointsToItsUpgrade) {
    TempFolder folder;
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_TRUE(game.Booted());
    game.OpenEveryStation();
    game.AddToQueue(R::LeatherImport, 6);
    // No room at the leather factory: the player is pointed to its upgrade instead.
    const int capacity = int(game.Store().LeatherFactoryInfo.packingCapacity.RealValue());
    // Filled to the capacity read from the store, so the test does not depend on a fixed number of
    // places.
    game.Counts().leatherQuantityAt_LeatherFactory = capacity;
    TapTag(game, "MeatFactorySkinQueue");
    EXPECT_TRUE(game.Records().empty());
    EXPECT_TRUE(game.Farm().letherFactoryUpgradeTutorialText->ActiveSelf());

    // Leaves 4 free places for 6 queued skins, so the order is the smaller number, 4, and not the
    // whole queue.
    game.Counts().leatherQuantityAt_LeatherFactory = capacity - 4;
    TapTag(game, "MeatFactorySkinQueue");
    ASSERT_EQ(game.Records().size(), 1u);
    EXPECT_EQ(game.Records()[0]->truckType, R::LeatherImport);
    EXPECT_EQ(game.Records()[0]->loadedQuantity, 4) << "as many skins as the factory has room for";
    // The same 4 places are reserved while the truck is on its way, so a later order cannot
    // promise them again.
    EXPECT_EQ(game.Counts().emptytruck_StartedForLeatherFactory, 4);
    EXPECT_TRUE(game.Farm().isFillingSkinTruck.Get());

    // Emptying the factory rules out lack of room as the reason for a refusal, so the count
    // staying at 1 is owed to the skin truck already ordered.
    game.Counts().leatherQuantityAt_LeatherFactory = 0;
    TapTag(game, "MeatFactorySkinQueue");
    EXPECT_EQ(game.Records().size(), 1u) << "one skin truck loads at a time";
}

TEST(OrderingTest, MilkContainerTapSendsATankerWithTheReservedMilk) {
    TempFolder folder;
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_TRUE(game.Booted());
    game.OpenEveryStation();
    game.Counts().milkQuantityAt_MilkContainer = 3;
    TapTag(game, "MilkContainer");
    ASSERT_EQ(game.Records().size(), 1u);
    EXPECT_EQ(game.Records()[0]->truckType, R::MilkContainer_To_MilkPackaging);
    // A tanker's record carries its amount from the moment of the order, and the same 3 units
    // appear as reserved in the counter below.
    EXPECT_EQ(game.Records()[0]->loadedQuantity, 3);
    EXPECT_EQ(game.Counts().emptytruck_StartedForMilkPackaging, 3);
}

}  // namespace
}  // namespace dalvony_test
