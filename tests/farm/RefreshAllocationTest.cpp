// The per-frame refresh of a full farm allocates nothing while no label text changes, even as the
// items' stays count down under the bars.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "tests/farm/FullFarm.h"

namespace dalvony {
namespace {

TEST(RefreshAllocationTest, ARunningFarmRefreshesWithoutAllocating) {
    dalvony_test::FarmScene farm;
    dalvony_test::FillFarm(farm, 50);
    CharacterHandler& h = farm.Handler();
    h.Update();  // every label takes its text once
    dalvony_test::CountAllocations counter;
    for (int frame = 0; frame < 600; ++frame) {
        dalvony_test::CountDown(h, 1.0f / 60.0f);
        h.Update();
    }
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace dalvony
