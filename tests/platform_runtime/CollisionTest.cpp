/*
 * Runs colliders through the CollisionSystem and checks the contacts, events and ray hits that
 * come out. Objects are placed or moved, a step lets the system find the touching pairs, and
 * TriggerLog writes each enter and leave into one shared list, so the tests see their order across
 * objects as well. Ray casts ask the system directly, without a step. Two tests compare against a
 * slower way of getting the answer: a box never asked before, and a check of every pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/collision/CollisionSystem.h"
#include "platform/collision/Rigidbody.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

// Writes "<own object>+<other>" on enter and "<own object>-<other>" on leave.
class TriggerLog : public Behaviour<TriggerLog> {
public:
    // The list belongs to the fixture, and a copy made by Instantiate writes to the same one.
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(GameObject& other) override {
        log_->push_back(gameObject().Name() + "+" + other.Name());
    }
    void OnTriggerExit(GameObject& other) override {
        log_->push_back(gameObject().Name() + "-" + other.Name());
    }

private:
    std::vector<std::string>* log_;
};

class CollisionTest : public RuntimeWorld {
protected:
    // The log is added here, so a component added later by a test comes after it on the object.
    GameObject& Box(const std::string& name, Vec3 position, bool trigger, Vec3 size = Vec3::One()) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>(size, Vec3{}, trigger);
        o.AddComponent<TriggerLog>(&log);
        return o;
    }
    CollisionSystem& collisions = CollisionSystem::Get();
    std::vector<std::string> log;
};

TEST_F(CollisionTest, TwoBoxesPassingRaiseEnterAndLeaveOnceEach) {
    GameObject& mover = Box("mover", {-5, 0, 0}, true);
    Box("still", {0, 0, 0}, false);
    // Moves from x = -5 to 5 in steps of 0.1 and is in touch roughly from -1 to 1, for many
    // frames, which must still give one enter and one leave.
    for (int i = 0; i < 100; ++i) {
        mover.transform().Translate({0.1f, 0, 0});
        Step();
    }
    // One trigger in the pair is enough for both sides to be told. The mover is first because it
    // was made first.
    EXPECT_EQ(log, (std::vector<std::string>{"mover+still", "still+mover", "mover-still", "still-mover"}));
}

TEST_F(CollisionTest, TemplatesNeverCollideButTheirCopiesDo) {
    auto truck = std::make_unique<GameObject>("truck");
    truck->AddComponent<BoxCollider>(Vec3::One(), Vec3{}, true);
    truck->AddComponent<TriggerLog>(&log);
    Box("gate", {0, 0, 0}, false);
    Step();
    // The template's collider is not counted, as its object is in no scene; the gate is the only
    // one.
    EXPECT_EQ(collisions.ColliderCount(), 1u);
    // At 0.5 the copy's unit box reaches into the gate's, which spans -0.5 to 0.5.
    scene.Instantiate(*truck, {0.5f, 0, 0}, Quat::Identity());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"gate+truck", "truck+gate"})) << "the gate registered first";
}

TEST_F(CollisionTest, SolidPairsRaiseNothing) {
    Box("a", {0, 0, 0}, false);
    Box("b", {0.5f, 0, 0}, false);
    Step(3);
    EXPECT_TRUE(log.empty());
}

// The trucks' spacing: each truck is one body with a front and a back trigger as children, tagged.
TEST_F(CollisionTest, ChildTriggersReportToTheirBodyWithTheTriggerObject) {
    auto truck = [&](const std::string& name, float z) -> GameObject& {
        GameObject& t = scene.CreateObject(name);
        t.transform().SetPosition({0, 0, z});
        // The body and the log sit on the truck itself, while the colliders sit on its children.
        // Events therefore arrive at the truck, and name the other truck's child that was touched.
        t.AddComponent<Rigidbody>();
        t.AddComponent<TriggerLog>(&log);
        GameObject& front = t.CreateChild(name + "Front");
        front.SetTag("truckFrontCollider");
        front.transform().SetLocalPosition({0, 0, 1});
        front.AddComponent<BoxCollider>(Vec3{1, 1, 0.5f}, Vec3{}, true);
        GameObject& back = t.CreateChild(name + "Back");
        back.SetTag("truckBackCollider");
        back.transform().SetLocalPosition({0, 0, -1});
        back.AddComponent<BoxCollider>(Vec3{1, 1, 0.5f}, Vec3{}, true);
        return t;
    };
    truck("lead", 0);
    // Its front is at z = -4 and the lead's back at -1, well apart.
    GameObject& follower = truck("follow", -5);
    Step();
    EXPECT_TRUE(log.empty()) << "a truck's own front and back never touch";
    // The front is now centred on -1.2 and spans -1.45 to -0.95, overlapping the lead's back from
    // -1.25 to -0.75.
    follower.transform().SetPosition({0, 0, -2.2f});  // follower's front reaches lead's back
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"lead+followFront", "follow+leadBack"}));
}

TEST_F(CollisionTest, ColliderLeavingWhileTouchingClosesItsContacts) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        // A plain function pointer will do, as the lambdas below capture nothing.
        void (*leave)(Scene&, GameObject&);
        Log expected;
    };
    const Case cases[] = {
        {"deactivated",
         [](Scene&, GameObject& o) { o.SetActive(false); },
         {"waiting+ahead", "ahead+waiting", "waiting-ahead"}},
        {"destroyed",
         [](Scene& s, GameObject& o) { s.Destroy(o); },
         {"waiting+ahead", "ahead+waiting", "waiting-ahead"}},
        // The object is still there and hears that its collider no longer touches.
        {"collider disabled",
         [](Scene&, GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"waiting+ahead", "ahead+waiting", "waiting-ahead", "ahead-waiting"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Ids are kept rather than references because one case destroys the object; Resolve then
        // gives null instead of a dangling pointer.
        const ObjectId waiting = Box("waiting", {0, 0, 0}, true).Id();
        const ObjectId ahead = Box("ahead", {0.5f, 0, 0}, true).Id();
        Step();
        c.leave(scene, *scene.Resolve(ahead));
        // The second frame shows that the leave is not raised again.
        Step(2);
        EXPECT_EQ(log, c.expected);
        // Clears what is left, so that the next case does not touch the objects of this one.
        for (ObjectId id : {waiting, ahead})
            if (GameObject* o = scene.Resolve(id)) scene.Destroy(*o);
        Step();
    }
}

TEST_F(CollisionTest, ReceiverDisablingAnotherColliderMidEventIsSafe) {
    GameObject& a = Box("a", {0, 0, 0}, true);
    GameObject& b = Box("b", {0.5f, 0, 0}, true);
    struct Hider : Behaviour<Hider> {
        GameObject* target = nullptr;
        void OnTriggerEnter(GameObject&) override { target->SetActive(false); }
    };
    // Box gave a its log before this, so "a+b" is written before b is hidden. The hiding then
    // closes the contact, and a hears the leave.
    a.AddComponent<Hider>().target = &b;
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a+b", "a-b"})) << "b was hidden before it heard its enter";
}

TEST_F(CollisionTest, ShapesOverlapByTheirTrueGeometry) {
    struct Case {
        const char* name;
        bool secondIsSphere;
        Vec3 position;
        Vec3 euler;
        bool touching;
    };
    // The first shape is a unit box at the origin turned 45° about y (its corners reach x = 0.707).
    const Case cases[] = {
        {"box beside the corner", false, {1.1f, 0, 0}, {}, true},
        {"box past the corner", false, {1.25f, 0, 0}, {}, false},
        {"box diagonal, faces apart", false, {0.9f, 0, 0.9f}, {0, 45, 0}, false},
        {"box diagonal, faces touching", false, {0.65f, 0, 0.65f}, {0, 45, 0}, true},
        {"sphere at the corner", true, {1.15f, 0, 0}, {}, true},
        {"sphere off the face", true, {0.75f, 0, 0.75f}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& a = scene.CreateObject("a");
        a.transform().SetEulerAngles({0, 45, 0});
        auto& box = a.AddComponent<BoxCollider>(Vec3::One(), Vec3{}, true);
        GameObject& b = scene.CreateObject("b");
        b.transform().SetPosition(c.position);
        b.transform().SetEulerAngles(c.euler);
        if (c.secondIsSphere)
            b.AddComponent<SphereCollider>(0.5f);
        else
            b.AddComponent<BoxCollider>();
        Step();
        // A box touching the other is counted once; the first box is a trigger, so the pair is
        // kept at all.
        EXPECT_EQ(collisions.Touching(box).size(), c.touching ? 1u : 0u);
        scene.Destroy(a);
        scene.Destroy(b);
        Step();
    }
}

TEST_F(CollisionTest, ScaleStretchesShapes) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalScale({4, 1, 1});
    GameObject& child = parent.CreateChild("child");
    auto& box = child.AddComponent<BoxCollider>(Vec3::One(), Vec3{0.25f, 0, 0}, true);
    // Spans x = 2.2 to 2.4, inside the stretched box but far outside the unscaled one, which would
    // end at 0.75.
    Box("probe", {2.3f, 0, 0}, false, {0.2f, 0.2f, 0.2f});
    Step();
    // Scaled by 4 the box spans x = -1 … 3 (its centre moved to x = 1).
    EXPECT_EQ(collisions.Touching(box).size(), 1u);
}

// A box keeps its world box while its pose and shape hold, and its axes while it only moves: after
// each change its box is the one a collider never asked before gives, bit for bit.
TEST_F(CollisionTest, KeptBoxFollowsEveryChangeOfPoseAndShape) {
    struct Boxed {
        GameObject* parent;
        GameObject* child;
        BoxCollider* box;
    };
    // Both boxes come from the same steps, so differences can only stem from what is kept.
    auto build = [&] {
        GameObject& parent = scene.CreateObject("parent");
        GameObject& child = parent.CreateChild("child");
        return Boxed{&parent, &child, &child.AddComponent<BoxCollider>(Vec3{1, 2, 3})};
    };
    struct Change {
        const char* name;
        std::function<void(Boxed&)> apply;
    };
    // The changes add up on one box. "parent moves again" therefore comes with a turned parent,
    // where the kept axes are in use, and the later ones start from a scaled and turned pose.
    const Change changes[] = {
        {"parent moves",
         [](Boxed& b) {
             b.parent->transform().SetLocalPosition({3, 0, -2});
         }},
        {"parent turns",
         [](Boxed& b) {
             b.parent->transform().SetLocalEulerAngles({0, 30, 10});
         }},
        {"parent moves again",
         [](Boxed& b) {
             b.parent->transform().SetLocalPosition({-1, 4, 0});
         }},
        {"parent grows",
         [](Boxed& b) {
             b.parent->transform().SetLocalScale({2, 1, 0.5f});
         }},
        {"child turns",
         [](Boxed& b) {
             b.child->transform().SetLocalEulerAngles({45, 0, 0});
         }},
        {"box grows",
         [](Boxed& b) {
             b.box->size = {4, 1, 1};
         }},
        {"box centre moves",
         [](Boxed& b) {
             b.box->center = {0, 1, 0};
         }},
        {"child moves",
         [](Boxed& b) {
             b.child->transform().SetLocalPosition({0.5f, 0, 0});
         }},
    };
    auto expectSameBits = [](const auto& kept, const auto& fresh, const char* what) {
        // Compares memory rather than values, so that 0 and -0, or a last-digit rounding
        // difference, count as unequal.
        EXPECT_EQ(std::memcmp(&kept, &fresh, sizeof kept), 0) << what;
    };
    Boxed kept = build();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        (void)kept.box->WorldBounds();  // kept from here
        // Applied after the box has been asked for, so a stale result would show.
        change.apply(kept);
        Boxed fresh = build();
        // The rotation is copied as it is stored, not through Euler angles, whose conversion could
        // change the last bits.
        for (auto [from, to] : {std::pair{kept.parent, fresh.parent}, {kept.child, fresh.child}}) {
            to->transform().SetLocalPosition(from->transform().LocalPosition());
            to->transform().SetLocalRotation(from->transform().LocalRotation());
            to->transform().SetLocalScale(from->transform().LocalScale());
        }
        // Set before the first question to the fresh box, which thus works everything out from the
        // final shape.
        fresh.box->size = kept.box->size;
        fresh.box->center = kept.box->center;
        const OrientedBox keptBox = kept.box->WorldBox(), freshBox = fresh.box->WorldBox();
        expectSameBits(keptBox, freshBox, "box");
        expectSameBits(kept.box->WorldBounds(), fresh.box->WorldBounds(), "bounds");
        scene.Destroy(*fresh.parent);
    }
}

TEST_F(CollisionTest, RaycastPicksTheNearestWithinReach) {
    GameObject& near = Box("near", {0, 0, 5}, false);
    near.SetTag("MilkContainer");
    GameObject& far = Box("far", {0, 0, 10}, false);
    far.SetTag("Player");
    const Ray forward({0, 0, 0}, {0, 0, 1});

    auto hit = collisions.Raycast(forward, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &near);
    // The distance is to the near face: 5 minus the half size of 0.5.
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 4.5f);
    EXPECT_EQ(collisions.RaycastAll(forward, 1000).size(), 2u);
    // The reach of 4 ends before that face at 4.5.
    EXPECT_FALSE(collisions.Raycast(forward, 4)) << "out of reach";

    // No step follows; a ray must already pass through an object that was just switched off.
    near.SetActive(false);
    hit = collisions.Raycast(forward, 1000);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->gameObject->CompareTag("Player"));
}

TEST_F(CollisionTest, RaycastFiltersByLayerAndTrigger) {
    GameObject& trigger = Box("trigger", {0, 0, 3}, true);
    GameObject& solid = Box("solid", {0, 0, 6}, false);
    // The mask is one bit per layer, so layer 8 is matched by 1u << 8.
    solid.SetLayer(8);
    const Ray forward({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(collisions.Raycast(forward, 100)->gameObject, &trigger);
    // With triggers left out, the ray goes through the nearer one and hits the solid box behind
    // it.
    EXPECT_EQ(collisions.Raycast(forward, 100, kAllLayers, false)->gameObject, &solid);
    EXPECT_EQ(collisions.Raycast(forward, 100, 1u << 8)->gameObject, &solid);
    // Neither object is on layer 3.
    EXPECT_FALSE(collisions.Raycast(forward, 100, 1u << 3));
}

TEST_F(CollisionTest, RaycastHitsSpheresAndStartsInside) {
    GameObject& ball = scene.CreateObject("ball");
    ball.transform().SetPosition({0, 0, 10});
    ball.AddComponent<SphereCollider>(2.0f);
    auto hit = collisions.Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100);
    ASSERT_TRUE(hit);
    // Centre at 10 minus the radius of 2.
    EXPECT_NEAR(hit->distance, 8, 1e-4);
    hit = collisions.Raycast(Ray({0, 0, 10}, {1, 0, 0}), 100);
    ASSERT_TRUE(hit);
    // A ray that starts inside hits at once, at distance 0, and not at the far side.
    EXPECT_EQ(hit->distance, 0);
    // Passes the centre at a distance of 3, outside the radius.
    EXPECT_FALSE(collisions.Raycast(Ray({0, 3, 0}, {0, 0, 1}), 100));
}

TEST_F(CollisionTest, BrokenNumbersNeverMatchOrCrash) {
    // Every comparison with NaN is false, so an overlap test that looks for a gap would find none;
    // the box must still touch nothing.
    GameObject& broken = Box("broken", {NAN, 0, 0}, true);
    Box("fine", {0, 0, 0}, true);
    Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(collisions.Raycast(Ray({0, 0, -5}, {NAN, 0, 1}), 100));
    EXPECT_FALSE(collisions.Raycast(Ray({0, 0, -5}, {0, 0, 1}), NAN));
    // The collider is not lost for good: with a finite position it touches again, and both sides
    // log their enter.
    broken.transform().SetPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CollisionTest, SceneChangeCarriesNoContacts) {
    engine.RegisterScene("next", [](Scene& s) {
        GameObject& o = s.CreateObject("fresh");
        o.AddComponent<BoxCollider>(Vec3::One(), Vec3{}, true);
    });
    Box("a", {0, 0, 0}, true);
    Box("b", {0.5f, 0, 0}, true);
    Step();
    // Makes sure that there is an open contact to carry over; without it the checks below would
    // prove nothing.
    ASSERT_EQ(log.size(), 2u);
    engine.LoadScene("next");
    Step(2);
    // Still the two enters: the old objects hear no leave when their scene goes.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(collisions.ColliderCount(), 1u);
}

// The sweep must find exactly the touching pairs with a trigger in them, however the colliders move, come
// and go: a crowd of solids and triggers of mixed sizes, checked against every pair each frame.
TEST_F(CollisionTest, CrowdContactsEqualEveryPairChecked) {
    // A fixed seed gives the same crowd on each run, so a failure can be repeated.
    Random random(11);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 120; ++i) {
        // Every fourth box is a trigger, 30 of 120, and may be up to 12 wide against 2 for the
        // solids. Such long boxes overlap many others along x, where a sweep could drop a pair too
        // early.
        const bool trigger = i % 4 == 0;
        const Vec3 size{random.Range(0.5f, trigger ? 12.0f : 2.0f), 1, random.Range(0.5f, 2.0f)};
        boxes.push_back(&Box("b" + std::to_string(i),
                             {random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)}, trigger, size));
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (GameObject* box : boxes)
            box->transform().Translate({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)});
        // Colliders come and go mid-crowd.
        auto* toggled = boxes[std::size_t(random.Range(0, int(boxes.size())))]->GetComponent<BoxCollider>();
        // Flips one box per frame; one that is off can be picked again later and come back.
        toggled->SetEnabled(!toggled->Enabled());
        Step();
        for (GameObject* a : boxes) {
            auto* box = a->GetComponent<BoxCollider>();
            std::vector<Collider*> expected;
            for (GameObject* b : boxes) {
                auto* other = b->GetComponent<BoxCollider>();
                // For a box that is switched off the expected list stays empty, so Touching must
                // give nothing for it either.
                if (a == b || !box->Enabled() || !other->Enabled()) continue;
                // Overlaps tests the two shapes directly, without the sweep, which makes it the
                // measure here. Two solids are left out even when they overlap.
                if ((box->isTrigger || other->isTrigger) && box->Overlaps(*other)) expected.push_back(other);
            }
            // Touching lists by registration order, which toggling changes: compare the sets.
            std::vector<Collider*> found = collisions.Touching(*box);
            // Sorted by address, an order without meaning but the same for both lists.
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            // Stops at the first difference, as later frames would only repeat it many times over.
            ASSERT_EQ(found, expected) << a->Name() << " at frame " << frame;
        }
    }
}

}  // namespace
}  // namespace engine::testing
