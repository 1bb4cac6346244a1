// The milk container: milk in, its level, the import trucks sized by room and reservations, the skin
// trucks, and the stall the full container counts once.

#include <gtest/gtest.h>

#include <string>

#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// Gives each test a small farm with easy numbers: the container holds 20 and each factory has a
// capacity of 5. The expected loads below follow from these two figures unless a test changes
// them.
class MilkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene steps once before anything is written, so that start-up is over when the
        // capacities are set.
        farm.Step();
        store().MilkContainerInfo.cowCapacity = IdleCurrency(20);
        for (auto* factory :
             {&store().MilkPackagingInfo.packingCapacity, &store().CheeseFactoryInfo.packingCapacity,
              &store().MilkShakefactoryInfo.packingCapacity, &store().IceCreamFactoryInfo.packingCapacity,
              &store().ChocolateFactoryInfo.packingCapacity, &store().LeatherFactoryInfo.packingCapacity})
            *factory = IdleCurrency(5);
        // The tests compare the whole journal of ordered trucks, so it has to start empty.
        farm.ForgetTrucks();
    }

    CharacterHandler& h() { return farm.Handler(); }
    DataStructure& store() { return farm.Store(); }
    dalvony_test::HookJournal trucks() { return farm.TrucksOrdered(); }

    dalvony_test::FarmScene farm;
};

TEST_F(MilkTest, MilkBeyondTheCapacityIsLost) {
    // From 19, the first unit fills the container to 20 and the second finds no room.
    h().countData.milkQuantityAt_MilkContainer = 19;
    h().IncreaseMilk();
    h().IncreaseMilk();
    EXPECT_EQ(h().countData.milkQuantityAt_MilkContainer, 20);
}

TEST_F(MilkTest, TheMilkBodyRisesToTheFillFractionOverFiveSeconds) {
    // The body is flattened first so that the rise starts from zero. The container then goes from
    // 4 to 5 of 20, which is the fraction 0.25.
    h().milkBody->transform().SetLocalScale({1, 0, 1});
    h().countData.milkQuantityAt_MilkContainer = 4;
    h().IncreaseMilk();
    EXPECT_FLOAT_EQ(h().MapMilk(), 0.25f);
    farm.Step(150);
    EXPECT_LT(h().milkBody->transform().LocalScale().y, 0.25f) << "still rising after 2.5 s";
    // At 60 steps a second, 150 steps are 2.5 seconds and the 160 more bring the total to about
    // 5.2, just past the end of the rise.
    farm.Step(160);
    EXPECT_FLOAT_EQ(h().milkBody->transform().LocalScale().y, 0.25f);

    // An empty capacity has to give a level of 0 and not a division by zero.
    store().MilkContainerInfo.cowCapacity = IdleCurrency{};
    EXPECT_EQ(h().MapMilk(), 0.0f);
}

TEST_F(MilkTest, FreeMilkIsWhatNoTruckHasReserved) {
    CountData& c = h().countData;
    // The five reservations add up to 2 + 1 + 1 + 1 + 1 = 6, which leaves 4 of the 10 units free.
    c.milkQuantityAt_MilkContainer = 10;
    c.emptytruck_StartedForMilkPackaging = 2;
    c.emptytruck_StartedForCheeseFactory = 1;
    c.emptytruck_StartedForMilkShakeFactory = 1;
    c.emptytruck_StartedForIceCreamFactory = 1;
    c.emptytruck_StartedForChocolateFactory = 1;
    EXPECT_EQ(h().GetMilkAtContainerAfterLoadEmptyTruck(), 4);
    // Chocolate now reserves 5, so the sum is 10 and exactly nothing is free.
    c.emptytruck_StartedForChocolateFactory = 5;
    EXPECT_EQ(h().GetMilkAtContainerAfterLoadEmptyTruck(), 0);
}

// Milk packaging free space 5, 3 units reserved by a waiting truck, 1 unit on the road: at most 1.
TEST_F(MilkTest, ATruckCarriesWhatTheFactoryHasRoomForAfterReservations) {
    // The room is 5 - 3 - 1 = 1 while 12 - 3 = 9 units are free, so the room sets the load.
    // Sending that unit raises the reservation from 3 to 4.
    CountData& c = h().countData;
    c.milkQuantityAt_MilkContainer = 12;
    c.emptytruck_StartedForMilkPackaging = 3;
    c.milkQuantity_StartedForMilkPackaging = 1;
    EXPECT_TRUE(h().CanGenerateMilkaTruckTomilkpackaging());
    EXPECT_EQ(c.emptytruck_StartedForMilkPackaging, 4);
    EXPECT_EQ(trucks(), (dalvony_test::HookJournal{"CreateMilkContainerToMilkPackagingTruck 1"}));
    // Now 5 - 4 - 1 = 0. The request is refused although the container still has 8 free units, and
    // the manager's flag stays on after the refusal.
    EXPECT_FALSE(h().CanGenerateMilkaTruckTomilkpackaging()) << "no room is left";
    EXPECT_TRUE(h().isNeedMilkContainerManagerAnimation);
}

