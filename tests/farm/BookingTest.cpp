// Arrivals and departures change exactly the counters of their row, and nothing else.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

using Type = CharacterType;
using Counters = std::map<std::string, int>;
using Flag = StoredInt CharacterHandler::*;

// Every counter by its preference key or CountData field name.
Counters AllCounters(CharacterHandler& h) {
    // Merges three sources into one flat map: the stored preference counters, the fields of
    // countData and the stall count. Names must be unique across the three, because a later source
    // silently overwrites an earlier entry with the same name and a change in the hidden counter
    // would go unseen.
    Counters all;
    // The stored counters are listed by hand, so a new one is watched only once it is added here.
    // They appear under their preference key, not the member name: CowInFeeding shows up as
    // cow_in_feeding, and the tables below must use that spelling.
    for (const StoredInt* counter :
         {&h.CowCreatedFromBreeding, &h.CowCount_WhoStartForFeeding, &h.CowInFeeding,
          &h.CowCount_WhoStartForFeeding_Queue, &h.CowInFeeding_Queue, &h.CowCount_WhoStartedForMilking,
          &h.CowInMilking, &h.CowCount_WhoStartedForMilkingQueue, &h.CowInMilking_Queue,
          &h.CowCount_WhoStartedForMeatFactory, &h.CowInMeatFactory})
        all[std::string(counter->Key())] = counter->Get();
    // Going through JSON picks up the serialised fields without naming them, so a field added to
    // the serialised form is watched from then on. It also means field names in the tables must
    // match the serialised names exactly.
    const nlohmann::json counts = nlohmann::json::parse(engine::ToJson(h.countData));
    // The conversion to int requires a flat object of numbers; a nested object, array or string
    // among the fields would throw and fail the test.
    for (const auto& [name, value] : counts.items()) all[name] = value.get<int>();
    // Included so that a plain booking which wrongly counts a stall shows up as an unexpected
    // change in the tables.
    all["managerRequirementCount"] = h.managerRequirementCount;
    return all;
}

// Returns after minus before for the names whose value moved. Unmoved names are left out, which
// makes the comparison with a row's expectation strict in both directions: a missing change and an
// extra one both fail. A counter going from 0 to -1 gives the entry -1.
Counters Changes(const Counters& before, const Counters& after) {
    Counters changed;
    // Both snapshots must hold the same names, since at() throws std::out_of_range for a name that
    // appears only in the later one. A name found only in the earlier snapshot would go unnoticed.
    for (const auto& [name, value] : after)
        if (value != before.at(name)) changed[name] = value - before.at(name);
    return changed;
}

// One booking on a new scene: the kind booked, the flags switched on first, and the exact
// differences expected afterwards.
struct Row {
    Type type;
    // Empty means the supermarket is locked too, because Check clears that flag before it applies
    // these. The other flags stay as the scene's start leaves them.
    std::vector<Flag> unlocked;
    // Differences, not final values. An empty map asserts that the booking moves nothing. An entry
    // of 0 could never match, since Changes drops counters that did not move.
    Counters changes;
};

// Labels a failing row. The kind is printed as its enum number, and the number of unlocks tells
// apart the locked and unlocked rows of the same kind.
std::string Describe(const Row& row) {
    return "kind " + std::to_string(int(row.type)) + " with " + std::to_string(row.unlocked.size()) +
           " unlocks";
}

class BookingTest : public ::testing::Test {
protected:
    // Prepares the shared farm for the tests that book several times on one scene. The two table
    // tests build their own scenes in Check and do not use this one.
    void SetUp() override {
        // The step comes before the capacities are written, so that values set during start-up
        // cannot replace them.
        farm.Step();
        // Room everywhere, so that no capacity test interferes with the plain bookings.
        farm.Store().LeatherFactoryInfo.packingCapacity = IdleCurrency(100);
        farm.Store().MilkContainerInfo.cowCapacity = IdleCurrency(100);
    }

