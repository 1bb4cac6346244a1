// A game that stops at any point of a trip (the save points run as the application quits) and starts
// again goes on where it stopped, and books and pays every unit exactly once.

#include <gtest/gtest.h>

#include <functional>

#include "tests/logistics/TruckGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::ExportTruckType;
using dalvony::PathStage;
using dalvony::TruckData;
using R = ExportTruckType;

// Bounds every run, so a truck that gets stuck fails the test instead of looping forever.
constexpr float kTripLimit = 300;

// stopHere is asked about the live record as the game runs, and the first true answer ends the
// first game at that point.
struct StopPoint {
    const char* name;
    ExportTruckType route;
    int units;
    std::function<bool(const TruckData&)> stopHere;
};

// Milk is set in the container and ordered through the tap handler, since it has no box queue. Any
// other route is queued and then sent with the meat truck call, so MeatExport is the only other
// route that fits here.
void Order(TruckGame& game, ExportTruckType route, int units) {
    if (route == R::MilkContainer_To_MilkPackaging) {
        game.Counts().milkQuantityAt_MilkContainer = units;
        game.Farm().OnTapMilkContainer();
        return;
    }
    game.AddToQueue(route, units);
    game.Fleet().CreateMeatExportTruck();
}

// Every unit of the trip booked once where it belongs, nothing left on the road.
void ExpectDelivered(TruckGame& game, ExportTruckType route, int units) {
    const dalvony::CountData& c = game.Counts();
    if (route == R::MilkContainer_To_MilkPackaging) {
        EXPECT_EQ(c.milkQuantityAt_MilkContainer, 0);
        EXPECT_EQ(c.emptytruck_StartedForMilkPackaging, 0);
        EXPECT_EQ(c.milkQuantity_StartedForMilkPackaging, 0);
        // Delivered milk goes on being packed while the game runs, so the units may be spread over
        // three counters. Only their sum is fixed: 6 units might read 3 + 1 + 2.
        EXPECT_EQ(c.milkQuantityAt_Packaging + c.milkBox_StartedFor_MilkPackaging_Queue +
                      c.milkBoxIn_PackagingQueue,
                  units);
        return;
    }
    EXPECT_EQ(c.meatBoxIn_MeatFactoryQueue, 0);
    EXPECT_EQ(c.meatBoxCount_StartedForSuperMarket, 0);
    EXPECT_EQ(c.meatBoxCount_AtSuperMarket, units);
    EXPECT_FALSE(game.Farm().isFillingMeatTruck.Get());
}

// Each case plays two games on one folder. The first runs to the stop point and is destroyed, the
// second starts from what was saved, is compared with the copy taken at the stop, and then
// finishes the trip.
TEST(RestartTest, ATripStoppedAtAnyStageResumesThereAndBooksEveryUnitOnce) {
    const StopPoint stops[] = {
        {"driving to the loading point", R::MeatExport, 4,
         [](const TruckData& t) { return t.pathStage == PathStage::Stage1 && t.currentPath >= 2; }},
        {"loading", R::MeatExport, 4,
         [](const TruckData& t) { return t.isLoading && t.loadedQuantity == 2; }},
        {"driving to the supermarket", R::MeatExport, 4,
         [](const TruckData& t) {
             return t.pathStage == PathStage::Stage2 && !t.isLoading && t.currentPath >= 1;
         }},
        {"driving away", R::MeatExport, 4,
         [](const TruckData& t) { return t.pathStage == PathStage::Stage3 && t.currentPath >= 1; }},
        {"milk at the tanker's loading point", R::MilkContainer_To_MilkPackaging, 6,
         [](const TruckData& t) { return t.pathStage == PathStage::Stage2 && t.currentPath == 0; }},
        {"unloading milk unit by unit", R::MilkContainer_To_MilkPackaging, 6,
         [](const TruckData& t) { return t.pathStage == PathStage::Stage3 && t.loadedQuantity == 3; }},
    };
    for (const StopPoint& stop : stops) {
        SCOPED_TRACE(stop.name);
        TempFolder folder;
        // Kept outside the inner block as a plain copy, because the first game is gone by the time
        // the values are compared.
        TruckData saved;
        double moneyBefore = 0;
        {
            TruckGame first(folder.Path(), {.fleetStarted = true});
            ASSERT_TRUE(first.Booted());
            first.OpenEveryStation();
            moneyBefore = first.Money();
            Order(first, stop.route, stop.units);
            // at(0) throws if the order made no record, which fails the test here instead of
            // reading past the end of an empty list.
            const dalvony::TruckRecord record = first.Records().at(0);
            ASSERT_TRUE(first.RunUntil([&] { return stop.stopHere(*record); }, kTripLimit));
            // Taken by value at the stop itself. The closing brace then ends the first game, so
            // its save is finished before the second one opens the folder.
            saved = *record;
        }
        TruckGame second(folder.Path(), {.fleetStarted = true});
        ASSERT_TRUE(second.Booted());
        ASSERT_EQ(second.Records().size(), 1u);
        const TruckData& restored = *second.Records()[0];
        EXPECT_EQ(restored.pathStage, saved.pathStage);
        EXPECT_EQ(restored.currentPath, saved.currentPath);
        // The restarted truck has already moved on a little when it is checked, hence the 0.2
        // tolerance. A trip stopped while loading is left out of this comparison.
        if (!saved.isLoading) {
            EXPECT_NEAR(restored.currentTime, saved.currentTime, 0.2f);
        }
        // A truck stopped in the middle of loading may come back with fewer units than it had, but
        // more would mean units out of nothing. The full amount is checked at delivery.
        EXPECT_LE(restored.loadedQuantity, saved.loadedQuantity);
        ASSERT_TRUE(second.RunUntil([&] { return second.Records().empty(); }, kTripLimit));
        second.RunSeconds(1);
        ExpectDelivered(second, stop.route, stop.units);
        const dalvony::TruckRoute& route = *dalvony::FindTruckRoute(stop.route);
        const double factor = route.supermarket ? double(0.13f) * 10 : 1.0;
        // Four meat boxes earn entry / 10 * 4 * 1.3, about 0.52 entry earnings; six units of milk
        // earn 0.6.
        const double expected = route.entryEarning(second.Store()).RealValue() / 10 * stop.units * factor;
        // moneyBefore dates from before the order in the first game, so a payment in either game
        // counts and a second one would overshoot.
        EXPECT_NEAR(second.Money() - moneyBefore, expected, 1e-6 * expected) << "paid once";
    }
}

}  // namespace
}  // namespace dalvony_test
