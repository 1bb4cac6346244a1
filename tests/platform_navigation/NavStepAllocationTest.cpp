// Once agents have their buffers, stepping them allocates nothing, new paths included.

#define DALVONY_DEFINE_ALLOCATION_COUNTER
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/navigation/NavAgentSystem.h"
#include "tests/platform_navigation/NavTestWorld.h"

namespace engine {
namespace {

TEST(NavStepAllocationTest, WalkingAndReplanningAllocateNothing) {
    NavMesh mesh;
    ASSERT_TRUE(test::BuildField(mesh));
    NavAgentSystem agents(mesh, 4);
    Random random(9);
    auto somewhere = [&] { return Vec3{random.Range(-18.0f, 18.0f), 0, random.Range(-18.0f, 18.0f)}; };
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(agents.Add(somewhere(), {.speed = 6, .stoppingDistance = 0.5f}));
    auto walk = [&](int steps) {
        int sent = 0;
        for (int s = 0; s < steps; ++s) {
            for (NavAgentId id : ids)
                if (!agents.PathPending(id) && agents.Velocity(id).SqrLength() == 0) {
                    agents.SetDestination(id, somewhere());
                    ++sent;
                }
            agents.Step(1.0f / 60.0f);
        }
        return sent;
    };
    walk(60);  // the request queue reaches its size
    dalvony_test::CountAllocations counter;
    const int sent = walk(600);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(sent, 40);  // agents arrived and were sent on while counting
}

}  // namespace
}  // namespace engine
