// Product items and their carriers in the real scene: the production wait, the queue rule, the
// carriers' spacing, turn and round trip, the trucks' loaders and a box leaving for the supermarket.

#include <gtest/gtest.h>

#include <cmath>

#include "logistics/WorkerHandler.h"
#include "tests/farm/FarmLedger.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using T = dalvony::CharacterType;

// Carriers and loaders share this parent, so the count covers both kinds of worker.
int WorkersOut(CowFarm& farm) {
    return farm.Workers().workerParent->ChildCount();
}

// Runs on the real farm scene with a meat time of 3 seconds, so skins finish quickly. The members
// h and c refer into the farm and must be declared after it. Writing through c changes the live
// counters.
class Products : public ::testing::Test {
protected:
    TempFolder folder;
    CowFarm farm{folder.Path(), {.wiring = Wiring::TheFarm, .meatTime = 3}};
    dalvony::CharacterHandler& h = farm.Farm();
    dalvony::CountData& c = h.countData;
};

// A skin is made whenever a cow enters the meat factory; here it is booked directly.
dalvony::Character_AfterMeatFActory* NewSkin(CowFarm& farm) {
    // Relies on the item just booked being the last one listed for its kind.
    farm.Farm().UpdateCount_In(T::SkinAtMeatFactory);
    return farm.ItemsOfKind(T::SkinAtMeatFactory).back();
}

TEST_F(Products, FinishedSkinWaitsWhileItsQueueIsFullOrItsTruckLoads) {
    // Each row blocks the skin in one way only. In the first, 9 queued and 1 on its way fill all
    // 10 places; in the second the queue is empty, so only the loading truck holds the skin back.
    const struct {
        const char* why;
        int inQueue, carried;
        bool truckLoading;
    } blocked[] = {{"9 in the queue and 1 carried there", 9, 1, false},
                   {"a skin truck loading at an empty queue", 0, 0, true}};
    for (const auto& b : blocked) {
        SCOPED_TRACE(b.why);
        c.skinIn_MeatFactoryQueue = b.inQueue;
        c.skinCount_StartedFor_MeatFactoryQueue = b.carried;
        h.isFillingSkinTruck.Set(b.truckLoading);
        dalvony::Character_AfterMeatFActory* skin = NewSkin(farm);
        EXPECT_NEAR(skin->characterInfo->remainTimeToStay, 3, 1e-4);
        // Six seconds are twice the production time, so a skin still here is waiting for the queue
        // and not for its own timer.
        farm.RunSeconds(6);
        EXPECT_FALSE(skin->characterInfo->isOnPath);
        EXPECT_EQ(WorkersOut(farm), 0);
        EXPECT_EQ(h.listOfSkin_MeatFactory.size(), 1u);

        // Both blocks are lifted whichever row is running. In the first, 9 queued and none carried
        // leaves one free place.
        c.skinCount_StartedFor_MeatFactoryQueue = 0;
        h.isFillingSkinTruck.Set(false);
        farm.Step(2);
        EXPECT_TRUE(skin->characterInfo->isOnPath);
        // The place is booked as soon as the skin sets off, not when it arrives. The skin leaves
        // the progress list at the same moment.
        EXPECT_EQ(c.skinCount_StartedFor_MeatFactoryQueue, 1);
        EXPECT_TRUE(h.listOfSkin_MeatFactory.empty());
        ASSERT_TRUE(
            farm.RunUntil([&] { return skin->thisCharacterType == T::Skin_InQueue_AtMeatfactory; }, 10));
        EXPECT_EQ(&skin->gameObject().Parent()->transform(), &h.skinQueue_objectParent->transform());
        // On arrival the booking turns into a queued skin: 9 becomes 10 in the first row and 0
        // becomes 1 in the second.
        EXPECT_EQ(c.skinIn_MeatFactoryQueue, b.inQueue + 1);
        // The skin is sent off, its carrier gets time to return and the counters are cleared,
        // because the next row expects no worker out and a single skin in the list.
        skin->SendToSuperMarket();
        farm.RunSeconds(3);  // the carrier walks back
        c = {};
    }
}

TEST_F(Products, OfTwoSkinsFinishingTogetherOnlyOneTakesTheLastQueuePlace) {
    // One place is left. The first skin to set off makes it 9 + 1 = 10, so the other has to wait
    // even though both timers end together.
    c.skinIn_MeatFactoryQueue = 9;
    NewSkin(farm);
    NewSkin(farm);
    farm.RunSeconds(4);
    EXPECT_EQ(c.skinCount_StartedFor_MeatFactoryQueue, 1);
    // Both items keep this type while one is being carried, but only the waiting one is still in
    // the progress list.
    EXPECT_EQ(farm.ItemsOfKind(T::SkinAtMeatFactory).size(), 2u);
    EXPECT_EQ(h.listOfSkin_MeatFactory.size(), 1u);
}