// Every route: the truck takes min(room, free milk); the chocolate room ignores the milk there.
TEST_F(MilkTest, EachRouteSizesItsTruckByItsOwnCounters) {
    // Pointers to members let one loop drive all the routes: the request to call, the counter of
    // milk stored at the factory, the counter the request must raise, and the name the truck has
    // in the journal.
    struct Route {
        bool (CharacterHandler::*request)();
        std::int32_t CountData::*stored;
        std::int32_t CountData::*reservation;
        const char* truck;
        int expected;
    };
    const Route routes[] = {
        {&CharacterHandler::CanGenerateMilkaTruckTomilkpackaging, &CountData::milkQuantityAt_Packaging,
         &CountData::emptytruck_StartedForMilkPackaging, "CreateMilkContainerToMilkPackagingTruck", 3},
        {&CharacterHandler::CanGenerateMilkTruckToCheeseFactory, &CountData::milkQuantityAt_CheeseFactory,
         &CountData::emptytruck_StartedForCheeseFactory, "CreateMilkContainerToCheeseFactoryTruck", 3},
        {&CharacterHandler::CanGenerateMilkShakeTruck, &CountData::milkQuantityAt_MilkShakeFactory,
         &CountData::emptytruck_StartedForMilkShakeFactory, "CreateMilkContainerToMilkShakeFactoryTruck", 3},
        {&CharacterHandler::CanGenerateMilkTruckToIcecreamFactory, &CountData::milkQuantityAt_IceCreamFactory,
         &CountData::emptytruck_StartedForIceCreamFactory, "CreateMilkContainerToIceCreamFactoryTruck", 3},
        {&CharacterHandler::CanGenerateChocolateTruck, &CountData::milkQuantityAt_ChocolateFactory,
         &CountData::emptytruck_StartedForChocolateFactory, "CreateMilkContainerToChocolateFactoryTruck", 5},
    };
    for (const Route& route : routes) {
        farm.ForgetTrucks();
        // The counters are cleared for each route because all routes draw on the same container.
        // Otherwise the first four loads of 3 would reserve all 12 units and leave nothing for
        // chocolate.
        h().countData = {};
        h().countData.milkQuantityAt_MilkContainer = 12;
        h().countData.*route.stored = 2;  // capacity 5, 2 stored
        EXPECT_TRUE((h().*route.request)()) << route.truck;
        EXPECT_EQ(h().countData.*route.reservation, route.expected) << route.truck;
        // Comparing the whole journal also proves that the request ordered one truck and no more.
        EXPECT_EQ(trucks(),
                  dalvony_test::HookJournal{std::string(route.truck) + " " + std::to_string(route.expected)});
    }
}

// Capacity 20 holding 20, milk packaging unlocked: one stall at start-up; the first request lowers
// it, a second one in the same state does not, since the free milk is then below 20.
TEST_F(MilkTest, TheFullContainerCountsOneStallUntilATruckIsSent) {
    // A capacity of 100 keeps the factory's room from being the limit, so the first truck books
    // all 20 units and the free milk falls to 0.
    store().MilkPackagingInfo.packingCapacity = IdleCurrency(100);
    h().IsMilkPackagingUnlock.Set(1);
    h().countData.milkQuantityAt_MilkContainer = 20;
    // Init runs again because the stall is counted from the state it finds, and that state has
    // only just been set up.
    h().Init();
    EXPECT_EQ(h().managerRequirementCount, 1);
    EXPECT_TRUE(h().CanGenerateMilkaTruckTomilkpackaging());
    EXPECT_EQ(h().managerRequirementCount, 0);
    // The packaging booking is swapped for a single unit for cheese, so 19 units are free while 20
    // are stored. The second truck may leave, but the count must stay at 0 and not drop to -1.
    h().countData.emptytruck_StartedForMilkPackaging = 0;
    h().countData.emptytruck_StartedForCheeseFactory = 1;
    EXPECT_TRUE(h().CanGenerateMilkaTruckTomilkpackaging());
    EXPECT_EQ(h().managerRequirementCount, 0);
}

TEST_F(MilkTest, MilkFillingTheContainerStallsOnlyWhenAMilkFactoryCanTakeIt) {
    h().countData.milkQuantityAt_MilkContainer = 19;
    h().IncreaseMilk();
    EXPECT_EQ(h().managerRequirementCount, 0) << "no milk factory is unlocked";
    // Back to 19, so that the next unit is again the one that fills the container. The unlocked
    // cheese factory is the only difference from the first half.
    h().countData.milkQuantityAt_MilkContainer = 19;
    h().IsCheeseFactoryUnlock.Set(1);
    h().IncreaseMilk();
    EXPECT_EQ(h().managerRequirementCount, 1);
}

