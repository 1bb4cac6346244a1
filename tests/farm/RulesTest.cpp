// Who may leave a place: the cow queue limit, the station capacities and the box queue rule.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// Puts the counters, capacities and truck flags of a farm straight into a chosen state and asks
// the handler who may leave. CanOutFromHere takes a character kind and answers for the place that
// kind goes to next; the single rules are also called directly, to test them just below the full
// mark and exactly at it. No character has to walk here: the answer is read right after the values
// are set, with no frame in between. The fixture steps its farm once before each test, because the
// start-up runs in the first frame and would otherwise come after those values.
class RulesTest : public ::testing::Test {
protected:
    void SetUp() override { farm.Step(); }

    CharacterHandler& h() { return farm.Handler(); }
    DataStructure& store() { return farm.Store(); }

    dalvony_test::FarmScene farm;
};

// Table C: each kind asks its own rule, and no other place's fullness; a kind with no rule never
// leaves on its own.
TEST_F(RulesTest, EveryKindAsksItsOwnRule) {
    struct Case {
        Type type;
        std::function<void(CharacterHandler&)> fill;  // makes the next place full
    };
    // Each fill brings one place to its limit: 10 for a queue, 5 for a station or the milk
    // container, whose capacities are set to 5 below. The CowAtMilking row fills its queue with
    // walking cows alone, 10 on their way and none waiting.
    const Case cases[] = {
        {Type::CowAtFeeding, [](CharacterHandler& c) { c.CowInFeeding_Queue.Set(10); }},
        {Type::CowAtFeeding_InQueue, [](CharacterHandler& c) { c.CowInMilking.Set(5); }},
        {Type::CowAtMilking, [](CharacterHandler& c) { c.CowCount_WhoStartedForMilkingQueue.Set(10); }},
        {Type::CowAtMilking_InQueue, [](CharacterHandler& c) { c.CowInMeatFactory.Set(5); }},
        {Type::CowAtMeatFactory, [](CharacterHandler& c) { c.countData.meatBoxIn_MeatFactoryQueue = 10; }},
        {Type::SkinAtMeatFactory, [](CharacterHandler& c) { c.countData.skinIn_MeatFactoryQueue = 10; }},
        {Type::MilkAtMilkContainer,
         [](CharacterHandler& c) { c.countData.milkQuantityAt_MilkContainer = 5; }},
        {Type::MilkAtPackaging, [](CharacterHandler& c) { c.countData.milkBoxIn_PackagingQueue = 10; }},
        {Type::SkinAtLeatherFactory,
         [](CharacterHandler& c) { c.countData.leatherBoxIn_LeatherFactoryQueue = 10; }},
        {Type::MilkAtCheeceFactory, [](CharacterHandler& c) { c.countData.cheeseBoxIn_Queue = 10; }},
        {Type::MilkAtIceCreamFactory, [](CharacterHandler& c) { c.countData.iceCreamBoxIn_Queue = 10; }},
        {Type::MilkAtMilkShakeFactory, [](CharacterHandler& c) { c.countData.milkShakeBoxIn_Queue = 10; }},
        {Type::MilkAtChocolateFactory, [](CharacterHandler& c) { c.countData.chocolateBoxIn_Queue = 10; }},
    };
    for (const Case& full : cases) {
        // Each row gets its own farm, since a fill is not undone and would leave the places of
        // earlier rows full.
        dalvony_test::FarmScene fresh;
        fresh.Step();
        DataStructure& s = fresh.Store();
        // With all four capacities at 5, a fill of 5 just reaches the limit, while the places left
        // alone keep room.
        for (IdleCurrency* capacity : {&s.FeedingInfo.cowCapacity, &s.MilkingInfo.cowCapacity,
                                       &s.MeatFactoryInfo.cowCapacity, &s.MilkContainerInfo.cowCapacity})
            *capacity = IdleCurrency(5);
        CharacterHandler& c = fresh.Handler();
        full.fill(c);
        // No row fills feeding itself, so a calf may go there in all thirteen farms.
        EXPECT_TRUE(c.CanOutFromHere(Type::Calf));
        // Rows are told apart by address: the answer must be false for the filled row and true for
        // the twelve others. Over all farms that makes 13 x 13 = 169 answers, so a rule that reads
        // another place's counter shows up.
        for (const Case& other : cases)
            EXPECT_EQ(c.CanOutFromHere(other.type), &other != &full)
                << int(other.type) << " while the next place of " << int(full.type) << " is full";
    }
    // These kinds are asked in the fixture's farm, where no fill has run, so the refusal comes
    // from the kind and not from a full place.
    for (Type queued :
         {Type::MeatBoxAtMeatFactory_InQueue, Type::Skin_InQueue_AtMeatfactory, Type::MilkBox_InQueue,
          Type::LeatherBox_InQueue, Type::CheeseBox_InQueue, Type::MilkShakeBox_InQueue,
          Type::MeatBoxAtSuperMarket, Type::MilkQuantityStartedFor_MilkPackaging})
        EXPECT_FALSE(h().CanOutFromHere(queued)) << int(queued) << " leaves only on a truck";
}

