#include "platform/navigation/NavAgentSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform_navigation/NavTestWorld.h"

namespace engine {
namespace {

using namespace engine::test;

constexpr float kDt = 1.0f / 60.0f;

class NavAgentSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BuildField(mesh)); }

    // Steps until the agent stops moving (or a minute of game time passes); returns the steps taken.
    int WalkUntilStopped(NavAgentId id) {
        int steps = 0;
        do {
            agents.Step(kDt);
            ++steps;
        } while ((agents.PathPending(id) || agents.Velocity(id).SqrLength() > 0) && steps < 3600);
        return steps;
    }

    NavMesh mesh;
    NavAgentSystem agents{mesh};
};

TEST_F(NavAgentSystemTest, WalksRoundTheWallUntilWithinItsStoppingDistance) {
    const NavAgentId cow = agents.Add(kSouthOfWall, {.speed = 4, .stoppingDistance = 1});
    ASSERT_TRUE(agents.SetDestination(cow, kNorthOfWall));
    agents.Step(kDt);
    const float planned = agents.RemainingDistance(cow);
    EXPECT_GT(planned, 44.0f);

    float previous = planned;
    for (int i = 0; i < 3600 && agents.Velocity(cow).SqrLength() > 0; ++i) {
        // 0.5 m voxels cut the widened corners diagonally, to under half the agent radius.
        EXPECT_GE(DistanceToWall(agents.Position(cow)), 0.2f);
        agents.Step(kDt);
        EXPECT_LE(agents.RemainingDistance(cow), previous);
        previous = agents.RemainingDistance(cow);
    }
    EXPECT_LT(agents.RemainingDistance(cow), 1.0f);
    // It stops on the first step inside the stopping distance: at most one step's walk past it.
    EXPECT_GT(agents.RemainingDistance(cow), 1.0f - 4 * kDt - 1e-4f);
    EXPECT_NEAR(Distance(agents.Position(cow), kNorthOfWall), agents.RemainingDistance(cow), 0.2f);
    const Vec3 stoppedAt = agents.Position(cow);
    agents.Step(kDt);
    EXPECT_EQ(agents.Position(cow), stoppedAt);
}

TEST_F(NavAgentSystemTest, RemainingDistanceFallsByExactlyTheDistanceWalked) {
    const NavAgentId truck = agents.Add(kSouthOfWall, {.speed = 6});
    agents.SetDestination(truck, kNorthOfWall);
    agents.Step(kDt);
    float previous = agents.RemainingDistance(truck);
    for (int i = 0; i < 200; ++i) {
        agents.Step(kDt);
        EXPECT_NEAR(previous - agents.RemainingDistance(truck), 6 * kDt, 1e-3f) << "step " << i;
        previous = agents.RemainingDistance(truck);
    }
}

TEST_F(NavAgentSystemTest, ArrivalReadsBelowEverySmallStoppingDistance) {
    // The game tests "remaining < stopping distance" for trucks and hands, and "<=" for cows with 0.
    for (const float stopping : {0.0f, 0.005f, 0.5f}) {
        SCOPED_TRACE(stopping);
        const NavAgentId id = agents.Add({5, 0, 5}, {.speed = 3, .stoppingDistance = stopping});
        agents.SetDestination(id, {9, 0, 8});
        WalkUntilStopped(id);
        if (stopping == 0) {
            EXPECT_EQ(agents.RemainingDistance(id), 0.0f);
            EXPECT_NEAR(Distance(agents.Position(id), {9, 0, 8}), 0, 0.15f);
        } else {
            EXPECT_LT(agents.RemainingDistance(id), stopping);
        }
        agents.Remove(id);
    }
}