TEST_F(MilkTest, TheManagerWhistlesTenSecondsAfterTheLastRequest) {
    h().countData.milkQuantityAt_MilkContainer = 10;
    EXPECT_TRUE(h().CanGenerateMilkTruckToCheeseFactory());
    farm.Step(6 * 60);
    // The first truck has booked all 5 places at the cheese factory. Without a larger capacity the
    // second request would be refused and could not restart the wait.
    store().CheeseFactoryInfo.packingCapacity = IdleCurrency(50);
    EXPECT_TRUE(h().CanGenerateMilkTruckToCheeseFactory());  // restarts the ten seconds
    farm.Step(6 * 60);
    // Twelve seconds have passed since the first request but only six since the second, so a flag
    // that is still on proves the restart. Five more seconds make eleven.
    EXPECT_TRUE(h().isNeedMilkContainerManagerAnimation);
    farm.Step(5 * 60);
    EXPECT_FALSE(h().isNeedMilkContainerManagerAnimation);
}

// One tap sends at most one truck, to the first unlocked factory in the order packaging, cheese,
// milkshake; never to ice cream or chocolate.
TEST_F(MilkTest, ATapOnTheContainerSendsOneTruckToTheFirstFactoryWithRoom) {
    // One tap on a farm of its own: the milk in the container, the factories unlocked, the milk
    // already stored at packaging, and the journal expected afterwards.
    struct Case {
        int milk;
        std::vector<StoredInt CharacterHandler::*> unlocked;
        int packagingStored;
        dalvony_test::HookJournal sent;
    };
    // One unit sends nothing and two are enough. With 8 units and two open factories only
    // packaging is served, though 3 units remain. With packaging holding 5 of 5, the tap passes on
    // to the milkshake factory.
    const Case cases[] = {
        {1, {&CharacterHandler::IsCheeseFactoryUnlock}, 0, {}},
        {2, {&CharacterHandler::IsCheeseFactoryUnlock}, 0, {"CreateMilkContainerToCheeseFactoryTruck 2"}},
        {8,
         {&CharacterHandler::IsMilkPackagingUnlock, &CharacterHandler::IsCheeseFactoryUnlock},
         0,
         {"CreateMilkContainerToMilkPackagingTruck 5"}},
        {8,
         {&CharacterHandler::IsMilkPackagingUnlock, &CharacterHandler::IsMilkShakeFactoryUnlock},
         5,
         {"CreateMilkContainerToMilkShakeFactoryTruck 5"}},
        {8, {&CharacterHandler::IsIceCreamFactoryUnlock, &CharacterHandler::IsChocolateFactoryUnlock}, 0, {}},
    };
    for (const Case& c : cases) {
        // Each case needs a new scene, because the unlock flags and bookings of one case would
        // change which factory the next one serves.
        dalvony_test::FarmScene fresh;
        fresh.Step();
        DataStructure& s = fresh.Store();
        for (auto* capacity :
             {&s.MilkPackagingInfo.packingCapacity, &s.CheeseFactoryInfo.packingCapacity,
              &s.MilkShakefactoryInfo.packingCapacity, &s.IceCreamFactoryInfo.packingCapacity,
              &s.ChocolateFactoryInfo.packingCapacity})
            *capacity = IdleCurrency(5);
        CharacterHandler& handler = fresh.Handler();
        for (auto flag : c.unlocked) (handler.*flag).Set(1);
        handler.countData.milkQuantityAt_MilkContainer = c.milk;
        handler.countData.milkQuantityAt_Packaging = c.packagingStored;
        fresh.ForgetTrucks();
        handler.OnTapMilkContainer();
        EXPECT_EQ(fresh.TrucksOrdered(), c.sent) << c.milk << " milk";
        // The filling flag must go up exactly when a truck was sent, so a tap without effect
        // leaves it down.
        EXPECT_EQ(handler.isFillingTruckAtMilkContainer, !c.sent.empty());
    }
}

TEST_F(MilkTest, ASkinTruckTakesTheQueueUpToTheLeatherFactorysRoom) {
    CountData& c = h().countData;
    c.skinIn_MeatFactoryQueue = 4;
    c.leatherQuantityAt_LeatherFactory = 1;  // room 4
    // One skin already on the road leaves 5 - 1 - 1 = 3 places, fewer than the 4 in the queue. The
    // truck takes 3 and books the last of the room.
    c.leatherQuantity_StartedForLeatherFactory = 1;
    EXPECT_TRUE(h().CanGenerateSkinTruck());
    EXPECT_EQ(c.emptytruck_StartedForLeatherFactory, 3);
    EXPECT_EQ(trucks(), (dalvony_test::HookJournal{"CreateSkinExportTruckWithQuantity 3"}));
    EXPECT_FALSE(h().CanGenerateSkinTruck()) << "the room is reserved";
    // Dropping the booking opens the 3 places again, so the empty queue alone explains the
    // refusal.
    c.emptytruck_StartedForLeatherFactory = 0;
    c.skinIn_MeatFactoryQueue = 0;
    EXPECT_FALSE(h().CanGenerateSkinTruck()) << "no skins";
}

}  // namespace
}  // namespace dalvony