// The cow queues count the cows on their way: 9 + 1 is full.
TEST_F(RulesTest, CowQueuesCountTheCowsOnTheirWay) {
    h().CowInFeeding_Queue.Set(9);
    EXPECT_TRUE(h().CanOutFromHere(Type::CowAtFeeding));
    h().CowCount_WhoStartForFeeding_Queue.Set(1);
    EXPECT_FALSE(h().CanOutFromHere(Type::CowAtFeeding));
    // The milking queue has its own pair of counters, and neither 9 nor 1 would fill it alone.
    h().CowInMilking_Queue.Set(9);
    h().CowCount_WhoStartedForMilkingQueue.Set(1);
    EXPECT_FALSE(h().CanOutFromHere(Type::CowAtMilking));
}

// The product rules: carried + queued ≤ 9 and the queue's truck is not loading.
TEST_F(RulesTest, AProductMayLeaveOnlyWhileItsQueueHasRoomAndNoTruckLoads) {
    // Pointers to members let one loop run the same checks on every product; a row must name the
    // rule, counters and truck flag of the same product.
    struct Rule {
        bool (CharacterHandler::*rule)() const;
        std::int32_t CountData::*carried;
        std::int32_t CountData::*queued;
        StoredFlag CharacterHandler::*filling;
    };
    const Rule rules[] = {
        {&CharacterHandler::ChechIfWeCanMakeMeat, &CountData::meatBoxCount_StartedFor_MeatFactoryQueue,
         &CountData::meatBoxIn_MeatFactoryQueue, &CharacterHandler::isFillingMeatTruck},
        {&CharacterHandler::ChechIfWeCanMakeSkin, &CountData::skinCount_StartedFor_MeatFactoryQueue,
         &CountData::skinIn_MeatFactoryQueue, &CharacterHandler::isFillingSkinTruck},
        {&CharacterHandler::ChechIfWeCanMakeMilkBox, &CountData::milkBox_StartedFor_MilkPackaging_Queue,
         &CountData::milkBoxIn_PackagingQueue, &CharacterHandler::isFillingMilkBoxTruck},
        {&CharacterHandler::ChechIfWeCanMakeLeatherBox,
         &CountData::leatherBox_StartedFor_LeatherFactory_Queue, &CountData::leatherBoxIn_LeatherFactoryQueue,
         &CharacterHandler::isFillingLeatherBoxTruck},
        {&CharacterHandler::ChechIfWeCanMakeCheeseBox, &CountData::cheeseBox_StartedFor_CheeseFactory_Queue,
         &CountData::cheeseBoxIn_Queue, &CharacterHandler::isFillingCheeseBoxTruck},
        {&CharacterHandler::ChechIfWeCanMakeIceCreamBox,
         &CountData::iceCreamBox_StartedFor_IceCreamFactory_Queue, &CountData::iceCreamBoxIn_Queue,
         &CharacterHandler::isFillingIceCreamBoxTruck},
        {&CharacterHandler::ChechIfWeCanMakeMilkShakeBox,
         &CountData::milkShakeBox_StartedFor_MilkShakeFactory_Queue, &CountData::milkShakeBoxIn_Queue,
         &CharacterHandler::isFillingMilkShakeBoxTruck},
        {&CharacterHandler::ChechIfWeCanMakeChocolateBox,
         &CountData::chocolateBox_StartedFor_ChocolateFactory_Queue, &CountData::chocolateBoxIn_Queue,
         &CharacterHandler::isFillingChocolateBoxTruck},
    };
    CharacterHandler& c = h();
    for (const Rule& r : rules) {
        const int index = int(&r - rules);
        // Clears what the previous row left in the counters. The truck flags belong to the
        // handler, not to CountData, so this does not touch them.
        c.countData = {};
        c.countData.*r.queued = 9;
        EXPECT_TRUE((c.*r.rule)()) << index << ": 9 in the queue";
        c.countData.*r.carried = 1;
        EXPECT_FALSE((c.*r.rule)()) << index << ": 9 + 1 carried";
        // With both counters back at 0, only the truck flag can cause the next refusal.
        c.countData = {};
        (c.*r.filling).Set(true);
        EXPECT_FALSE((c.*r.rule)()) << index << ": the truck loads, even with an empty queue";
        (c.*r.filling).Set(false);
        // The flag is off again, which must bring the permission back and also leaves the handler
        // ready for the next row.
        EXPECT_TRUE((c.*r.rule)()) << index;
    }
}