TEST_F(NavAgentSystemTest, FreshAgentReadsZeroAndIsPendingOnlyUntilItsRequestIsServed) {
    const NavAgentId cow = agents.Add(kSouthOfWall);
    EXPECT_EQ(agents.RemainingDistance(cow), 0.0f);
    EXPECT_FALSE(agents.PathPending(cow));
    agents.Step(kDt);
    EXPECT_EQ(agents.Position(cow).x, kSouthOfWall.x);

    agents.SetDestination(cow, kNorthOfWall);
    EXPECT_TRUE(agents.PathPending(cow));
    EXPECT_EQ(agents.RemainingDistance(cow), 0.0f);  // nothing known yet: the game's 2 s arming covers it
    agents.Step(kDt);
    EXPECT_FALSE(agents.PathPending(cow));
    EXPECT_GT(agents.RemainingDistance(cow), 40.0f);
}

TEST_F(NavAgentSystemTest, RequestsBeyondTheBudgetWaitForLaterSteps) {
    NavAgentSystem budgeted(mesh, 2);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(budgeted.Add({-10.0f + float(i), 0, -6}));
        budgeted.SetDestination(ids.back(), {-10.0f + float(i), 0, 6});
    }
    // Asking again while queued keeps the place in the queue and takes the newest destination.
    budgeted.SetDestination(ids[0], {-10, 0, 8});
    const std::vector<int> pendingAfterStep = {3, 1, 0};
    for (int expected : pendingAfterStep) {
        budgeted.Step(kDt);
        int pending = 0;
        for (NavAgentId id : ids) pending += budgeted.PathPending(id) ? 1 : 0;
        EXPECT_EQ(pending, expected);
    }
    EXPECT_FALSE(budgeted.PathPending(ids[0]));
    EXPECT_EQ(budgeted.Destination(ids[0]).z, 8);
    // First come, first served.
    EXPECT_GT(budgeted.Velocity(ids[0]).SqrLength(), 0);
}

TEST_F(NavAgentSystemTest, DisabledAgentKeepsItsPlaceAndGoesOnWhenEnabled) {
    const NavAgentId cow = agents.Add(kSouthOfWall, {.speed = 3});
    agents.SetDestination(cow, {-10, 0, -12});
    agents.Step(kDt);
    agents.Params(cow)->enabled = false;
    const Vec3 held = agents.Position(cow);
    const float remaining = agents.RemainingDistance(cow);
    for (int i = 0; i < 30; ++i) agents.Step(kDt);
    EXPECT_EQ(agents.Position(cow), held);
    EXPECT_EQ(agents.RemainingDistance(cow), remaining);
    EXPECT_EQ(agents.Velocity(cow), Vec3{});

    agents.Params(cow)->enabled = true;
    agents.Step(kDt);
    EXPECT_NEAR(agents.RemainingDistance(cow), remaining - 3 * kDt, 1e-3f);
}

TEST_F(NavAgentSystemTest, WarpKeepsAWalkingAgentGoingAndAStandingOneStanding) {
    const NavAgentId walker = agents.Add(kSouthOfWall, {.speed = 3});
    agents.SetDestination(walker, {-10, 0, -12});
    agents.Step(kDt);
    agents.Warp(walker, {5, 0, -12});
    EXPECT_EQ(agents.Position(walker).x, 5);
    EXPECT_TRUE(agents.PathPending(walker));
    agents.Step(kDt);
    EXPECT_NEAR(agents.RemainingDistance(walker), 15 - 3 * kDt, 0.05f);

    const NavAgentId stander = agents.Add({3, 0, 3});
    agents.SetDestination(stander, {3.5f, 0, 3});
    WalkUntilStopped(stander);
    agents.Warp(stander, {8, 0, 8});
    agents.Step(kDt);
    EXPECT_EQ(agents.RemainingDistance(stander), 0.0f);
    EXPECT_EQ(agents.Position(stander).x, 8);
}

