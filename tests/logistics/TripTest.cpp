// Whole trips through the real main scene: a truck of each route group drives its three legs, loads
// and unloads what it should, is paid for it, and is gone with its record.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/persistence/DataFolder.h"
#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::ExportTruckType;
using dalvony::PathStage;
using R = ExportTruckType;

constexpr float kTripLimit = 300;  // seconds: every route's trip is far shorter

// One trip to play: units is both what is ordered and what has to be aboard at the fullest moment
// and arrive at the end.
struct Trip {
    const char* name;
    ExportTruckType route;
    int units;
    double earningFactor;  // money on arrival per unit, in entry earnings
};

// Orders the trip's truck the way play orders it.
void Order(TruckGame& game, const Trip& trip) {
    auto& fleet = game.Fleet();
    // Each group has its own way to be ordered: milk by the container tap, skins by their own
    // truck call, and everything else by the meat truck call. A new trip on another route needs
    // its own case, or the default would send a meat truck for it.
    switch (trip.route) {
        case R::MilkContainer_To_MilkPackaging:
            game.Counts().milkQuantityAt_MilkContainer = trip.units;
            game.Farm().OnTapMilkContainer();
            break;
        case R::LeatherImport:
            game.AddToQueue(trip.route, trip.units);
            fleet.CreateSkinExportTruck();
            break;
        default:
            game.AddToQueue(trip.route, trip.units);
            fleet.CreateMeatExportTruck();
            break;
    }
}

// The lookup result is used without a null check, so the route has to be in the route table.
const dalvony::IdleCurrency& Earning(TruckGame& game, ExportTruckType route) {
    return dalvony::FindTruckRoute(route)->entryEarning(game.Store());
}

// Follows one truck per case frame by frame through its record, then checks the money, the
// counters and the saved file once both the truck and the record are gone.
TEST(TripTest, ATruckOfEachRouteGroupDrivesItsThreeLegsDeliversAndIsGone) {
    // The meat factor is 0.1 * 0.13 * 10, about 0.13 per box, so 3 boxes pay about 0.39 entry
    // earnings. Four units of milk pay 0.4 and three skins 0.3.
    const Trip trips[] = {
        {"milk to packaging", R::MilkContainer_To_MilkPackaging, 4, 0.1},
        {"skins to leather", R::LeatherImport, 3, 0.1},
        {"meat boxes to the supermarket", R::MeatExport, 3, 0.1 * double(0.13f) * 10},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.name);
        TempFolder folder;
        TruckGame game(folder.Path(), {.fleetStarted = true});
        ASSERT_TRUE(game.Booted());
        game.OpenEveryStation();
        const double moneyBefore = game.Money();
        Order(game, trip);
        ASSERT_EQ(game.Records().size(), 1u);
        // A handle of the test's own keeps the record readable after the list has dropped it,
        // which the last pass of the loop below relies on.
        const dalvony::TruckRecord record = game.Records()[0];

        // Starts with the stage at the order and grows only on a change, so a skipped stage, a
        // step back or a repeat would all show up in the final comparison.
        std::vector<PathStage> stages{record->pathStage};
        int mostAboard = 0;
        const bool gone = game.RunUntil(
            [&] {
                if (record->pathStage != stages.back()) stages.push_back(record->pathStage);
                // The maximum is kept because unloading brings the load down again; the value at
                // the end would not tell how much was carried.
                mostAboard = std::max(mostAboard, record->loadedQuantity);
                // Waits for both, since the record in the list and the truck in the scene are
                // separate things and either could be left behind.
                return game.Records().empty() && game.Trucks().empty();
            },
            kTripLimit);
        ASSERT_TRUE(gone);
        EXPECT_EQ(stages, (std::vector<PathStage>{PathStage::Stage1, PathStage::Stage2, PathStage::Stage3}));
        EXPECT_EQ(mostAboard, trip.units);
        const double paid = game.Money() - moneyBefore;
        // The tolerance is one millionth of what was paid. If nothing was paid it is zero, so a
        // missing payment does not slip through.
        EXPECT_NEAR(paid, Earning(game, trip.route).RealValue() * trip.earningFactor * trip.units,
                    1e-6 * paid);

        const dalvony::CountData& c = game.Counts();
        switch (trip.route) {
            case R::MilkContainer_To_MilkPackaging:
                EXPECT_EQ(c.milkQuantityAt_MilkContainer, 0);
                EXPECT_EQ(c.emptytruck_StartedForMilkPackaging, 0);
                EXPECT_EQ(c.milkQuantity_StartedForMilkPackaging, 0);
                EXPECT_EQ(c.milkQuantityAt_Packaging + c.milkBox_StartedFor_MilkPackaging_Queue +
                              c.milkBoxIn_PackagingQueue,
                          trip.units)
                    << "every unit arrived once, and is being packed or already boxed";
                break;
            case R::LeatherImport:
                EXPECT_EQ(c.skinIn_MeatFactoryQueue, 0);
                EXPECT_EQ(c.emptytruck_StartedForLeatherFactory, 0);
                EXPECT_EQ(c.leatherQuantity_StartedForLeatherFactory, 0);
                EXPECT_EQ(c.leatherQuantityAt_LeatherFactory + c.leatherBox_StartedFor_LeatherFactory_Queue +
                              c.leatherBoxIn_LeatherFactoryQueue,
                          trip.units);
                EXPECT_FALSE(game.Farm().isFillingSkinTruck.Get());
                break;
            default:
                EXPECT_EQ(c.meatBoxIn_MeatFactoryQueue, 0);
                EXPECT_EQ(c.meatBoxCount_StartedForSuperMarket, 0);
                EXPECT_EQ(c.meatBoxCount_AtSuperMarket, trip.units);
                EXPECT_FALSE(game.Farm().isFillingMeatTruck.Get());
                break;
        }
        // Saving after the trip has to write an explicit empty list. A file that still held the
        // finished truck would bring it back at the next start.
        game.Fleet().SaveLevelData();
        EXPECT_EQ(engine::Engine::Current().Data().ReadAll(dalvony::ExportTruckHandler::kTruckFile),
                  std::optional<std::string>(R"({"truckList":[]})"));
    }
}

