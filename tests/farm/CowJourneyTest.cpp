// A calf's way through the farm in the real scene, headless with a fixed seed.

#include <gtest/gtest.h>

#include "logistics/CowBoyCharacter.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/farm/FarmLedger.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using T = dalvony::CharacterType;
constexpr float kFrame = 1.0f / 60;

class CowJourney : public ::testing::Test {
protected:
    TempFolder folder;
};

// The texts of the "+amount" pop-ups rising over the farm.
std::vector<std::string> PopUps(CowFarm& farm) {
    std::vector<std::string> texts;
    engine::GameObject* characters = farm.Farm().characterParent;
    for (int i = 0; i < characters->ChildCount(); ++i)
        if (characters->Child(i).Name() == "EntryEarning")
            texts.push_back(characters->Child(i).GetComponentInChildren<engine::Text>()->text);
    return texts;
}

TEST_F(CowJourney, CalfWalksToItsMidpointThenToFeedingAndPaysTheEntryOnce) {
    CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm});
    ASSERT_TRUE(farm.Booted());
    dalvony::Character_Navmesh* calf = farm.BreedCalf();
    ASSERT_NE(calf, nullptr);
    EXPECT_TRUE(calf->characterInfo->isOnPath);
    EXPECT_EQ(farm.Farm().CowCount_WhoStartForFeeding.Get(), 1);
    EXPECT_EQ(farm.Farm().walkingCharacterData.walkingCharacterList.size(), 1u);

    const float bred = farm.Now();
    ASSERT_TRUE(farm.RunUntil([&] { return calf->characterInfo->isGoneThroughRandomPoint; }, 60));
    EXPECT_GE(farm.Now() - bred,
              dalvony::Character_Navmesh::kArrivalDelay);  // an arrival needs 2 s of walking

    const int before = farm.Money();
    ASSERT_TRUE(farm.RunUntilKind(*calf, T::CowAtFeeding, 60));
    EXPECT_EQ(calf->characterInfo->characterType, T::CowAtFeeding);  // the record moves with the booking
    EXPECT_EQ(farm.Money() - before, 10);                            // the feeding entry earning
    EXPECT_EQ(farm.Farm().CowInFeeding.Get(), 1);
    EXPECT_EQ(farm.Farm().CowCount_WhoStartForFeeding.Get(), 0);
    EXPECT_EQ(farm.Farm().listOfCow_Feeding.size(), 1u);
    farm.RunSeconds(30);
    EXPECT_EQ(farm.Money() - before, 10);
    EXPECT_EQ(Ledger(farm), "");
}

// Feeding keeps cows 60 s until the sixteenth calf has been bred (counted when it is bred), then the
// station's own time (25 s in the scene's base values).
TEST_F(CowJourney, FeedingStayFollowsTheCalvesBred) {
    const struct {
        int bredBefore;
        float stay;
    } cases[] = {{0, 60}, {14, 60}, {15, 25}, {40, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE("calves bred before: " + std::to_string(c.bredBefore));
        TempFolder caseFolder;
        CowFarm farm(caseFolder.Path(), {.wiring = Wiring::TheFarm});
        farm.Farm().CowCreatedFromBreeding.Set(c.bredBefore);
        dalvony::Character_Navmesh* calf = farm.BreedCalf();
        ASSERT_TRUE(farm.RunUntilKind(*calf, T::CowAtFeeding, 60));
        const float arrived = farm.Now();
        EXPECT_NEAR(calf->characterInfo->remainTimeToStay, c.stay, kFrame);
        ASSERT_TRUE(farm.RunUntil([&] { return calf->characterInfo->isOnPath; }, c.stay + 5));
        EXPECT_NEAR(farm.Now() - arrived, c.stay, 2 * kFrame);
    }
}

TEST_F(CowJourney, LeavesFeedingForTheWaitAreaOnlyWhileItHasRoom) {
    CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm, .feedingTime = 5});
    farm.Farm().CowCreatedFromBreeding.Set(20);
    dalvony::Character_Navmesh* calf = farm.BreedCalf();
    ASSERT_TRUE(farm.RunUntilKind(*calf, T::CowAtFeeding, 60));
    farm.Farm().CowInFeeding_Queue.Set(10);  // the wait area is full
    farm.RunSeconds(10);
    EXPECT_FALSE(calf->characterInfo->isOnPath);
    EXPECT_EQ(farm.Farm().CowInFeeding.Get(), 1);
    farm.Farm().CowInFeeding_Queue.Set(9);
    farm.Step(2);
    EXPECT_TRUE(calf->characterInfo->isOnPath);
    EXPECT_EQ(farm.Farm().CowCount_WhoStartForFeeding_Queue.Get(), 1);
    ASSERT_TRUE(farm.RunUntilKind(*calf, T::CowAtFeeding_InQueue, 60));
    EXPECT_EQ(&calf->gameObject().Parent()->transform(),
              &farm.Farm().feedingQueue_characterParent->transform());
}