TEST_F(NavAgentSystemTest, PlacementSnapsOntoTheMeshNearby) {
    const NavAgentId id = agents.Add({3, 2, 3});
    EXPECT_NEAR(agents.Position(id).y, 0, 0.15f);
    // Far from any ground the agent stays where it was put, and a path still starts from the mesh.
    const NavAgentId lost = agents.Add({100, 0, 100});
    EXPECT_EQ(agents.Position(lost).x, 100);
    agents.SetDestination(lost, {0, 0, 10});
    agents.Step(kDt);
    EXPECT_LT(agents.Position(lost).x, 20);
}

TEST_F(NavAgentSystemTest, StaleIdsAndBadInputChangeNothing) {
    const NavAgentId gone = agents.Add(kSouthOfWall);
    agents.SetDestination(gone, kNorthOfWall);
    agents.Remove(gone);
    const NavAgentId reused = agents.Add({1, 0, 1});  // takes the freed slot
    EXPECT_EQ(reused.index, gone.index);
    EXPECT_FALSE(agents.Contains(gone));
    EXPECT_EQ(agents.Params(gone), nullptr);
    EXPECT_FALSE(agents.SetDestination(gone, kNorthOfWall));
    agents.Step(kDt);
    EXPECT_FALSE(agents.PathPending(reused));
    EXPECT_EQ(agents.RemainingDistance(reused), 0.0f);
    EXPECT_EQ(agents.Count(), 1);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    EXPECT_FALSE(agents.SetDestination(reused, {nan, 0, 0}));
    agents.Warp(reused, {0, nan, 0});
    EXPECT_TRUE(Log::Captured("not a finite point"));
    Log::StopCapture();
    EXPECT_EQ(agents.Position(reused).x, 1);
    agents.Step(std::numeric_limits<float>::infinity());
    EXPECT_EQ(agents.Position(reused).x, 1);
}

TEST_F(NavAgentSystemTest, ResetPathStopsTheAgentAndDropsItsRequest) {
    const NavAgentId cow = agents.Add(kSouthOfWall);
    agents.SetDestination(cow, kNorthOfWall);
    agents.Step(kDt);
    agents.ResetPath(cow);
    agents.SetDestination(cow, {-10, 0, -12});
    agents.ResetPath(cow);
    agents.Step(kDt);
    EXPECT_FALSE(agents.PathPending(cow));
    EXPECT_FALSE(agents.HasPath(cow));
    EXPECT_EQ(agents.RemainingDistance(cow), 0.0f);
    EXPECT_EQ(agents.Velocity(cow), Vec3{});
}

TEST_F(NavAgentSystemTest, NoPathWithoutAMeshIsLoggedAndReadsAsStanding) {
    NavMesh empty;
    NavAgentSystem lost(empty);
    const NavAgentId id = lost.Add({1, 0, 1});
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    lost.SetDestination(id, {5, 0, 5});
    lost.Step(kDt);
    EXPECT_TRUE(Log::Captured("no path"));
    Log::StopCapture();
    EXPECT_FALSE(lost.PathPending(id));
    EXPECT_EQ(lost.RemainingDistance(id), 0.0f);
    EXPECT_EQ(lost.Position(id).x, 1);
}

TEST_F(NavAgentSystemTest, WalkersHeadOnSidestepEachOtherAndBothArrive) {
    const NavAgentId east = agents.Add({-8, 0, 10}, {.speed = 3, .radius = 0.5f});
    const NavAgentId west = agents.Add({8, 0, 10}, {.speed = 3, .radius = 0.5f});
    agents.SetDestination(east, {8, 0, 10});
    agents.SetDestination(west, {-8, 0, 10});
    float closest = 100;
    for (int i = 0; i < 600; ++i) {
        agents.Step(kDt);
        closest = std::min(closest, Distance(agents.Position(east), agents.Position(west)));
    }
    EXPECT_GT(closest, 0.3f);  // they slip past instead of walking through each other
    EXPECT_EQ(agents.RemainingDistance(east), 0.0f);
    EXPECT_EQ(agents.RemainingDistance(west), 0.0f);
}