    // Runs every row against the given booking method. Taking a member pointer lets the same loop
    // serve both UpdateCount_In and UpdateCount_Out.
    void Check(const std::vector<Row>& rows, void (CharacterHandler::*book)(CharacterType)) {
        for (const Row& row : rows) {
            // A new scene for each row keeps bookings and unlocks from leaking into the next one.
            // Reusing a scene would let an unlocked row change the result of a locked row after
            // it, and queues would fill up across rows.
            dalvony_test::FarmScene fresh;
            fresh.Step();
            // Repeats the capacities from SetUp, which only touched the fixture's farm and not
            // this scene.
            fresh.Store().LeatherFactoryInfo.packingCapacity = IdleCurrency(100);
            fresh.Store().MilkContainerInfo.cowCapacity = IdleCurrency(100);
            CharacterHandler& h = fresh.Handler();
            h.IsSuperMarketUnlock.Set(0);  // start-up unlocks it
            // Must follow the reset of the supermarket flag above; the other way round, rows that
            // ask for the supermarket would run with it locked.
            for (Flag flag : row.unlocked) (h.*flag).Set(1);
            // Taken after the step, the capacities and the unlocks, so that only the booking
            // itself can show up as a change.
            const Counters before = AllCounters(h);
            (h.*book)(row.type);
            // A non-fatal check, so one wrong row does not hide the results of the rows behind it.
            EXPECT_EQ(Changes(before, AllCounters(h)), row.changes) << Describe(row);
        }
    }

    dalvony_test::FarmScene farm;
};

constexpr Flag kSuperMarket = &CharacterHandler::IsSuperMarketUnlock;