// Watches which queued boxes vanish together, to pin down the order of loading, while a fourth box
// that was only on its way at the time of the order arrives during the work.
TEST(TripTest, LoadersTakeExactlyTheCountedBoxesFarEndFirst) {
    TempFolder folder;
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_TRUE(game.Booted());
    game.OpenEveryStation();
    game.AddToQueue(R::MeatExport, 3);
    engine::GameObject& items = game.QueueItems(R::MeatExport);
    game.Step();
    ASSERT_EQ(items.ChildCount(), 3);
    std::vector<engine::ObjectId> queue;
    // Ids are stored instead of pointers, because the loaders remove these objects and an id can
    // still be looked up afterwards, giving null.
    for (int i = 0; i < 3; ++i) queue.push_back(items.Child(i).Id());
    // A fourth box is on its way when the truck is ordered: it counts, and the truck waits for it.
    ++game.Counts().meatBoxCount_StartedFor_MeatFactoryQueue;
    // Three boxes in the queue and one on its way make this an order for four.
    game.Fleet().CreateMeatExportTruck();
    const dalvony::TruckRecord record = game.Records()[0];

    // Each entry holds the boxes first found missing in the same pass, in the order the loaders
    // took them.
    std::vector<std::set<engine::ObjectId>> taken;
    bool late = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            std::set<engine::ObjectId> now;
            for (engine::ObjectId id : queue)
                if (!game.Scene().Resolve(id)) now.insert(id);
            // Drops boxes already noted in an earlier group. If the second and third box went
            // first and the first box follows, now holds all three and is cut down to the first
            // alone.
            for (const auto& before : taken)
                for (engine::ObjectId id : before) now.erase(id);
            if (!now.empty()) taken.push_back(now);
            // The late box arrives while the loaders are already at work.
            if (!late && taken.size() == 1) {
                // Set before the arrival is played, so the fourth box arrives once only and the
                // counts stay at four.
                late = true;
                game.Farm().UpdateCount_In(dalvony::CharacterType::MeatBoxAtMeatFactory_InQueue);
                game.Farm().GenerateDataForObjectAfterMeatFactory(
                    dalvony::CharacterType::MeatBoxAtMeatFactory_InQueue);
            }
            // Reaching the second stage is not enough on its own: the loading flag has to be down
            // as well before the load is final.
            return record->pathStage == PathStage::Stage2 && !record->isLoading;
        },
        kTripLimit));
    // Both of the first two groups are indexed below, so fewer must end the test here.
    ASSERT_GE(taken.size(), 2u);
    EXPECT_EQ(taken[0], (std::set<engine::ObjectId>{queue[1], queue[2]})) << "the far end of the queue first";
    EXPECT_TRUE(taken[1].contains(queue[0]));
    EXPECT_EQ(record->loadedQuantity, 4) << "three queued and the one that was on its way";
    EXPECT_EQ(game.Counts().meatBoxIn_MeatFactoryQueue, 0);
    // The four boxes are aboard but not delivered yet, so they stand in the counter for boxes on
    // the road.
    EXPECT_EQ(game.Counts().meatBoxCount_StartedForSuperMarket, 4);
    EXPECT_EQ(items.ChildCount(), 0);
    EXPECT_FALSE(game.Farm().isFillingMeatTruck.Get());
}