// Feeding capacity 5 with 3 cows inside and 2 calves walking there: no calf may be bred.
TEST_F(RulesTest, StationCapacitiesCountTheCowsOnTheirWay) {
    store().FeedingInfo.cowCapacity = IdleCurrency(5);
    h().CowInFeeding.Set(3);
    // 3 inside + 1 walking = 4 leaves one place of the 5; the second walker below takes it.
    h().CowCount_WhoStartForFeeding.Set(1);
    EXPECT_TRUE(h().ChechIfCowCanGenerateFromBreeding());
    h().CowCount_WhoStartForFeeding.Set(2);
    EXPECT_FALSE(h().ChechIfCowCanGenerateFromBreeding());

    store().MilkingInfo.cowCapacity = IdleCurrency(2);
    h().CowInMilking.Set(1);
    EXPECT_TRUE(h().ChechIfCowCanStartForMilking());
    h().CowCount_WhoStartedForMilking.Set(1);
    EXPECT_FALSE(h().ChechIfCowCanStartForMilking());

    // Nobody is inside the meat factory here, so one walking cow is enough to use up a capacity of
    // 1.
    store().MeatFactoryInfo.cowCapacity = IdleCurrency(1);
    EXPECT_TRUE(h().ChechIfCowCanStartFroMeatFactory());
    h().CowCount_WhoStartedForMeatFactory.Set(1);
    EXPECT_FALSE(h().ChechIfCowCanStartFroMeatFactory());
}

// Capacities compare as their real value truncated toward zero; one beyond the int range saturates.
TEST_F(RulesTest, CapacitiesAreTruncatedAndNeverWrapAround) {
    h().CowInFeeding.Set(2);
    // 2.9 counts as 2, which the two cows already fill; compared as a fraction, 2 < 2.9 would let
    // a third one in.
    store().FeedingInfo.cowCapacity = IdleCurrency(2.9);
    EXPECT_FALSE(h().ChechIfCowCanGenerateFromBreeding());
    store().FeedingInfo.cowCapacity = IdleCurrency(3.0);
    EXPECT_TRUE(h().ChechIfCowCanGenerateFromBreeding());
    // 0.5 alone would truncate to 0 and refuse. The second argument lifts the value beyond the int
    // range, and the saturated capacity must still leave room for more than two cows.
    store().FeedingInfo.cowCapacity = IdleCurrency(0.5, 30);
    EXPECT_TRUE(h().ChechIfCowCanGenerateFromBreeding());
}

// The milk container compares as amounts: room while the milk is below the capacity.
TEST_F(RulesTest, TheMilkContainerHasRoomBelowItsCapacity) {
    store().MilkContainerInfo.cowCapacity = IdleCurrency(20);
    h().countData.milkQuantityAt_MilkContainer = 19;
    EXPECT_TRUE(h().CheckIfMilkContainerIsEmpty());
    h().countData.milkQuantityAt_MilkContainer = 20;
    EXPECT_FALSE(h().CheckIfMilkContainerIsEmpty());
}

}  // namespace
}  // namespace dalvony