// Most rows take one off the way and add one to the place. Where a destination can be locked there
// are two rows: locked, the item still leaves the way but is counted nowhere, so only the -1
// remains; unlocked, the +1 joins it. Skins at the meat factory and milk at the container have no
// way counter and only gain one. The kinds for loads setting out change nothing on arrival.
TEST_F(BookingTest, ArrivalsMoveTheirItemFromTheWayIntoThePlace) {
    Check(
        {
            {Type::Calf, {}, {}},
            {Type::CowAtFeeding, {}, {{"CowCount_WhoStartForFeeding", -1}, {"cow_in_feeding", 1}}},
            {Type::CowAtFeeding_InQueue,
             {},
             {{"CowCount_WhoStartForFeeding_queue", -1}, {"cow_in_feeding_queue", 1}}},
            {Type::CowAtMilking, {}, {{"CowCount_WhoStartedForMilking", -1}, {"cow_in_milking", 1}}},
            {Type::CowAtMilking_InQueue,
             {},
             {{"CowCount_WhoStartForMilking_Queue", -1}, {"cow_in_milking_queue", 1}}},
            {Type::CowAtMeatFactory,
             {},
             {{"CowCount_WhoStartForMeatFactory", -1}, {"cow_in_meatfactory", 1}}},
            {Type::MeatBoxAtMeatFactory_InQueue,
             {},
             {{"meatBoxCount_StartedFor_MeatFactoryQueue", -1}, {"meatBoxIn_MeatFactoryQueue", 1}}},
            {Type::MeatBoxAtSuperMarket, {}, {{"meatBoxCount_StartedForSuperMarket", -1}}},
            {Type::MeatBoxAtSuperMarket,
             {kSuperMarket},
             {{"meatBoxCount_StartedForSuperMarket", -1}, {"meatBoxCount_AtSuperMarket", 1}}},
            {Type::SkinAtMeatFactory, {}, {{"skinCountIn_MeatFactory", 1}}},
            {Type::Skin_InQueue_AtMeatfactory,
             {},
             {{"skinCount_StartedFor_MeatFactoryQueue", -1}, {"skinIn_MeatFactoryQueue", 1}}},
            {Type::MilkAtMilkContainer, {}, {{"milkQuantityAt_MilkContainer", 1}}},
            {Type::EmptyTruckStartedFor_MilkPackaging, {}, {}},
            {Type::MilkQuantityStartedFor_MilkPackaging, {}, {}},
            {Type::MilkAtPackaging, {}, {{"milkQuantity_StartedForMilkPackaging", -1}}},
            {Type::MilkAtPackaging,
             {&CharacterHandler::IsMilkPackagingUnlock},
             {{"milkQuantity_StartedForMilkPackaging", -1}, {"milkQuantityAt_Packaging", 1}}},
            {Type::MilkBox_InQueue,
             {},
             {{"milkBox_StartedFor_MilkPackaging_Queue", -1}, {"milkBoxIn_PackagingQueue", 1}}},
            {Type::MilkBox_AtSuperMarket, {}, {{"milkBoxCount_StartedForPackagingToSM", -1}}},
            {Type::MilkBox_AtSuperMarket,
             {kSuperMarket},
             {{"milkBoxCount_StartedForPackagingToSM", -1}, {"milkBoxCount_AtSuperMarket", 1}}},
            {Type::SkinQuantityStartedFor_LeatherFactory, {}, {}},
            {Type::SkinAtLeatherFactory, {}, {{"leatherQuantity_StartedForLeatherFactory", -1}}},
            {Type::SkinAtLeatherFactory,
             {&CharacterHandler::IsLeatherFactoryUnlock},
             {{"leatherQuantity_StartedForLeatherFactory", -1}, {"leatherQuantityAt_LeatherFactory", 1}}},
            {Type::LeatherBox_InQueue,
             {},
             {{"leatherBox_StartedFor_LeatherFactory_Queue", -1}, {"leatherBoxIn_LeatherFactoryQueue", 1}}},
            {Type::LeatherBox_AtSuperMarkt, {}, {{"leatherBoxCount_StartedForLeatherFactoryToSM", -1}}},
            {Type::LeatherBox_AtSuperMarkt,
             {kSuperMarket},
             {{"leatherBoxCount_StartedForLeatherFactoryToSM", -1}, {"leatherBoxCount_AtSuperMarket", 1}}},
            {Type::MilkQuantityStartedFor_Cheesefactory, {}, {}},
            {Type::MilkAtCheeceFactory, {}, {{"milkQuantity_StartedForCheeseFactory", -1}}},
            {Type::MilkAtCheeceFactory,
             {&CharacterHandler::IsCheeseFactoryUnlock},
             {{"milkQuantity_StartedForCheeseFactory", -1}, {"milkQuantityAt_CheeseFactory", 1}}},
            {Type::CheeseBox_InQueue,
             {},
             {{"cheeseBox_StartedFor_CheeseFactory_Queue", -1}, {"cheeseBoxIn_Queue", 1}}},
            {Type::CheeseBox_AtSuperMarket, {}, {{"cheeseBoxCount_StartedFromCheeseFactoryToSM", -1}}},
            {Type::CheeseBox_AtSuperMarket,
             {kSuperMarket},
             {{"cheeseBoxCount_StartedFromCheeseFactoryToSM", -1}, {"cheeseBoxCount_AtSuperMarket", 1}}},
            {Type::MilkQuantityStartedFor_IceCreamFactory, {}, {}},
            {Type::MilkAtIceCreamFactory, {}, {{"milkQuantity_StartedForIceCreamFactory", -1}}},
            {Type::MilkAtIceCreamFactory,
             {&CharacterHandler::IsIceCreamFactoryUnlock},
             {{"milkQuantity_StartedForIceCreamFactory", -1}, {"milkQuantityAt_IceCreamFactory", 1}}},
            {Type::IceCreamBox_InQueue,
             {},
             {{"iceCreamBox_StartedFor_IceCreamFactory_Queue", -1}, {"iceCreamBoxIn_Queue", 1}}},
            {Type::IceCreamBox_AtSuperMArket, {}, {{"iceCreamBoxCount_StartedFromIceCreamFactoryToSM", -1}}},
            {Type::IceCreamBox_AtSuperMArket,
             {kSuperMarket},
             {{"iceCreamBoxCount_StartedFromIceCreamFactoryToSM", -1},
              {"iceCreamBoxCount_AtSuperMarket", 1}}},
            {Type::MilkQuantityStartedFor_MilkShakefactory, {}, {}},
            {Type::MilkAtMilkShakeFactory, {}, {{"milkQuantity_StartedForMilkShakeFactory", -1}}},
            {Type::MilkAtMilkShakeFactory,
             {&CharacterHandler::IsMilkShakeFactoryUnlock},
             {{"milkQuantity_StartedForMilkShakeFactory", -1}, {"milkQuantityAt_MilkShakeFactory", 1}}},
            {Type::MilkShakeBox_InQueue,
             {},
             {{"milkShakeBox_StartedFor_MilkShakeFactory_Queue", -1}, {"milkShakeBoxIn_Queue", 1}}},
            {Type::MilkShakeBox_AtSuperMarket,
             {},
             {{"milkShakeBoxCount_StartedFromMilkShakeFactoryToSM", -1}}},
            {Type::MilkShakeBox_AtSuperMarket,
             {kSuperMarket},
             {{"milkShakeBoxCount_StartedFromMilkShakeFactoryToSM", -1},
              {"milkShakeBoxCount_AtSuperMarket", 1}}},
            {Type::MilkQuantityStartedFor_ChocolateFactory, {}, {}},
            {Type::MilkAtChocolateFactory, {}, {{"milkQuantity_StartedForChocolateFactory", -1}}},
            {Type::MilkAtChocolateFactory,
             {&CharacterHandler::IsChocolateFactoryUnlock},
             {{"milkQuantity_StartedForChocolateFactory", -1}, {"milkQuantityAt_ChocolateFactory", 1}}},
            {Type::ChocolateBox_InQueue,
             {},
             {{"chocolateBox_StartedFor_ChocolateFactory_Queue", -1}, {"chocolateBoxIn_Queue", 1}}},
            {Type::ChocolateBox_AtSuperMarket,
             {},
             {{"chocolateBoxCount_StartedFromIceCreamFactoryToSM", -1}}},
            {Type::ChocolateBox_AtSuperMarket,
             {kSuperMarket},
             {{"chocolateBoxCount_StartedFromIceCreamFactoryToSM", -1},
              {"chocolateBoxCount_AtSuperMarket", 1}}},
        },
        &CharacterHandler::UpdateCount_In);
}