TEST(TripTest, ATruckThatReachesAnothersBackWaitsThereAndThenGoesOn) {
    TempFolder folder;
    TruckGame game(folder.Path(), {.fleetStarted = true});
    ASSERT_TRUE(game.Booted());
    game.OpenEveryStation();
    game.Counts().milkQuantityAt_MilkContainer = 4;
    // The trucks are created directly instead of by a tap, so the reservation is made by hand: two
    // trucks of 2 units each, matching the 4 in the container.
    game.Counts().emptytruck_StartedForMilkPackaging = 4;
    auto& fleet = game.Fleet();
    fleet.CreateMilkContainerToMilkPackagingTruck(2);
    // The head start puts distance between the two trucks, so the second one has to drive up to
    // the first.
    game.RunSeconds(2);
    fleet.CreateMilkContainerToMilkPackagingTruck(2);
    const auto trucks = game.Trucks();
    ASSERT_EQ(trucks.size(), 2u);
    const dalvony::TruckRecord lead = trucks[0]->thisTruckData, follower = trucks[1]->thisTruckData;
    // This reference is used only in the first run below, which ends while the follower is still
    // in its second stage. The run to the end of the trip goes by the record list, because the
    // truck itself disappears there.
    dalvony::ExportTruck& behind = *trucks[1];

    // The lead stands at the container for its fill bar; the follower runs into its back and waits.
    int framesWaiting = 0;
    // Negative means the follower is not in a waiting spell, so there is no earlier time to
    // compare with.
    float timeWhileWaiting = -1;
    bool timeFrozen = true;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (behind._speed == 0) {
                ++framesWaiting;
                // Times are compared only within one spell. After the follower drives on, the
                // value is reset, so a second stop at a later time is not mistaken for a clock
                // that ran while waiting.
                if (timeWhileWaiting >= 0 && follower->currentTime != timeWhileWaiting) timeFrozen = false;
                timeWhileWaiting = follower->currentTime;
            } else {
                timeWhileWaiting = -1;
            }
            // The follower has gone on to its second stage and the lead is already in its third,
            // so the wait at the container is over for both.
            return follower->pathStage == PathStage::Stage2 && lead->pathStage == PathStage::Stage3;
        },
        kTripLimit));
    // More than 30 frames shows a real wait and not a speed that touched zero for a moment.
    EXPECT_GT(framesWaiting, 30) << "the follower stood behind the lead";
    EXPECT_TRUE(timeFrozen) << "a waiting truck's segment time stands still";
    ASSERT_TRUE(game.RunUntil([&] { return game.Records().empty(); }, kTripLimit)) << "and then both went on";
    EXPECT_EQ(game.Counts().milkQuantity_StartedForMilkPackaging, 0);
}

}  // namespace
}  // namespace dalvony_test
