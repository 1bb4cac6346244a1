// The living farm in steady state allocates nothing frame by frame: ten figures wandering their areas
// (each reaching its point and setting off to the next) and a supply truck on its drive.

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "logistics/MovingCharacter.h"
#include "tests/logistics/LivingFarmGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

TEST(LivingFarmAllocationTest, WanderingFiguresAndADrivingTruckAllocateNothing) {
    TempFolder folder;
    LivingFarmGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    dalvony::CharacterHandler& farm = game.Farm();
    farm.CowInFeeding.Set(5);
    farm.CowInMilking.Set(5);
    // Five figures in each area; the first milk truck (at 25 s) is on its way to its stop.
    ASSERT_TRUE(game.RunUntil([&] { return game.Live<dalvony::MovingCharacter>().size() == 10; }, 30));
    ASSERT_TRUE(game.RunUntil([&] { return !game.Trucks(dalvony::TruckType::MilkTruck).empty(); }, 30));
    game.Step(30);
    CountAllocations counter;
    game.Step(180);  // the loops make no more figures; the truck does not reach its stop yet
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(game.Live<dalvony::MovingCharacter>().size(), 10u);
    EXPECT_EQ(game.Trucks(dalvony::TruckType::MilkTruck).size(), 1u);
}

}  // namespace
}  // namespace dalvony_test