// These rows start without a matching arrival, so the place counter goes below zero, from 0 to -1:
// booking out does not clamp. Milk leaving the container also uses up one waiting empty truck and
// adds one load on the way, hence three changes; a skin leaving its queue does the same. A calf
// adds to both the total bred and the cows on their way to feeding.
TEST_F(BookingTest, DeparturesMoveTheirItemOnToTheWayToTheNextPlace) {
    Check(
        {
            {Type::Calf, {}, {{"cowcreatedfrombreeding", 1}, {"CowCount_WhoStartForFeeding", 1}}},
            {Type::CowAtFeeding, {}, {{"CowCount_WhoStartForFeeding_queue", 1}, {"cow_in_feeding", -1}}},
            {Type::CowAtFeeding_InQueue,
             {},
             {{"CowCount_WhoStartedForMilking", 1}, {"cow_in_feeding_queue", -1}}},
            {Type::CowAtMilking, {}, {{"CowCount_WhoStartForMilking_Queue", 1}, {"cow_in_milking", -1}}},
            {Type::CowAtMilking_InQueue,
             {},
             {{"CowCount_WhoStartForMeatFactory", 1}, {"cow_in_milking_queue", -1}}},
            {Type::CowAtMeatFactory,
             {},
             {{"meatBoxCount_StartedFor_MeatFactoryQueue", 1}, {"cow_in_meatfactory", -1}}},
            {Type::MeatBoxAtMeatFactory_InQueue,
             {},
             {{"meatBoxIn_MeatFactoryQueue", -1}, {"meatBoxCount_StartedForSuperMarket", 1}}},
            {Type::MeatBoxAtSuperMarket, {}, {}},
            {Type::SkinAtMeatFactory,
             {},
             {{"skinCountIn_MeatFactory", -1}, {"skinCount_StartedFor_MeatFactoryQueue", 1}}},
            {Type::Skin_InQueue_AtMeatfactory,
             {},
             {{"skinIn_MeatFactoryQueue", -1},
              {"emptytruck_StartedForLeatherFactory", -1},
              {"leatherQuantity_StartedForLeatherFactory", 1}}},
            {Type::MilkAtMilkContainer, {}, {}},
            {Type::MilkQuantityStartedFor_MilkPackaging,
             {},
             {{"milkQuantityAt_MilkContainer", -1},
              {"emptytruck_StartedForMilkPackaging", -1},
              {"milkQuantity_StartedForMilkPackaging", 1}}},
            {Type::MilkAtPackaging,
             {},
             {{"milkQuantityAt_Packaging", -1}, {"milkBox_StartedFor_MilkPackaging_Queue", 1}}},
            {Type::MilkBox_InQueue,
             {},
             {{"milkBoxIn_PackagingQueue", -1}, {"milkBoxCount_StartedForPackagingToSM", 1}}},
            {Type::SkinAtLeatherFactory,
             {},
             {{"leatherQuantityAt_LeatherFactory", -1}, {"leatherBox_StartedFor_LeatherFactory_Queue", 1}}},
            {Type::LeatherBox_InQueue,
             {},
             {{"leatherBoxIn_LeatherFactoryQueue", -1}, {"leatherBoxCount_StartedForLeatherFactoryToSM", 1}}},
            {Type::MilkQuantityStartedFor_Cheesefactory,
             {},
             {{"milkQuantityAt_MilkContainer", -1},
              {"emptytruck_StartedForCheeseFactory", -1},
              {"milkQuantity_StartedForCheeseFactory", 1}}},
            {Type::MilkAtCheeceFactory,
             {},
             {{"milkQuantityAt_CheeseFactory", -1}, {"cheeseBox_StartedFor_CheeseFactory_Queue", 1}}},
            {Type::CheeseBox_InQueue,
             {},
             {{"cheeseBoxIn_Queue", -1}, {"cheeseBoxCount_StartedFromCheeseFactoryToSM", 1}}},
            {Type::MilkQuantityStartedFor_IceCreamFactory,
             {},
             {{"milkQuantityAt_MilkContainer", -1},
              {"emptytruck_StartedForIceCreamFactory", -1},
              {"milkQuantity_StartedForIceCreamFactory", 1}}},
            {Type::MilkAtIceCreamFactory,
             {},
             {{"milkQuantityAt_IceCreamFactory", -1}, {"iceCreamBox_StartedFor_IceCreamFactory_Queue", 1}}},
            {Type::IceCreamBox_InQueue,
             {},
             {{"iceCreamBoxIn_Queue", -1}, {"iceCreamBoxCount_StartedFromIceCreamFactoryToSM", 1}}},
            {Type::MilkQuantityStartedFor_MilkShakefactory,
             {},
             {{"milkQuantityAt_MilkContainer", -1},
              {"emptytruck_StartedForMilkShakeFactory", -1},
              {"milkQuantity_StartedForMilkShakeFactory", 1}}},
            {Type::MilkAtMilkShakeFactory,
             {},
             {{"milkQuantityAt_MilkShakeFactory", -1},
              {"milkShakeBox_StartedFor_MilkShakeFactory_Queue", 1}}},
            {Type::MilkShakeBox_InQueue,
             {},
             {{"milkShakeBoxIn_Queue", -1}, {"milkShakeBoxCount_StartedFromMilkShakeFactoryToSM", 1}}},
            {Type::MilkQuantityStartedFor_ChocolateFactory,
             {},
             {{"milkQuantityAt_MilkContainer", -1},
              {"emptytruck_StartedForChocolateFactory", -1},
              {"milkQuantity_StartedForChocolateFactory", 1}}},
            {Type::MilkAtChocolateFactory,
             {},
             {{"milkQuantityAt_ChocolateFactory", -1},
              {"chocolateBox_StartedFor_ChocolateFactory_Queue", 1}}},
            {Type::ChocolateBox_InQueue,
             {},
             {{"chocolateBoxIn_Queue", -1}, {"chocolateBoxCount_StartedFromIceCreamFactoryToSM", 1}}},
            {Type::ChocolateBox_AtSuperMarket, {}, {}},
        },
        &CharacterHandler::UpdateCount_Out);
}

