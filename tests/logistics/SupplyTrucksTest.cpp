// The supply trucks come while cows are milked (milk) or wait in the feeding queue (grass), within
// their spawn limits, and drive off again; the grass hand walks to the grass and back before his truck
// leaves; the milk trucks drain the office's tank a step each.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "logistics/CowBoyCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/logistics/LivingFarmGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

using dalvony_test::LivingFarmGame;
using dalvony_test::TempFolder;

float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Counts the trucks of a kind that appear over `seconds`, and the most on the road at once.
struct Traffic {
    int spawned = 0;
    int mostAtOnce = 0;
};
Traffic Watch(LivingFarmGame& game, TruckType type, float seconds) {
    Traffic traffic;
    std::vector<engine::ObjectId> seen;
    game.RunUntil(
        [&] {
            auto trucks = game.Trucks(type);
            traffic.mostAtOnce = std::max(traffic.mostAtOnce, int(trucks.size()));
            for (MovingTruck* truck : trucks)
                if (std::find(seen.begin(), seen.end(), truck->gameObject().Id()) == seen.end()) {
                    seen.push_back(truck->gameObject().Id());
                    ++traffic.spawned;
                }
            return false;
        },
        seconds);
    return traffic;
}

TEST(SupplyTrucksTest, TrucksComeWithinTheirLimitsAndLeave) {
    struct Case {
        TruckType type;
        int limit;
        int spawnedIn90s;  // the first test, at once, finds no cow; the cows are there from 1 s on
    };
    // Milk: a test every 25 s until the cows are there (25 s), then one truck every 35 s (25, 60).
    // Grass: a test every 25 s either way (25, 50, 75).
    const Case cases[] = {{TruckType::MilkTruck, 0, 2},   {TruckType::MilkTruck, 11, 2},
                          {TruckType::MilkTruck, 12, 0},  {TruckType::GrassTruck, 0, 3},
                          {TruckType::GrassTruck, 11, 3}, {TruckType::GrassTruck, 12, 0}};
    for (const Case& c : cases) {
        TempFolder folder;
        LivingFarmGame game(folder.Path());
        ASSERT_TRUE(game.Booted());
        TruckHandler& supply = game.Supply();
        (c.type == TruckType::MilkTruck ? supply.totalMilkTruck : supply.totalGrassTruck) = c.limit;
        game.RunSeconds(1);
        (c.type == TruckType::MilkTruck ? game.Farm().CowInMilking : game.Farm().CowInFeeding_Queue).Set(1);
        const Traffic traffic = Watch(game, c.type, 90);
        const char* kind = c.type == TruckType::MilkTruck ? "milk" : "grass";
        EXPECT_EQ(traffic.spawned, c.spawnedIn90s) << kind << " limit " << c.limit;
        EXPECT_LE(traffic.mostAtOnce, 2) << kind << " limit " << c.limit;
        // Without cows no more come, and those on the road drive off and go.
        (c.type == TruckType::MilkTruck ? game.Farm().CowInMilking : game.Farm().CowInFeeding_Queue).Set(0);
        EXPECT_TRUE(game.RunUntil([&] { return game.Trucks(c.type).empty(); }, 90)) << kind;
        EXPECT_EQ(Watch(game, c.type, 30).spawned, 0) << kind;  // past the next test of its loop
    }
}

