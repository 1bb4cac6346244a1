// Once routines, timers and tweens are running, a frame step allocates nothing.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/support/BusyScene.h"

namespace engine::testing {
namespace {

TEST(FrameStepAllocationTest, SteadyStateStepAllocatesNothing) {
    Engine engine;
    BuildBusyScene(engine.CurrentScene(), {.objects = 500, .routines = 100, .tweens = 100, .timers = 50});
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);  // let every vector reach its size
    dalvony_test::CountAllocations counter;
    for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(counter.Count(), 0);
}

TEST(FrameStepAllocationTest, CounterSeesAllocations) {
    Engine engine;
    dalvony_test::CountAllocations counter;
    engine.CurrentScene().CreateObject("x");
    EXPECT_GT(counter.Count(), 0) << "the counter must notice allocations, or the test above proves nothing";
}

}  // namespace
}  // namespace engine::testing