// Each queue: arrival shows box (count before), departure hides box (count after); the tenth box in
// counts one stall.
TEST_F(BookingTest, QueuesShowTheirStackAndCountAFullQueueAsOneStall) {
    // Pairs a queue's kind with the object whose children are its boxes. The stack is a pointer to
    // a member, so the table can be written before a particular handler is chosen.
    struct Queue {
        Type inQueue;
        engine::GameObject* CharacterHandler::*stack;
    };
    const Queue queues[] = {
        {Type::MeatBoxAtMeatFactory_InQueue, &CharacterHandler::meatBoxParent},
        {Type::Skin_InQueue_AtMeatfactory, &CharacterHandler::skinParent},
        {Type::MilkBox_InQueue, &CharacterHandler::milkBoxParent},
        {Type::LeatherBox_InQueue, &CharacterHandler::leatherBoxParent},
        {Type::CheeseBox_InQueue, &CharacterHandler::cheeseBoxParent},
        {Type::IceCreamBox_InQueue, &CharacterHandler::iceCreamBoxParent},
        {Type::MilkShakeBox_InQueue, &CharacterHandler::milkShakeBoxParent},
        {Type::ChocolateBox_InQueue, &CharacterHandler::chocolateBoxParent},
    };
    CharacterHandler& h = farm.Handler();
    for (const Queue& queue : queues) {
        engine::GameObject& stack = *(h.*queue.stack);
        // Read anew for each queue because the stall count keeps growing across the loop: the
        // queues share one scene, and the ones already tested have each added a stall.
        const int stallsBefore = h.managerRequirementCount;
        // The counts before these arrivals run from 0 to 8, so they show boxes 0 to 8 and leave
        // the queue one short of full.
        for (int box = 0; box < 9; ++box) h.UpdateCount_In(queue.inQueue);
        EXPECT_EQ(h.managerRequirementCount, stallsBefore) << stack.Name() << ": nine boxes do not stall";
        // The count before this arrival is 9, so it shows box 9, the last one, and fills the
        // queue.
        h.UpdateCount_In(queue.inQueue);
        EXPECT_EQ(h.managerRequirementCount, stallsBefore + 1) << stack.Name();
        for (int box = 0; box < 10; ++box) EXPECT_TRUE(stack.Child(box).ActiveSelf()) << stack.Name() << box;

        // The count drops from 10 to 9, and 9 is the box to hide: the stack shrinks from its end
        // while box 8 stays visible.
        h.UpdateCount_Out(queue.inQueue);
        EXPECT_FALSE(stack.Child(9).ActiveSelf()) << stack.Name();
        EXPECT_TRUE(stack.Child(8).ActiveSelf()) << stack.Name();
    }
}