TEST(SupplyTrucksTest, EachMilkTruckTakesFromTheTankUntilItIsEmpty) {
    TempFolder folder;
    LivingFarmGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    TruckHandler& supply = game.Supply();
    ASSERT_NE(supply.milk, nullptr);
    ASSERT_FLOAT_EQ(supply.currentMilkScale, 1);
    game.Farm().CowInMilking.Set(1);
    const float levels[] = {0.7f, 0.4f, 0.1f, 0, 0};
    for (float level : levels) {
        const float before = supply.currentMilkScale;
        ASSERT_TRUE(game.RunUntil([&] { return supply.currentMilkScale != before || before == 0; }, 40));
        game.RunSeconds(5.5f);  // the tank's drain takes 5 s
        EXPECT_NEAR(supply.currentMilkScale, level, 1e-5f);
        EXPECT_NEAR(supply.milk->transform().LocalScale().y, level, 1e-4f);
        if (before == 0) game.RunSeconds(35);
    }
    // A cow giving milk fills it a step, and the office's bar runs.
    game.Farm().CowInMilking.Set(0);
    ASSERT_TRUE(game.RunUntil([&] { return game.Trucks(TruckType::MilkTruck).empty(); }, 60));
    supply.IncreaseMilk();
    game.RunSeconds(1.5f);
    EXPECT_TRUE(supply.officeFillImage->gameObject().ActiveInHierarchy());
    game.RunSeconds(2);
    EXPECT_NEAR(supply.currentMilkScale, 0.1f, 1e-5f);
    EXPECT_FALSE(supply.officeFillImage->gameObject().ActiveInHierarchy());
}

TEST(SupplyTrucksTest, TheGrassHandWalksToTheGrassAndBackBeforeHisTruckLeaves) {
    TempFolder folder;
    LivingFarmGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    TruckHandler& supply = game.Supply();
    game.Farm().CowInFeeding_Queue.Set(1);
    ASSERT_TRUE(game.RunUntil([&] { return !game.Trucks(TruckType::GrassTruck).empty(); }, 30));
    game.Farm().CowInFeeding_Queue.Set(0);
    MovingTruck* truck = game.Trucks(TruckType::GrassTruck).front();
    const engine::ObjectId truckId = truck->gameObject().Id();
    const engine::Vec3 stop = supply.grassTruckPoints->GetChild(1).Position();
    const engine::Vec3 grass = supply.grassTargetPoint->Position();
    const engine::Vec3 start = supply.grassStartPoint->Position();

    // The truck drives to its stop; the hand appears there at his start point.
    ASSERT_TRUE(game.RunUntil([&] { return !game.Live<CowBoyCharacter>().empty(); }, 30));
    EXPECT_LT(Flat(truck->transform().Position(), stop), 0.1f);
    CowBoyCharacter* hand = game.Live<CowBoyCharacter>().front();
    const engine::ObjectId handId = hand->gameObject().Id();
    EXPECT_LT(Flat(hand->transform().Position(), start), 0.1f);
    EXPECT_EQ(hand->boyType, BoyType::TruckGrass);

    // He reaches the grass, his bar runs, the grass is gone from his hands, he walks back and goes.
    float closestToGrass = 1e9f, closestBackHome = 1e9f;
    bool barRan = false;
    std::optional<engine::Vec3> truckWhenHandWent;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            engine::GameObject* h = game.Scene().Resolve(handId);
            if (!h || h->IsPendingDestroy()) {
                truckWhenHandWent = truck->transform().Position();
                return true;
            }
            EXPECT_LT(Flat(truck->transform().Position(), stop), 0.1f)
                << "the truck left before its hand was back";
            closestToGrass = std::min(closestToGrass, Flat(h->transform().Position(), grass));
            if (closestToGrass < 0.1f)
                closestBackHome = std::min(closestBackHome, Flat(h->transform().Position(), start));
            if (engine::GameObject* bar = h->Find("Canvas/FillBg"))
                barRan = barRan || bar->ActiveInHierarchy();
            return false;
        },
        40));
    EXPECT_LT(closestToGrass, 0.1f);
    EXPECT_LT(closestBackHome, 0.1f);
    EXPECT_TRUE(barRan);
    // Then the truck drives off to the end of its road and goes.
    ASSERT_TRUE(truckWhenHandWent);
    EXPECT_TRUE(game.RunUntil(
        [&] {
            engine::GameObject* t = game.Scene().Resolve(truckId);
            return !t || t->IsPendingDestroy();
        },
        60));
}

}  // namespace
}  // namespace dalvony