TEST_F(Products, BoxTakenByATruckLeavesTheQueueAndTheWalkingList) {
    dalvony::Character_AfterMeatFActory* skin = NewSkin(farm);
    ASSERT_TRUE(farm.RunUntil([&] { return skin->thisCharacterType == T::Skin_InQueue_AtMeatfactory; }, 10));
    EXPECT_TRUE(h.skinParent->Child(0).ActiveSelf());  // the first box of the stack shows
    skin->SendToSuperMarket();
    farm.Step();
    // The skin passes from one counter to another: the queue drops from 1 to 0 while the skins on
    // the road to the leather factory rise from 0 to 1.
    EXPECT_EQ(c.skinIn_MeatFactoryQueue, 0);
    EXPECT_EQ(c.leatherQuantity_StartedForLeatherFactory, 1);
    EXPECT_FALSE(h.skinParent->Child(0).ActiveSelf());
    EXPECT_TRUE(farm.Items().empty());
    EXPECT_TRUE(h.walkingCharacterData.walkingCharacterList.empty());
}

// A unit delivered to an open factory becomes an item there for the factory's packing time; a closed
// factory makes nothing of it.
TEST_F(Products, DeliveredUnitsBecomeItemsOnlyAtOpenFactories) {
    // Each row names what is delivered, the flag that opens its factory and the packing time its
    // item should start with.
    const struct {
        T delivered;
        dalvony::StoredInt dalvony::CharacterHandler::*unlocked;
        int seconds;  // the scene's packing time
    } factories[] = {{T::MilkAtPackaging, &dalvony::CharacterHandler::IsMilkPackagingUnlock, 24},
                     {T::SkinAtLeatherFactory, &dalvony::CharacterHandler::IsLeatherFactoryUnlock, 24},
                     {T::MilkAtCheeceFactory, &dalvony::CharacterHandler::IsCheeseFactoryUnlock, 28},
                     {T::MilkAtMilkShakeFactory, &dalvony::CharacterHandler::IsMilkShakeFactoryUnlock, 30}};
    for (const auto& f : factories) {
        SCOPED_TRACE(int(f.delivered));
        // The same delivery is made twice, before and after the unlock, so the flag is the only
        // difference between making no item and making one.
        h.UpdateCount_In(f.delivered);
        EXPECT_TRUE(farm.ItemsOfKind(f.delivered).empty());
        (h.*f.unlocked).Set(1);
        h.UpdateCount_In(f.delivered);
        auto made = farm.ItemsOfKind(f.delivered);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FLOAT_EQ(made[0]->characterInfo->remainTimeToStay, float(f.seconds));
        EXPECT_TRUE(made[0]->characterInfo->isGoneThroughRandomPoint);
    }
    // Two deliveries reached each factory, yet each list holds one item: opening a factory does
    // not make up for the earlier unit.
    EXPECT_EQ(h.listOfBox_MilkPackaging.size(), 1u);
    EXPECT_EQ(h.listOfBox_LeatherFactory.size(), 1u);
    EXPECT_EQ(h.listOfBox_CheeseFactory.size(), 1u);
    EXPECT_EQ(h.listOfBox_MilkShakeFactory.size(), 1u);
}

// Heading of a carrier in degrees, 0…360.
float Heading(const engine::GameObject& worker) {
    // fmod keeps the sign of its argument, so 720 is added first to make it positive: -40 becomes
    // 680 and then 320.
    return std::fmod(worker.transform().LocalEulerAngles().y + 720.0f, 360.0f);
}

TEST_F(Products, CarrierTurnsShortOfTheQueueCallsBackThereAndWalksBackEmptyHanded) {
    dalvony::WorkerHandler& workers = farm.Workers();
    int calls = 0;
    workers.CreateWorker(T::CowAtMeatFactory, [&calls] { ++calls; });
    // The request alone creates nothing; the carrier appears with the next step.
    EXPECT_EQ(WorkersOut(farm), 0);
    farm.Step();
    ASSERT_EQ(WorkersOut(farm), 1);
    engine::GameObject& worker = workers.workerParent->Child(0);
    const engine::Vec3 start = workers.startPoint_ToBringMeatInQueue->Position();
    const engine::Vec3 end = workers.endPoint__ToBringMeatInQueue->Position();
    const engine::Vec3 d = end - start;
    // The angle is measured from the z axis, so x is the first argument, and the factor turns
    // radians into degrees. A path straight along x gives 90.
    const float direct = std::atan2(d.x, d.z) * 57.29578f;
    // The carrier faces 40 degrees less than the direct heading: 90 becomes 50, and 10 becomes 330
    // once wrapped.
    EXPECT_NEAR(Heading(worker), std::fmod(direct - 40 + 720.0f, 360.0f), 0.01f);
    EXPECT_TRUE(worker.Find("Cow Boy:Hips/Box")->ActiveSelf());
    EXPECT_EQ(workers.currentMeatWorker, 1);

    farm.RunSeconds(workers.walkTime_ToBringMeatInQueue);
    // One walk time covers the way out. At the queue the callback runs, the box disappears and the
    // carrier stops counting for its kind, although it still has to walk back.
    EXPECT_EQ(calls, 1);
    EXPECT_LT(engine::Distance(worker.transform().Position(), end), 0.01f);
    EXPECT_FALSE(worker.Find("Cow Boy:Hips/Box")->ActiveSelf());
    EXPECT_EQ(workers.currentMeatWorker, 0);
    // The way back takes as long again, with 0.1 seconds to spare. The carrier is then gone, and
    // its return must not run the callback a second time.
    farm.RunSeconds(workers.walkTime_ToBringMeatInQueue + 0.1f);
    EXPECT_EQ(WorkersOut(farm), 0);
    EXPECT_EQ(calls, 1);
}