// Five cows wait; milking has room for four (capacity 4) and is locked at first.
TEST_F(CowJourney, TheWaitAreaManagerSendsOnlyWhatMilkingTakes) {
    CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm, .feedingTime = 2});
    farm.Farm().CowCreatedFromBreeding.Set(20);
    for (int i = 0; i < 5; ++i) farm.BreedCalf();
    ASSERT_TRUE(farm.RunUntil([&] { return farm.Farm().CowInFeeding_Queue.Get() == 5; }, 120));

    farm.Farm().SendAllCowToMilking();  // milking is still locked
    EXPECT_EQ(farm.Farm().CowInFeeding_Queue.Get(), 5);
    EXPECT_EQ(farm.Farm().CowCount_WhoStartedForMilking.Get(), 0);

    farm.Farm().IsMilkingUnlock.Set(1);
    farm.Farm().SendAllCowToMilking();
    EXPECT_EQ(farm.Farm().CowInFeeding_Queue.Get(), 1);
    EXPECT_EQ(farm.Farm().CowCount_WhoStartedForMilking.Get(), 4);
    EXPECT_EQ(farm.Farm().usedMilkingStand.size(), 4u);
    EXPECT_EQ(Ledger(farm), "");
}

// A cow at its stand whose next place is full keeps the stand and gives its milk once; its milker
// walks to the stand's milker point and goes home when the bar is full.
TEST_F(CowJourney, CowAtAStandWithAFullWaitAreaKeepsItAndGivesMilkOnce) {
    CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm, .feedingTime = 2, .milkingTime = 20});
    farm.OpenTheFarm();
    farm.Farm().CowCreatedFromBreeding.Set(20);
    dalvony::Character_Navmesh* cow = farm.BreedCalf();
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtFeeding_InQueue, 120));
    farm.Farm().CowInMilking_Queue.Set(10);
    const int moneyBefore = farm.Money();
    farm.Farm().SendAllCowToMilking();
    const int stand = cow->characterInfo->milkStandIndex;
    ASSERT_TRUE(cow->characterInfo->isGoingToMilkStand);
    const float left = farm.Now();
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtMilking, 60));
    EXPECT_GE(farm.Now() - left, dalvony::Character_Navmesh::kLeaveWaitAreaArrivalDelay);
    EXPECT_EQ(farm.Money() - moneyBefore, 20);
    EXPECT_LT(
        engine::Distance(cow->transform().Position(), farm.Farm().milkingPoints->GetChild(stand).Position()),
        0.01f);

    // The milker comes from home to this stand's milker point.
    auto milkers = farm.Scene().FindObjectsOfType<dalvony::CowBoyCharacter>();
    ASSERT_EQ(milkers.size(), 1u);
    EXPECT_EQ(milkers[0]->target, &farm.Farm().milkmenPoints->GetChild(stand));
    ASSERT_TRUE(farm.RunUntil([&] { return cow->fillImage->gameObject().Parent()->ActiveSelf(); }, 20));
    const float t = 20, r = cow->characterInfo->remainTimeToStay;
    EXPECT_NEAR(cow->fillImage->fillAmount, (t - r) / t, 0.01f);
    EXPECT_EQ(farm.Farm().countData.milkQuantityAt_MilkContainer, 0);

    farm.RunSeconds(30);
    EXPECT_EQ(farm.Farm().countData.milkQuantityAt_MilkContainer, 1);
    EXPECT_EQ(cow->thisCharacterType, T::CowAtMilking);
    EXPECT_FALSE(cow->characterInfo->isOnPath);
    EXPECT_EQ(farm.Farm().usedMilkingStand, std::vector<int>{stand});
    EXPECT_TRUE(farm.RunUntil(
        [&] { return farm.Scene().FindObjectsOfType<dalvony::CowBoyCharacter>().empty(); }, 30));

    farm.Farm().CowInMilking_Queue.Set(0);
    farm.Step(2);
    EXPECT_TRUE(cow->characterInfo->isOnPath);
    EXPECT_TRUE(farm.Farm().usedMilkingStand.empty());
    EXPECT_EQ(cow->characterInfo->milkStandIndex, dalvony::Character_Navmesh::kNoMilkStand);
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtMilking_InQueue, 60));
    EXPECT_EQ(farm.Farm().countData.milkQuantityAt_MilkContainer, 1);
}