// Valid box numbers are 0 to 9. The requests try one below the range, the first one above it and
// one further out, for showing as well as for hiding.
TEST_F(BookingTest, AStackRequestOutsideItsTenBoxesIsIgnored) {
    CharacterHandler& h = farm.Handler();
    // Capture has to begin before the requests, or their messages would not be found below.
    engine::Log::StartCapture();
    for (int ind : {-1, 10, 11}) {
        h.IncreaseMeatInQueue(ind);
        h.DecreaseMilkShakeBoxInQueue(ind);
    }
    // Proves that at least one request was reported, not that each of the six was.
    EXPECT_TRUE(engine::Log::Captured("does not exist"));
    engine::Log::StopCapture();
    // A departure booked without its arrival asks to hide box −1.
    h.UpdateCount_Out(Type::MilkShakeBox_InQueue);
    // Only the display request is ignored. The booking itself still counts, taking the queue from
    // 0 to -1.
    EXPECT_EQ(h.countData.milkShakeBoxIn_Queue, -1);
    // An out-of-range request must not be clamped to the nearest box: clamping -1 to 0 or 10 to 9
    // would leave a meat box showing here.
    for (int box = 0; box < 10; ++box) EXPECT_FALSE(h.meatBoxParent->Child(box).ActiveSelf());
}