TEST_F(NavAgentSystemTest, AStandingAgentGivesWayToOneThatMustReachItsPlace) {
    // Two trucks for one stop: the second drives into the first, which must not hold it off.
    const NavAgentId first = agents.Add({0, 0, 10}, {.speed = 3, .stoppingDistance = 0.005f, .radius = 1});
    const NavAgentId second = agents.Add({-6, 0, 10}, {.speed = 3, .stoppingDistance = 0.005f, .radius = 1});
    agents.SetDestination(first, {4, 0, 10});
    agents.SetDestination(second, {4, 0, 10});
    WalkUntilStopped(first);
    WalkUntilStopped(second);
    EXPECT_LT(agents.RemainingDistance(second), 0.005f);
    EXPECT_LT(agents.RemainingDistance(first), 0.005f) << "pushed aside, it still stands arrived";
    for (int step = 0; step < 120; ++step) agents.Step(kDt);
    EXPECT_GT(Distance(agents.Position(first), agents.Position(second)), 1.5f) << "it made room";
}

TEST_F(NavAgentSystemTest, AWalkerGoesRoundAStandingGroupNotThroughIt) {
    std::vector<NavAgentId> group;
    for (int i = 0; i < 15; ++i)
        group.push_back(agents.Add({float(i % 5) * 1.2f - 2.4f, 0, 10 + float(i / 5) * 1.2f - 1.2f}));
    const NavAgentId walker = agents.Add({-10, 0, 10}, {.speed = 3.5f});
    agents.SetDestination(walker, {10, 0, 10});
    float closest = 100;
    for (int step = 0; step < 600; ++step) {
        agents.Step(kDt);
        for (NavAgentId id : group)
            closest = std::min(closest, Distance(agents.Position(id), agents.Position(walker)));
    }
    EXPECT_GT(closest, 0.8f) << "the radii add up to 1";
    EXPECT_EQ(agents.RemainingDistance(walker), 0.0f);
}

TEST_F(NavAgentSystemTest, ThirtyAgentsSentToOnePointAllArriveAndSpreadOut) {
    std::vector<NavAgentId> crowd;
    for (int i = 0; i < 30; ++i) {
        const float angle = float(i) * 0.2094f;
        crowd.push_back(agents.Add({12 * std::cos(angle), 0, 10 + 12 * std::sin(angle)}, {.speed = 3}));
        agents.SetDestination(crowd.back(), {0, 0, 10});
    }
    for (int step = 0; step < 1200; ++step) agents.Step(kDt);
    float closest = 100;
    for (std::size_t a = 0; a < crowd.size(); ++a) {
        EXPECT_FALSE(agents.HasPath(crowd[a]) && agents.RemainingDistance(crowd[a]) > 0) << "agent " << a;
        for (std::size_t b = a + 1; b < crowd.size(); ++b)
            closest = std::min(closest, Distance(agents.Position(crowd[a]), agents.Position(crowd[b])));
    }
    EXPECT_GT(closest, 0.5f) << "no two stacked on each other";
}

// The closest two walking agents come (standing ones, and pairs with one standing, are not counted).
float ClosestWalkingPair(const NavAgentSystem& agents, const std::vector<NavAgentId>& ids) {
    float closest = 100;
    for (std::size_t a = 0; a < ids.size(); ++a) {
        if (agents.Velocity(ids[a]).SqrLength() < 0.01f) continue;
        for (std::size_t b = a + 1; b < ids.size(); ++b)
            if (agents.Velocity(ids[b]).SqrLength() >= 0.01f)
                closest = std::min(closest, Distance(agents.Position(ids[a]), agents.Position(ids[b])));
    }
    return closest;
}

// Steps the crowd: no two walking agents come closer than 0.9 x their radii (1 m), and all arrive.
void ExpectWalkersKeepApartAndArrive(NavAgentSystem& crowd, const std::vector<NavAgentId>& ids, int steps) {
    float closest = 100;
    for (int step = 0; step < steps; ++step) {
        crowd.Step(kDt);
        closest = std::min(closest, ClosestWalkingPair(crowd, ids));
    }
    EXPECT_GE(closest, 0.9f) << "no walker through another";
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(crowd.RemainingDistance(ids[i]), 0.0f) << "walker " << i;
}

