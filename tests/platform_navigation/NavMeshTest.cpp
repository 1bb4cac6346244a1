/*
 * Checks that a mesh built from boxes gives paths, sampled points and surface moves that respect
 * the walls and edges cut into it. The fixture builds the walled field afresh for each test and
 * lends a corner buffer that FindPath fills. The tests then measure the results against the wall's
 * footprint or the field's edges, with tolerances for voxel rounding. The NavMeshBuild tests make
 * their own meshes, feeding Build bad or rotated boxes.
 */
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "tests/platform_navigation/NavTestWorld.h"

namespace engine {
namespace {

using namespace engine::test;

// Starting at 1 pairs each corner with the one before it, so an empty or one-corner path has
// length 0.
float PathLength(std::span<const Vec3> corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

class NavMeshTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test queries a field that
    // failed to build.
    void SetUp() override { ASSERT_TRUE(BuildField(mesh)); }
    NavMesh mesh;
    std::array<Vec3, NavMesh::kMaxCorners> corners{};
};

TEST_F(NavMeshTest, PathGoesRoundTheWallThroughItsGap) {
    const NavPathResult path = mesh.FindPath(kSouthOfWall, kNorthOfWall, corners);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.cornerCount, 3);
    // The buffer has kMaxCorners slots, so the span cuts off those the path did not fill.
    // Otherwise zeroed points, which lie inside the wall, would count as corners.
    const std::span<const Vec3> walked(corners.data(), std::size_t(path.cornerCount));
    EXPECT_NEAR(Distance(walked.front(), kSouthOfWall), 0, 0.2f);
    EXPECT_NEAR(Distance(walked.back(), kNorthOfWall), 0, 0.2f);
    // The gap is at x > 12 (plus the agent radius), 22 m east of both ends.
    EXPECT_GT(PathLength(walked), 2 * 22.0f);
    // The wall ends at x = 12 and the agent radius adds about 0.5 m, so 12.4 leaves 0.1 m for
    // voxel rounding.
    bool passedGap = false;
    for (const Vec3& c : walked) passedGap |= c.x >= 12.4f;
    EXPECT_TRUE(passedGap);
    // No leg of the path cuts through the wall (the coarse voxels leave less than the full radius at
    // corners).
    for (std::size_t i = 1; i < walked.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_GE(DistanceToWall(Lerp(walked[i - 1], walked[i], t)), 0.2f);
}

TEST_F(NavMeshTest, SamplePositionFindsTheGroundAndNothingInsideTheWall) {
    const auto onGround = mesh.SamplePosition({3, 0.5f, 7}, 1.0f);
    ASSERT_TRUE(onGround.has_value());
    EXPECT_NEAR(onGround->x, 3, 1e-3f);
    EXPECT_NEAR(onGround->z, 7, 1e-3f);
    EXPECT_NEAR(onGround->y, 0, 0.15f);  // within a cell height

    // The origin is inside the wall, whose faces are at z = -0.5 and 0.5. Walkable ground starts
    // an agent radius further out, about 1 m away, so a reach of 0.5 m finds nothing and one of 3
    // m does.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 0.5f).has_value());
    const auto beside = mesh.SamplePosition({0, 0, 0}, 3.0f);
    ASSERT_TRUE(beside.has_value());
    EXPECT_GE(DistanceToWall(*beside), 0.4f);
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, std::numeric_limits<float>::quiet_NaN()).has_value());
}

TEST_F(NavMeshTest, UnreachableGoalGivesAPartialPathToTheClosestReachablePoint) {
    // An island 10 m east of the field, not joined to it.
    NavMesh islands;
    std::vector<NavBox> ground = FieldGround();
    // Boxes are a centre and a size: this one spans x = 30 to 40, while the field ends at x = 20.
    ground.push_back({{35, -0.1f, 0}, {10, 0.2f, 10}});
    ASSERT_TRUE(islands.Build(ground, {}));

    const NavPathResult path = islands.FindPath({0, 0, 0}, {35, 0, 0}, corners);
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    const Vec3 end = corners[std::size_t(path.cornerCount - 1)];
    EXPECT_NEAR(end.x, 19.5f, 0.6f);  // on the field's east edge, less the agent radius
}

TEST_F(NavMeshTest, PointsOffTheMeshAreTakenToTheNearestWalkablePoint) {
    // Far outside the field and inside the wall: both ends still give a path.
    const NavPathResult path = mesh.FindPath({-60, 0, -60}, {0, 0, 0}, corners);
    ASSERT_NE(path.status, NavPathStatus::Failed);
    EXPECT_GE(DistanceToWall(corners[std::size_t(path.cornerCount - 1)]), 0.4f);
    // The start is pulled to the field's west edge, so the first corner is the snapped point and
    // not the one asked for.
    EXPECT_LT(corners[0].x, -19);
}

TEST_F(NavMeshTest, MoveAlongSurfaceStopsAtTheWall) {
    // The move heads straight through the wall. Its south face is at z = -0.5, so with the radius
    // the stop is expected near z = -1.
    const Vec3 end = mesh.MoveAlongSurface({-5, 0, -3}, {-5, 0, 3});
    EXPECT_NEAR(end.x, -5, 1e-3f);
    EXPECT_LT(end.z, -0.5f);
    EXPECT_GT(end.z, -1.6f);
}

TEST(NavMeshBuild, BadInputIsLoggedAndSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<NavBox> ground;
        std::vector<NavBox> obstacles;
        bool builds;
        const char* logged;
    };
    // Unusable ground or ground wholly covered fails the build, while a bad obstacle is dropped
    // and the rest still builds.
    const Case cases[] = {
        {"no ground", {}, {}, false, "no walkable ground"},
        {"ground of no size", {{{0, 0, 0}, {0, 1, 10}}}, {}, false, "invalid size"},
        {"ground at NaN", {{{nan, 0, 0}, {10, 1, 10}}}, {}, false, "invalid size"},
        {"an obstacle covering all",
         {{{0, 0, 0}, {10, 0, 10}}},
         {{{0, 0, 0}, {12, 2, 12}}},
         false,
         "no walkable area"},
        {"a bad obstacle beside good ground",
         FieldGround(),
         {{{0, 0, 0}, {1, nan, 1}}},
         true,
         "invalid size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        Log::SetEchoToStderr(false);
        Log::StartCapture();
        EXPECT_EQ(mesh.Build(c.ground, c.obstacles), c.builds);
        EXPECT_TRUE(Log::Captured(c.logged));
        Log::StopCapture();
        EXPECT_EQ(mesh.IsBuilt(), c.builds);
        std::array<Vec3, 4> corners{};
        if (!c.builds) {
            EXPECT_EQ(mesh.FindPath({0, 0, 0}, {1, 0, 1}, corners).status, NavPathStatus::Failed);
        }
    }
}

TEST(NavMeshBuild, RotatedObstacleBlocksItsTurnedFootprint) {
    NavMesh mesh;
    // A 20 m x 1 m bar turned 90 degrees lies along Z.
    ASSERT_TRUE(mesh.Build(FieldGround(), std::vector<NavBox>{{{0, 1, 0}, {20, 2, 1}, 90}}));
    // Unturned, the bar would cover x = -10 to 10 and leave (0, 0, 8) free, so both answers would
    // swap if the angle were ignored.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 8}, 0.3f).has_value());
    EXPECT_TRUE(mesh.SamplePosition({8, 0, 0}, 0.3f).has_value());
}

}  // namespace
}  // namespace engine