// A trip waits a second for every carrier of its kind on the way when it is asked for.
TEST_F(Products, CarriersOfAKindAreSpacedByTheOnesAlreadyWalking) {
    dalvony::WorkerHandler& workers = farm.Workers();
    // None of the three was walking when they were asked for, so no wait applies to any of them.
    for (int i = 0; i < 3; ++i) workers.CreateWorker(T::SkinAtMeatFactory, {});
    farm.Step();
    EXPECT_EQ(WorkersOut(farm), 3);  // asked for together, they leave together
    EXPECT_EQ(workers.currentSkinWorker, 3);

    // The counter is set by hand to stand for two carriers on the way, which gives a wait of 2
    // seconds. The three skin carriers out at the time add nothing, since each kind has its own
    // count.
    workers.currentMilkBoxWorker = 2;
    workers.CreateWorker(T::MilkAtPackaging, {});
    workers.currentMilkBoxWorker = 0;  // those two arrive meanwhile: the wait stays
    // At 1.9 seconds the fourth carrier must still be missing, and at 2.1 it must be out.
    farm.RunSeconds(1.9f);
    EXPECT_EQ(WorkersOut(farm), 3);
    farm.RunSeconds(0.2f);
    EXPECT_EQ(WorkersOut(farm), 4);
}

TEST_F(Products, EveryFactoryProductGetsACarrierAndNothingElseDoes) {
    dalvony::WorkerHandler& workers = farm.Workers();
    const T carried[] = {T::CowAtMeatFactory,       T::SkinAtMeatFactory,     T::MilkAtPackaging,
                         T::SkinAtLeatherFactory,   T::MilkAtCheeceFactory,   T::MilkAtIceCreamFactory,
                         T::MilkAtMilkShakeFactory, T::MilkAtChocolateFactory};
    // The two groups add different amounts, so a stray callback stands out: eight proper calls and
    // one wrong one would give 108.
    int calls = 0;
    for (T type : carried) workers.CreateWorker(type, [&calls] { ++calls; });
    for (T type : {T::Calf, T::MeatBoxAtMeatFactory_InQueue, T::MilkAtMilkContainer, T::ChocolateBox_InQueue})
        workers.CreateWorker(type, [&calls] { calls += 100; });
    farm.Step();
    // Each of the eight is of a different kind, so none delays another and one step brings them
    // all out.
    EXPECT_EQ(WorkersOut(farm), 8);
    farm.RunSeconds(workers.walkTime_ToBringMeatInQueue + 0.1f);
    EXPECT_EQ(calls, 8);
}

TEST_F(Products, EachLoaderRequestMakesANewWorkerAtItsRoutesLoadingPoint) {
    using W = dalvony::WorkerHandler;
    // Pairs each loader request with the point where its worker must stand, so a route wired to
    // another route's point fails.
    const struct {
        engine::GameObject* (W::*loader)();
        engine::Transform* W::*point;
    } routes[] = {{&W::GetWorkerToFillTruck, &W::startPoint_ToBringMeatInTruck},
                  {&W::GetWorkerToFillSkinTruck, &W::startPoint_ToBringSkinInTruck},
                  {&W::GetWorkerToFillMilkBoxTruck, &W::startPoint_ToBringMilkBoxInTruck},
                  {&W::GetWorkerToFillLeatherBoxTruck, &W::startPoint_ToBringLeatherBoxInTruck},
                  {&W::GetWorkerToFillCheeseBoxTruck, &W::startPoint_ToBringCheeseBoxInTruck},
                  {&W::GetWorkerToFillIceCreamBoxTruck, &W::startPoint_ToBringIceCreamBoxInTruck},
                  {&W::GetWorkerToFillMilkShakeTruck, &W::startPoint_ToBringMilkShakeBoxInTruck},
                  {&W::GetWorkerToFillChocolateTruck, &W::startPoint_ToBringChocolateBoxInTruck}};
    W& workers = farm.Workers();
    for (const auto& route : routes) {
        // Asking twice in a row shows that the second request does not hand back the first worker.
        engine::GameObject* first = (workers.*route.loader)();
        engine::GameObject* second = (workers.*route.loader)();
        // Fatal on purpose, because the checks below dereference both workers.
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        for (engine::GameObject* loader : {first, second})
            EXPECT_LT(engine::Distance(loader->transform().Position(), (workers.*route.point)->Position()),
                      1e-3f);
    }
    // Eight routes with two requests each make 16 workers, all of them still present at the end.
    EXPECT_EQ(WorkersOut(farm), 16);
    // A loader counted here would make later meat carriers wait for it.
    EXPECT_EQ(workers.currentMeatWorker, 0);  // loaders are not carriers
}

}  // namespace
}  // namespace dalvony_test
