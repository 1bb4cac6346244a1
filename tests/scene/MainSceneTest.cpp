// The built main scene: every reference the game needs is there, with the structure and tag the game
// relies on; point sets are filled, routes are drivable, the ground is walkable.

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/collision/Collider.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"
#include "tests/scene/SceneFixture.h"

namespace dalvony::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// These tests inspect one main scene that the fixture builds for the whole suite, so they must
// leave it as they found it. Most of them walk the table of references and use this lookup, which
// throws on a missing object so that the test fails with the field's name. The table's kind
// decides which structure is expected: children, components, points or route legs. Two tests also
// load the layout again, to check the road segments and to compare the camera in the scene with
// its settings. The last one asks the navigation mesh, built when the scene loaded, for real
// paths.
GameObject& Ref(std::string_view field) {
    GameObject* object = FindReference(engine::CurrentScene(), field);
    if (!object) throw std::runtime_error("missing reference " + std::string(field));
    return *object;
}

// Where a reference's tap tag lives: stations are tapped on their main building part.
const GameObject& TaggedObject(const SceneReference& r, const GameObject& object) {
    // Child 0 is the part that is active at the start, as the station test below checks, so it is
    // the one a first tap can hit.
    return r.kind == RefKind::Station ? object.Child(0) : object;
}