TEST_F(BookingTest, TheMilkshakeAndMilkBoxStacksAreSeparate) {
    CharacterHandler& h = farm.Handler();
    // Two arrivals with counts 0 and 1 before them show boxes 0 and 1 of the milkshake stack.
    h.UpdateCount_In(Type::MilkShakeBox_InQueue);
    h.UpdateCount_In(Type::MilkShakeBox_InQueue);
    EXPECT_TRUE(h.milkShakeBoxParent->Child(1).ActiveSelf());
    // Checking box 0 is enough, since a stack fills from there: an arrival shown on the wrong
    // stack would light this box first.
    EXPECT_FALSE(h.milkBoxParent->Child(0).ActiveSelf());
    // The count goes from 2 to 1, so box 1 is hidden and box 0 remains.
    h.UpdateCount_Out(Type::MilkShakeBox_InQueue);
    EXPECT_FALSE(h.milkShakeBoxParent->Child(1).ActiveSelf());
    EXPECT_TRUE(h.milkShakeBoxParent->Child(0).ActiveSelf());
}

TEST_F(BookingTest, TheFirstCalfEverRunsTheStoresInitialisationOnce) {
    CharacterHandler& h = farm.Handler();
    // This look also clears what start-up left behind. Without it, the check after the first calf
    // would pass on the start-up's own set-up even if the calf ran none.
    EXPECT_TRUE(farm.Setups().SetUpSinceLastLook()) << "the data store's start-up set the store up";
    h.UpdateCount_Out(Type::Calf);
    EXPECT_TRUE(farm.Setups().SetUpSinceLastLook());
    h.UpdateCount_Out(Type::Calf);
    EXPECT_FALSE(farm.Setups().SetUpSinceLastLook()) << "only the first calf";
    // Read from the preference store by key rather than from the handler, which shows that both
    // calves were booked there, although only the first one ran the initialisation.
    EXPECT_EQ(farm.Prefs().GetInt("cowcreatedfrombreeding"), 2);
}

// Feeding capacity 10: a cow leaving shows the breeding hand while fewer than 4 are left (4 > 3).
TEST_F(BookingTest, ACowLeavingALowFeedingPointsAtTheBreedingButtons) {
    farm.Store().FeedingInfo.cowCapacity = IdleCurrency(10);
    // The value is the herd after the departure, inside plus on its way. With 3, the cows inside
    // go from 3 to 2 and one is walking, so 3 are left and the hand shows. With 4, they go from 4
    // to 3 plus one walking, so 4 are left and it stays hidden.
    for (int left : {3, 4}) {
        engine::GameObject* breedingHand = farm.Hud().TapOnBothBabyButtonTutorial;
        // Both passes share one scene, so the hand shown in the first pass must be hidden again or
        // the second would see it still active.
        breedingHand->SetActive(false);
        CharacterHandler& h = farm.Handler();
        h.CowInFeeding.Set(left);  // after the departure: left − 1 inside, one on its way
        // Cows still walking to feeding count as part of the herd. Without this one, a pass with 4
        // would leave only 3 and show the hand.
        h.CowCount_WhoStartForFeeding.Set(1);
        h.UpdateCount_Out(Type::CowAtFeeding);
        const bool hand = breedingHand->ActiveSelf();
        EXPECT_EQ(hand, left == 3) << left << " left";
    }
}

TEST_F(BookingTest, LeatherFactoryDropsASkinThatFindsNoRoom) {
    CharacterHandler& h = farm.Handler();
    // Replaces the roomy 100 from SetUp so that the 5 skins set below fill the factory exactly.
    farm.Store().LeatherFactoryInfo.packingCapacity = IdleCurrency(5);
    // Needed for the test to mean anything: with the factory locked an arriving skin is dropped as
    // well, giving the same numbers without the capacity ever mattering.
    h.IsLeatherFactoryUnlock.Set(1);
    h.countData.leatherQuantityAt_LeatherFactory = 5;
    // Two on the way rather than one, so that the result shows a single skin being taken off and
    // not the counter being cleared.
    h.countData.leatherQuantity_StartedForLeatherFactory = 2;
    h.UpdateCount_In(Type::SkinAtLeatherFactory);
    EXPECT_EQ(h.countData.leatherQuantityAt_LeatherFactory, 5);
    // The skin leaves the way, from 2 to 1, although it was not taken in. It does not stay on the
    // way to wait for room.
    EXPECT_EQ(h.countData.leatherQuantity_StartedForLeatherFactory, 1);
}

}  // namespace
}  // namespace dalvony