// With every stand taken the cow waits inside the milking building and walks to the first stand that
// frees; it pays milking once, stands the whole milking time and gives one unit of milk.
TEST_F(CowJourney, CowThatWaitedInTheMilkingBuildingIsMilkedOnceAtItsStand) {
    CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm, .feedingTime = 2, .milkingTime = 8});
    farm.OpenTheFarm();
    farm.Farm().CowCreatedFromBreeding.Set(20);
    dalvony::Character_Navmesh* cow = farm.BreedCalf();
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtFeeding_InQueue, 120));
    std::vector<int> taken;
    while (engine::Transform* stand = farm.Farm().GetMilkingPoint())
        taken.push_back(stand->gameObject().SiblingIndex());
    const int moneyBefore = farm.Money();
    farm.Farm().SendAllCowToMilking();
    EXPECT_TRUE(cow->characterInfo->isGoingIntoMilkingHome);
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtMilking, 60));
    EXPECT_EQ(farm.Money() - moneyBefore, 20);
    farm.RunSeconds(5);
    EXPECT_FALSE(cow->characterInfo->isOnPath);
    EXPECT_FALSE(cow->agent->Enabled());  // hidden inside

    farm.Farm().OnCompleteMilking(taken.back());
    ASSERT_TRUE(farm.RunUntil([&] { return cow->characterInfo->isGoingToMilkStand; }, 2));
    EXPECT_EQ(cow->characterInfo->milkStandIndex, taken.back());
    ASSERT_TRUE(farm.RunUntil([&] { return !cow->characterInfo->isOnPath; }, 60));
    const float atStand = farm.Now();
    EXPECT_FALSE(cow->characterInfo->isGoingIntoMilkingHome);
    EXPECT_NEAR(cow->characterInfo->remainTimeToStay, 8, 1.5f * kFrame);
    EXPECT_EQ(farm.Farm().CowInMilking.Get(), 1);
    EXPECT_EQ(farm.Scene().FindObjectsOfType<dalvony::CowBoyCharacter>().size(), 1u);

    ASSERT_TRUE(farm.RunUntil([&] { return cow->characterInfo->isOnPath; }, 20));
    EXPECT_NEAR(farm.Now() - atStand, 8, 2 * kFrame);
    EXPECT_EQ(farm.Money() - moneyBefore, 20);
    EXPECT_EQ(farm.Farm().countData.milkQuantityAt_MilkContainer, 1);
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtMilking_InQueue, 60));
    EXPECT_EQ(farm.Farm().CowInMilking.Get(), 0);
    EXPECT_EQ(farm.Farm().CowInMilking_Queue.Get(), 1);
}

TEST_F(CowJourney, EnteringTheMeatFactoryPaysRemovesTheCowAndMakesOneMeatAndOneSkin) {
    CowFarm farm(folder.Path(),
                 {.wiring = Wiring::TheFarm, .feedingTime = 2, .milkingTime = 2, .meatTime = 7});
    farm.OpenTheFarm();
    farm.Farm().CowCreatedFromBreeding.Set(20);
    dalvony::Character_Navmesh* cow = farm.BreedCalf();
    const dalvony::CharacterPathData* record = cow->characterInfo.get();
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtFeeding_InQueue, 120));
    farm.Farm().SendAllCowToMilking();
    ASSERT_TRUE(farm.RunUntilKind(*cow, T::CowAtMilking_InQueue, 120));
    const int moneyBefore = farm.Money();
    farm.Farm().SendAllCowToMeatFactory();
    ASSERT_TRUE(farm.RunUntil([&] { return farm.Cows().empty(); }, 120));

    EXPECT_EQ(farm.Money() - moneyBefore, 50);
    EXPECT_EQ(PopUps(farm), std::vector<std::string>{"+50"});  // it outlives the cow
    EXPECT_EQ(farm.Farm().CowInMeatFactory.Get(), 1);
    EXPECT_EQ(farm.Farm().countData.skinCountIn_MeatFactory, 1);
    auto meat = farm.ItemsOfKind(T::CowAtMeatFactory);
    auto skin = farm.ItemsOfKind(T::SkinAtMeatFactory);
    ASSERT_EQ(meat.size(), 1u);
    ASSERT_EQ(skin.size(), 1u);
    EXPECT_EQ(farm.Items().size(), 2u);
    EXPECT_EQ(meat[0]->characterInfo.get(), record);  // the meat keeps the cow's record
    EXPECT_NEAR(meat[0]->characterInfo->remainTimeToStay, 7, 1.5f * kFrame);
    EXPECT_NEAR(skin[0]->characterInfo->remainTimeToStay, 7, 1.5f * kFrame);
    EXPECT_EQ(farm.Farm().listOfCow_MeatFactory.size(), 1u);
    EXPECT_EQ(farm.Farm().listOfSkin_MeatFactory.size(), 1u);
    EXPECT_EQ(Ledger(farm), "");
}

// Fifty calves bred at once crowd each other on the way: one pushed sideways off its line can find a
// fence between it and its next turn, and must find a new way instead of walking into the fence.
TEST_F(CowJourney, AHerdBredAtOnceAllReachesFeeding) {
    CowFarm farm(folder.Path(), {.wiring = Wiring::TheFarm, .feedingTime = 1'000});
    ASSERT_TRUE(farm.Booted());
    farm.OpenTheFarm();
    farm.Farm().CowCreatedFromBreeding.Set(20);
    farm.Store().FeedingInfo.cowCapacity = dalvony::IdleCurrency(50.0);
    for (int i = 0; i < 50; ++i) ASSERT_NE(farm.BreedCalf(), nullptr);
    EXPECT_TRUE(farm.RunUntil([&] { return farm.CowsOfKind(T::CowAtFeeding).size() == 50; }, 120))
        << farm.CowsOfKind(T::CowAtFeeding).size() << " of 50 in feeding";
}

}  // namespace
}  // namespace dalvony_test