TEST_F(MainSceneTest, BuildsWithoutErrors) {
    // The lines were captured while the suite loaded the scene. The search is for the error mark
    // alone, so other log lines do not fail the test.
    for (const std::string& line : buildLog_) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST_F(MainSceneTest, EveryReferenceExistsWithItsTag) {
    std::set<std::string_view> fields;
    for (const SceneReference& r : MainSceneReferences()) {
        // insert reports false in its second member when the field is already in the set, which
        // reveals a duplicate entry. Lookup by field name would be ambiguous with two.
        EXPECT_TRUE(fields.insert(r.field).second) << "listed twice: " << r.field;
        GameObject* object = Scene().Find(r.path);
        // Fatal, because the tag check below dereferences the object.
        ASSERT_NE(object, nullptr) << r.field << " at " << r.path;
        if (!r.tag.empty()) {
            EXPECT_EQ(TaggedObject(r, *object).Tag(), r.tag) << r.field;
        }
    }
}

TEST_F(MainSceneTest, TappableReferencesHaveColliders) {
    for (const SceneReference& r : MainSceneReferences()) {
        // References without a tag are not tap targets. Those of kind Made are exempt from the
        // collider check, though the tag test above still covers them.
        if (r.tag.empty() || r.kind == RefKind::Made) continue;
        const GameObject& tapped = TaggedObject(r, Ref(r.field));
        EXPECT_NE(tapped.GetComponent<engine::BoxCollider>(), nullptr) << r.field;
    }
}

TEST_F(MainSceneTest, ReferencesHaveTheChildrenTheGameUses) {
    for (const SceneReference& r : MainSceneReferences()) {
        const GameObject& o = Ref(r.field);
        // Kinds without a case fall through to the default. Stations, point sets and routes have
        // tests of their own below, so a new kind with a fixed structure needs either a case here
        // or its own test.
        switch (r.kind) {
            case RefKind::Lock:
                EXPECT_NE(o.Find("Canvas/CostBg")->GetComponent<engine::Image>(), nullptr) << r.field;
                EXPECT_NE(o.Find("Canvas/CostBg/CostText")->GetComponent<engine::Text>(), nullptr) << r.field;
                break;
            case RefKind::Manager: {
                const auto* animator = o.GetComponent<engine::Animator>();
                ASSERT_NE(animator, nullptr) << r.field;
                EXPECT_TRUE(animator->HasState("Idle") && animator->HasState("Whistle")) << r.field;
                break;
            }
            case RefKind::ProgressBar:
                // The reference points at the fill image itself, so its surroundings are checked
                // through the parent: the timer text is a sibling under the same FillBg.
                EXPECT_EQ(o.Parent()->Name(), "FillBg") << r.field;
                EXPECT_NE(o.GetComponent<engine::Image>(), nullptr) << r.field;
                EXPECT_NE(o.Parent()->Find("TimerText"), nullptr) << r.field;
                break;
            case RefKind::Label:
                EXPECT_NE(o.GetComponent<engine::Text>(), nullptr) << r.field;
                break;
            case RefKind::HintText:
                EXPECT_NE(o.Find("Text")->GetComponent<engine::Text>(), nullptr) << r.field;
                EXPECT_FALSE(o.ActiveSelf()) << r.field << " is shown only by its hint";
                break;
            case RefKind::BoxStack:
                // Fatal, because the loop below indexes children 0 to 9. The name has to match the
                // child index, so box 3 is both Child(3) and Box_3.
                ASSERT_EQ(o.ChildCount(), 10) << r.field;
                for (int i = 0; i < 10; ++i) {
                    EXPECT_EQ(o.Child(i).Name(), "Box_" + std::to_string(i)) << r.field;
                    EXPECT_FALSE(o.Child(i).ActiveSelf()) << r.field << " box " << i;
                }
                break;
            case RefKind::Tank:
                EXPECT_NE(o.Find("MilkBody"), nullptr) << r.field;
                break;
            default:
                break;
        }
    }
    // These three references need something particular to the one field, so they are checked by
    // name instead of by kind.
    EXPECT_NE(Ref("popUp_ForFeedingWaitArea_Anim").Find("Hand"), nullptr);
    EXPECT_NE(Ref("requireManagerToClick").GetComponent<engine::Text>(), nullptr);
    EXPECT_TRUE(Ref("_3dcamera").GetComponent<engine::Camera>()->orthographic);
}

TEST_F(MainSceneTest, StationsStartAtLevelZeroUnderTheirBuilding) {
    for (const SceneReference& r : MainSceneReferences()) {
        if (r.kind != RefKind::Station) continue;
        const GameObject& root = Ref(r.field);
        EXPECT_EQ(root.Parent()->Name(), "Building") << r.field;
        // Part 0 is the starting level, so a second part is the least that leaves something to
        // upgrade to.
        ASSERT_GE(root.ChildCount(), 2) << r.field;
        for (int i = 0; i < root.ChildCount(); ++i) {
            EXPECT_EQ(root.Child(i).Name(), "Part_" + std::to_string(i)) << r.field;
            // Exactly the first part is active: with three parts the flags must read true, false,
            // false.
            EXPECT_EQ(root.Child(i).ActiveSelf(), i == 0) << r.field << " part " << i;
        }
    }
}

TEST_F(MainSceneTest, EveryPointSetHasPoints) {
    for (const SceneReference& r : MainSceneReferences()) {
        if (r.kind == RefKind::PointSet) {
            EXPECT_GT(Ref(r.field).ChildCount(), 0) << r.field;
        }
    }
    // The truck point sets have a fixed size, so being non-empty is not enough for them.
    EXPECT_EQ(Ref("milkTruckPoints").ChildCount(), 3);
    EXPECT_EQ(Ref("grassTruckPoints").ChildCount(), 3);
}

TEST_F(MainSceneTest, EachMilkStandHasItsMilkerPointBesideIt) {
    const GameObject& stands = Ref("milkingPoints");
    const GameObject& milkers = Ref("milkmenPoints");
    // Stand i and milker i are paired by index alone. Fatal, because the loop uses the stand count
    // to index both sets.
    ASSERT_EQ(stands.ChildCount(), milkers.ChildCount());
    for (int i = 0; i < stands.ChildCount(); ++i) {
        const float gap =
            engine::Distance(stands.Child(i).transform().Position(), milkers.Child(i).transform().Position());
        // The lower bound catches a milker placed inside the stand, the upper bound one that
        // belongs to a different stand or lies far off.
        EXPECT_GT(gap, 0.5f) << "stand " << i;
        EXPECT_LT(gap, 2.5f) << "stand " << i;
    }
}

// The two ends are separate point objects with their own float positions, so they are compared
// with a tolerance of 0.001 instead of exactly.
void ExpectJoined(const Vec3& end, const Vec3& start, const std::string& where) {
    EXPECT_LT(engine::Distance(end, start), 1e-3f) << where;
}

// A route is a tree of legs, segments and control points. Point 3 of a segment must coincide with
// point 0 of the next, within a leg as well as from the last segment of one leg to the first of
// the following. A gap would be a jump in the path.
TEST_F(MainSceneTest, EveryRouteHasThreeLegsOfJoinedFourPointSegments) {
    int routes = 0;
    for (const SceneReference& r : MainSceneReferences()) {
        if (r.kind != RefKind::Route) continue;
        ++routes;
        const GameObject& root = Ref(r.field);
        ASSERT_EQ(root.ChildCount(), 3) << r.field;
        // Stays null during the first leg, which has nothing before it to join.
        const GameObject* previousLeg = nullptr;
        for (int leg = 0; leg < 3; ++leg) {
            const GameObject& segments = root.Child(leg);
            ASSERT_GT(segments.ChildCount(), 0) << r.field << " leg " << leg;
            for (int s = 0; s < segments.ChildCount(); ++s) {
                ASSERT_EQ(segments.Child(s).ChildCount(), 4) << r.field << " leg " << leg << " segment " << s;
                if (s > 0)
                    ExpectJoined(segments.Child(s - 1).Child(3).transform().Position(),
                                 segments.Child(s).Child(0).transform().Position(), std::string(r.field));
            }
            if (previousLeg) {
                // The index of the last segment is valid because the previous pass already
                // asserted that its leg is not empty.
                const GameObject& last = previousLeg->Child(previousLeg->ChildCount() - 1);
                ExpectJoined(last.Child(3).transform().Position(),
                             segments.Child(0).Child(0).transform().Position(),
                             std::string(r.field) + " between legs");
            }
            previousLeg = &segments;
        }
    }
    // Without this count the test would pass if the table listed no routes at all. Adding or
    // removing a route means changing the number.
    EXPECT_EQ(routes, 13);
}

TEST_F(MainSceneTest, RouteSegmentsAreNoLongerThanTheRoadsAllow) {
    // Every segment takes a truck the same time, so a long one would be a sudden burst of speed.
    const auto assets = LoadMainSceneAssets();
    ASSERT_TRUE(assets.has_value());
    // The limit is read from the same asset as the routes. What is measured is the straight
    // distance from the first to the last control point, not the length along the curve, with
    // 0.001 of slack for rounding.
    const float maxLength = assets->paths.maxSegmentLength;
    for (const RouteLayout& route : assets->paths.routes)
        for (const BezierPath& leg : route.legs)
            for (const BezierSegment& segment : leg)
                EXPECT_LE(engine::Distance(segment.points[0], segment.points[3]), maxLength + 1e-3f)
                    << route.field;
}

TEST_F(MainSceneTest, TheOverviewLiesWithinThePanLimitsAtTheDefaultSize) {
    // Otherwise the first drag would jump the camera to the nearest limit.
    const auto assets = LoadMainSceneAssets();
    ASSERT_TRUE(assets.has_value());
    const CameraLayout& camera = assets->farm.camera;
    // The share of the zoom range: 0 at minFov, which is the closest zoom, and 1 at maxFov. If the
    // range were 10 to 30 and the default 20, a would be 0.5, and limits of -4 and -2 would blend
    // to -3. The two fields of view must differ, as their difference is the divisor.
    const float a = (assets->farm.settings.defaultFOV - camera.minFov) / (camera.maxFov - camera.minFov);
    auto limit = [a](float atMaxZoom, float atMinZoom) { return atMaxZoom + a * (atMinZoom - atMaxZoom); };
    const Vec3 overview = Ref("dragCamera2D").transform().Position();
    // The rig's place is derived from the point it looks at, so the scene must agree with
    // RigPositionFor exactly, not just roughly.
    EXPECT_EQ(overview, camera.RigPositionFor(camera.overviewTarget));
    EXPECT_GE(overview.x, limit(camera.atMaxZoom.minX, camera.atMinZoom.minX));
    EXPECT_LE(overview.x, limit(camera.atMaxZoom.maxX, camera.atMinZoom.maxX));
    // The pan limits are two-dimensional: their Y range bounds the world's z axis, while the
    // world's y is the fixed camera height checked last.
    EXPECT_GE(overview.z, limit(camera.atMaxZoom.minY, camera.atMinZoom.minY));
    EXPECT_LE(overview.z, limit(camera.atMaxZoom.maxY, camera.atMinZoom.maxY));
    EXPECT_FLOAT_EQ(overview.y, camera.height);
}

TEST_F(MainSceneTest, RoutesOnTheSameRoadShareItsSegments) {
    // Leg 0 of both routes is compared point by point. The loop stops one segment short of the
    // end: with five segments in the meat leg it compares 0 to 3 and leaves the final approach
    // free to differ.
    const GameObject& meat = Ref("MeatExportPath").Child(0);
    const GameObject& leather = Ref("LeatherExportPath").Child(0);
    // Both come in on the farm road and turn onto the factory road: all but the last approach agree.
    for (int s = 0; s + 1 < meat.ChildCount(); ++s)
        for (int p = 0; p < 4; ++p)
            ExpectJoined(meat.Child(s).Child(p).transform().Position(),
                         leather.Child(s).Child(p).transform().Position(), "segment " + std::to_string(s));
}

TEST_F(MainSceneTest, FlightPathsAreFourPointSegments) {
    // Flight paths have one level less than routes: path, segment, point. There are no legs here,
    // and whether segments join is not checked.
    const GameObject& paths = Ref("pathParent");
    ASSERT_GE(paths.ChildCount(), 3) << "one path per kind of flying button at least";
    for (int i = 0; i < paths.ChildCount(); ++i) {
        ASSERT_GT(paths.Child(i).ChildCount(), 0);
        for (int s = 0; s < paths.Child(i).ChildCount(); ++s)
            EXPECT_EQ(paths.Child(i).Child(s).ChildCount(), 4);
    }
}

TEST_F(MainSceneTest, NavmeshReachesEveryTargetFromTheCalfSpawn) {
    // The pointer exists because the fixture adds the navigation system before it loads the scene.
    // The order matters, since the mesh is built during that load.
    const auto* navigation = engine::NavigationSystem::Current();
    ASSERT_NE(navigation, nullptr);
    ASSERT_TRUE(navigation->Mesh().IsBuilt());
    const Vec3 spawn = Ref("cowInstantiatingPoint").Child(0).transform().Position();
    const char* targets[] = {"randomMidPoints",
                             "feeding_targetParent",
                             "feeding_Queue_targetParent",
                             "milking_targetParent",
                             "milking_Queue_targetParent",
                             "meatFactory_targetParent",
                             "stage1_Local_targetParent",
                             "stage2_Local_targetParent",
                             "milkingPoints",
                             "milkmenPoints",
                             "milkTruckPoints",
                             "grassTruckPoints"};
    // One buffer serves all queries. A result fills the front of it and cornerCount tells how many
    // entries count; whatever lies behind them may stem from an earlier query.
    std::vector<Vec3> corners(engine::NavMesh::kMaxCorners);
    auto expectReachable = [&](Vec3 target, const std::string& where) {
        const auto result = navigation->Mesh().FindPath(spawn, target, corners);
        // ASSERT inside this lambda returns from the lambda alone, so the remaining targets are
        // still tried. It also guards the next line, which needs at least one corner.
        ASSERT_EQ(result.status, engine::NavPathStatus::Complete) << where;
        const Vec3 end = corners[std::size_t(result.cornerCount - 1)];
        // Height is ignored, so a target may float above the mesh. Sideways, an end that is off by
        // 0.2 in both x and z passes (0.283), while 0.3 and 0.1 fails (0.316).
        EXPECT_LT(std::hypot(end.x - target.x, end.z - target.z), 0.3f) << where;
    };
    for (const char* field : targets) {
        const GameObject& set = Ref(field);
        for (int i = 0; i < set.ChildCount(); ++i)
            expectReachable(set.Child(i).transform().Position(),
                            std::string(field) + " point " + std::to_string(i));
    }
    // These fields are single points, so their own position is the target instead of their
    // children's.
    for (const char* field : {"cowBoyOfficePoint", "grassStartPoint", "grassTargetPoint"})
        expectReachable(Ref(field).transform().Position(), field);
}

}  // namespace
}  // namespace dalvony::test
