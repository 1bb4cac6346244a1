// A calf's way through the farm in the real scene, headless with a fixed seed.

#include <gtest/gtest.h>

#include "tests/cows/FarmLedger.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using T = dalvony::CharacterType;

TEST(CowJourney, CalfWalksToItsMidpointThenToFeedingAndPaysOnce) {
    TempFolder folder;
    CowFarm farm(folder.Path());
    ASSERT_TRUE(farm.Booted());
    farm.Handler().CreateBlackCow();
    ASSERT_EQ(farm.Cows().size(), 1u);
    dalvony::Character_Navmesh& calf = *farm.Cows()[0];
    EXPECT_EQ(farm.Handler().CowCount_WhoStartForFeeding.Get(), 1);
    EXPECT_TRUE(farm.RunUntil([&] { return calf.characterInfo->isGoneThroughRandomPoint; }, 60));
    const int before = farm.Money();
    EXPECT_TRUE(farm.RunUntil([&] { return calf.thisCharacterType == T::CowAtFeeding; }, 60));
    EXPECT_EQ(farm.Money() - before, 10);  // the feeding entry earning
    EXPECT_EQ(farm.Handler().CowInFeeding.Get(), 1);
    farm.RunSeconds(30);
    EXPECT_EQ(farm.Money() - before, 10);
    EXPECT_EQ(Ledger(farm), "");
}

}  // namespace
}  // namespace dalvony_test