TEST(NavAgentCrowdTest, StreamsCrossingAndMeetingHeadOnKeepApartAndAllArrive) {
    // Two streams of ten walkers, a metre and a half apart, on open ground; the radii of two add up to
    // 1 m. One stream walks east along z = 0; the other crosses it northwards, or comes head on.
    NavMesh open;
    ASSERT_TRUE(open.Build(FieldGround(), {}));
    // Each walker has a place of its own at the far end, so that they meet only on the way.
    struct Case {
        const char* name;
        Vec3 first, gap, destination, destinationGap;  // of the second stream
    };
    for (const Case& c : {Case{"crossing", {0, 0, -5}, {0, 0, -1.5f}, {-9, 0, 18}, {2, 0, 0}},
                          Case{"head on", {5, 0, 0.3f}, {1.5f, 0, 0}, {-18, 0, -9}, {0, 0, 2}}}) {
        SCOPED_TRACE(c.name);
        NavAgentSystem crowd{open};
        std::vector<NavAgentId> ids;
        for (int i = 0; i < 10; ++i) {
            ids.push_back(crowd.Add({-5 - 1.5f * float(i), 0, 0}, {.speed = 3.5f}));
            crowd.SetDestination(ids.back(), {18, 0, -9 + 2 * float(i)});
            ids.push_back(crowd.Add(c.first + c.gap * float(i), {.speed = 3.5f}));
            crowd.SetDestination(ids.back(), c.destination + c.destinationGap * float(i));
        }
        ExpectWalkersKeepApartAndArrive(crowd, ids, 1800);
    }
}

TEST(NavAgentCrowdTest, WalkersMeetingInAOneBodyWideGapTakeTurnsAndAllArrive) {
    // Two walls across z = 0 leave a gap 1.5 m wide, room for one 1 m body: six walkers from each side
    // must pass through it one at a time, and the gap is the only way.
    NavMesh gapped;
    ASSERT_TRUE(gapped.Build(FieldGround(), std::vector<NavBox>{{{-10.375f, 1, 0}, {19.25f, 2, 1}},
                                                                {{10.375f, 1, 0}, {19.25f, 2, 1}}}));
    NavAgentSystem crowd{gapped};
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 6; ++i)
        for (const float side : {-1.0f, 1.0f}) {
            ids.push_back(crowd.Add({-5 + 2 * float(i), 0, 6 * side}, {.speed = 3.5f}));
            crowd.SetDestination(ids.back(), {5 - 2 * float(i), 0, -6 * side});
        }
    ExpectWalkersKeepApartAndArrive(crowd, ids, 3600);
}

TEST_F(NavAgentSystemTest, AHerdStandingAtAWalkersPlaceMakesWayForIt) {
    // A cow sent into the middle of a standing herd: the herd parts, nobody is walked through.
    std::vector<NavAgentId> herd;
    for (int i = 0; i < 25; ++i)
        herd.push_back(agents.Add({float(i % 5) * 1.1f - 2.2f, 0, 10 + float(i / 5) * 1.1f - 2.2f}));
    const NavAgentId cow = agents.Add({-12, 0, 10}, {.speed = 3.5f});
    agents.SetDestination(cow, {0, 0, 10});
    float closest = 100;
    for (int step = 0; step < 900; ++step) {
        agents.Step(kDt);
        for (NavAgentId id : herd)
            closest = std::min(closest, Distance(agents.Position(id), agents.Position(cow)));
    }
    EXPECT_EQ(agents.RemainingDistance(cow), 0.0f);
    EXPECT_GE(closest, 0.8f) << "the radii add up to 1";
}

}  // namespace
}  // namespace engine
