// The milk stand pool, the target lookups of the walking agents and the cow models.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "scene/models/FarmModels.h"
#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// Each test gets a fixture of its own, so stands taken or a mid point advanced in one test do not
// carry over to the next.
class TargetsTest : public ::testing::Test {
protected:
    // Fills the pool of free stands; the tests below count on stands 0 to 3 being free when they
    // begin.
    void SetUp() override { h().InitializaMilkingStandData(); }

    CharacterHandler& h() { return farm.Handler(); }
    // A stand's number is the position of its point among its siblings. The point must not be
    // null, so this cannot be used on the result of an empty pool.
    int StandOf(engine::Transform* point) { return point->gameObject().SiblingIndex(); }

    dalvony_test::FarmScene farm;
};

TEST_F(TargetsTest, EveryStandIsHandedOutOnceUntilItIsGivenBack) {
    EXPECT_EQ(h().unusedMilkingStand, (std::vector<int>{0, 1, 2, 3}));
    // A set leaves the order open: the stands may be handed out in any order, as long as four
    // calls give four different ones.
    std::set<int> taken;
    for (int i = 0; i < 4; ++i) taken.insert(StandOf(h().GetMilkingPoint()));
    EXPECT_EQ(taken, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(h().GetMilkingPoint(), nullptr);
    // If the second call added the stand again, the free list would be {2, 2} and two cows could
    // be sent to the same stand.
    h().OnCompleteMilking(2);
    h().OnCompleteMilking(2);  // given back once only
    EXPECT_EQ(h().unusedMilkingStand, std::vector<int>{2});
    EXPECT_EQ(StandOf(h().GetMilkingPoint()), 2);
    // Stand 2 was taken again on the line before, so the free list is empty, and it has to stay so
    // for a number outside 0 to 3.
    h().OnCompleteMilking(7);  // not a stand: nothing happens
    EXPECT_TRUE(h().unusedMilkingStand.empty());
}

TEST_F(TargetsTest, ARestoredCowTakesItsStand) {
    // The stand moves from the free list to the used one. The repeated call must neither list it
    // twice nor take another stand in its place.
    h().UpdateMilkingStandList(1);
    h().UpdateMilkingStandList(1);
    EXPECT_EQ(h().usedMilkingStand, std::vector<int>{1});
    EXPECT_EQ(h().unusedMilkingStand, (std::vector<int>{0, 2, 3}));
}

TEST_F(TargetsTest, CalvesShareOneCyclicMidPoint) {
    // The calls give children 0, 1, 2, 0, 1, 2, 0: despite its name the choice follows a fixed
    // order, and the position is kept in the controller, not per calf.
    engine::Transform* mid = h().randomMidPoints;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(h().GetRandomMidpoint(), &mid->GetChild(i % 3)) << i;
}

TEST_F(TargetsTest, EachKindGoesToItsNextPlaceAndWandersInItsOwnArea) {
    struct Case {
        Type type;
        engine::Transform* CharacterHandler::*next;   // null: goes nowhere from here
        engine::Transform* CharacterHandler::*local;  // null: does not wander
    };
    // Read down the `next` column, the rows give the cow's way: feeding, its queue, a milking
    // stand, its queue, the meat factory. The last two kinds have neither a next place nor an
    // area.
    const Case cases[] = {
        {Type::Calf, &CharacterHandler::feeding_targetParent, &CharacterHandler::stage1_Local_targetParent},
        {Type::CowAtFeeding, &CharacterHandler::feeding_Queue_targetParent,
         &CharacterHandler::stage1_Local_targetParent},
        {Type::CowAtFeeding_InQueue, &CharacterHandler::milkingPoints,
         &CharacterHandler::feeding_Queue_targetParent},
        {Type::CowAtMilking, &CharacterHandler::milking_Queue_targetParent,
         &CharacterHandler::stage2_Local_targetParent},
        {Type::CowAtMilking_InQueue, &CharacterHandler::meatFactory_targetParent,
         &CharacterHandler::milking_Queue_targetParent},
        {Type::CowAtMeatFactory, nullptr, nullptr},
        {Type::MilkAtPackaging, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // This call changes the pool when the cow is about to be milked, so it is made once per
        // case and its result kept. A second call for that row would take another stand and break
        // the count after the loop.
        engine::Transform* next = h().GetTargetTransform(c.type);
        engine::Transform* local = h().GetLocalTargetTransform(c.type);
        // Only the parent is compared: which child of the area is picked is left open.
        if (c.next)
            EXPECT_TRUE(next && next->Parent() == h().*c.next) << int(c.type);
        else
            EXPECT_EQ(next, nullptr) << int(c.type);
        if (c.local)
            EXPECT_TRUE(local && local->Parent() == h().*c.local) << int(c.type);
        else
            EXPECT_EQ(local, nullptr) << int(c.type);
    }
    EXPECT_EQ(h().usedMilkingStand.size(), 1u) << "the way to milking takes a stand";
}

TEST_F(TargetsTest, CowModelsComeFromTheChosenSetByKindAndColour) {
    RegisterFarmModels(farm.Engine().Resources());
    struct Case {
        bool lowPoly;
        Type type;
        CharacterColor color;
        std::string model;
    };
    // A calf's model has no colour in its name, yet an unknown colour such as 7 still gives an
    // empty name. So does a kind that is not a cow, like the meat box.
    const Case cases[] = {
        {true, Type::Calf, CharacterColor::Black, "LowPoly/Calf"},
        {true, Type::CowAtMilking, CharacterColor::Brown, "LowPoly/Cow_Brown"},
        {true, Type::CowAtMeatFactory, CharacterColor::Black, "LowPoly/Cow"},
        {true, Type::CowAtFeeding_InQueue, CharacterColor::Black, "LowPoly/Cow"},
        {true, Type::CowAtMilking_InQueue, CharacterColor::Brown, "LowPoly/Cow_Brown"},
        {true, Type::MeatBoxAtMeatFactory_InQueue, CharacterColor::Black, ""},
        {true, Type::Calf, CharacterColor(7), ""},
        {false, Type::Calf, CharacterColor::Brown, "Detailed/Calf"},
        {false, Type::CowAtFeeding, CharacterColor::Black, "Detailed/Cow"},
    };
    for (const Case& c : cases) {
        // The model set is looked up at each call, so switching the field between cases is enough.
        h().useLowPoly = c.lowPoly;
        EXPECT_EQ(h().GetCowModel(c.type, c.color), c.model) << int(c.type) << " " << int(c.color);
    }
}

TEST_F(TargetsTest, AmbientChildrenBelongToFeedingAndMilking) {
    // Only the addresses are compared, so plain objects outside the scene will do as templates.
    const engine::GameObject school("School"), kindergarten("Kindergarten");
    h().milkingAmbientChildTemplate = &school;
    h().feedingAmbientChildTemplate = &kindergarten;
    EXPECT_EQ(h().GetAmbientCharacterTemplate(Type::CowAtMilking), &school);
    EXPECT_EQ(h().GetAmbientCharacterTemplate(Type::CowAtFeeding), &kindergarten);
    EXPECT_EQ(h().GetAmbientCharacterTemplate(Type::Calf), nullptr);
}

}  // namespace
}  // namespace dalvony
