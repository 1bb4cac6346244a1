// The upgrade buttons' per-frame states allocate nothing, also while the balance moves them between
// affordable and not and a purchase cools down.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "tests/progression/UpgradeGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

TEST(ButtonStateAllocationTest, TheButtonStatesOfEveryFrameAllocateNothing) {
    TempFolder folder;
    RealGame game(folder.Path());
    ASSERT_TRUE(game.Booted());
    game.Reach(kPastTheOpening);
    auto& upgrades = *dalvony::UpgradeHandler::Instance();
    game.SetMoney(dalvony::IdleCurrency(1, 6));
    upgrades.OnClickFeedingUpgrade();  // feeding cools down; the others are affordable
    upgrades.Update();
    CountAllocations counter;
    for (int frame = 0; frame < 120; ++frame) {
        // Rich and poor in turn: every button changes its look each frame.
        game.Store().gameCurrency = frame % 2 ? dalvony::IdleCurrency(1, 6) : dalvony::IdleCurrency(1);
        upgrades.Update();
    }
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace dalvony_test
