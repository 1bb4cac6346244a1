// Transforms, lookups, instantiation, the singleton accessor and random numbers.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "tests/platform_core/Probe.h"

namespace engine::testing {
namespace {

// Compares axis by axis, so a failure names the component that is off. The default eps leaves room
// for the rounding that sines and cosines bring in; values that must match exactly need another
// check.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// One rotation can be written as several angle triples, so the angles that come back need not be
// the ones put in. The test therefore builds a second quaternion from them and compares rotations:
// the dot product of two unit quaternions is 1 or -1 when they turn the same way, hence the
// absolute value.
TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0},     {30, 0, 0},   {0, 90, 0},  {0, 0, 45},
                          {10, 200, 30}, {80, 45, 10}, {350, 10, 5}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Same rotation (q and -q are the same).
        float dot = q.x * back.x + q.y * back.y + q.z * back.z + q.w * back.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

// Fixes the turning sense: a yaw of +90 takes forward to the right, not to the left. LookRotation
// must agree with it, since looking along +x gives the same turn. A flipped sign in either one
// would mirror whatever is placed by yaw.
TEST(MathTest, YawTurnsForwardTowardRight) {
    ExpectNear(Quat::Euler({0, 90, 0}) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
}

class HierarchyTest : public ::testing::Test {
protected:
    Journal j;  // outlives the engine: teardown still writes to it
    Engine engine;
    Scene& scene = engine.CurrentScene();
};

// The parent's scale applies first, then its turn, then its position: {0,0,1} grows to {0,0,2},
// turns to {2,0,0} and lands at {12,0,0}. Setting a world position undoes these in reverse:
// {10,4,0} less {10,0,0} is {0,4,0}, which the yaw leaves alone, and half of it is {0,2,0}.
TEST_F(HierarchyTest, ChildWorldPoseFollowsParent) {
    GameObject& parent = scene.CreateObject("p");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = parent.CreateChild("c");
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().Position(), {12, 0, 0});
    child.transform().SetPosition({10, 4, 0});
    ExpectNear(child.transform().LocalPosition(), {0, 2, 0});
}

// The changes add up, so the order of the cases matters and each expected value holds only after
// those before it. The child's own offset stays {0,0,1} throughout; just the objects above it
// change.
TEST_F(HierarchyTest, WorldPoseFollowsEveryChangeUpTheChain) {
    // World poses are kept between reads: each change above a child must reach it.
    GameObject& grand = scene.CreateObject("g");
    GameObject& parent = grand.CreateChild("p");
    GameObject& child = parent.CreateChild("c");
    GameObject& other = scene.CreateObject("o");
    child.transform().SetLocalPosition({0, 0, 1});
    struct Case {
        const char* change;
        std::function<void()> apply;
        // World position of the child after this change and all the earlier ones. For example,
        // once the parent is turned and doubled the offset is {2,0,0}, so moving the grandparent
        // to {0,5,0} gives {2,5,0}.
        Vec3 expected;
    };
    // The fifth case keeps the local pose, so the child drops the old chain's turn and scale and
    // stands at {0,0,1} under an untouched parent. The last case then shows that it listens to the
    // new parent: 3 + 1 = 4 along z.
    const Case cases[] = {
        {"grandparent moves",
         [&] {
             grand.transform().SetLocalPosition({10, 0, 0});
         },
         {10, 0, 1}},
        {"parent turns",
         [&] {
             parent.transform().SetLocalEulerAngles({0, 90, 0});
         },
         {11, 0, 0}},
        {"parent grows",
         [&] {
             parent.transform().SetLocalScale({2, 2, 2});
         },
         {12, 0, 0}},
        {"grandparent moved by world position",
         [&] {
             grand.transform().SetPosition({0, 5, 0});
         },
         {2, 5, 0}},
        {"child moves to another parent", [&] { child.SetParent(&other, false); }, {0, 0, 1}},
        {"new parent moves",
         [&] {
             other.transform().SetLocalPosition({0, 0, 3});
         },
         {0, 0, 4}},
    };
    for (const Case& c : cases) {
        (void)child.transform().Position();  // read first, so a stale pose would show
        c.apply();
        SCOPED_TRACE(c.change);
        ExpectNear(child.transform().Position(), c.expected);
    }
}

// The world position, rotation and scale are each kept on their own: whichever was read before a
// change, every part read after it is the one a chain never read before gives, bit for bit.
TEST_F(HierarchyTest, KeptWorldPartsEqualThoseOfAFreshChain) {
    // Grandparent, parent and child in that order; Change::link indexes this array.
    struct Chain {
        GameObject* links[3];
    };
    // Gives a chain under a new root with default local poses and no world value read yet, which
    // is what makes it usable as the reference.
    auto build = [&] {
        GameObject& grand = scene.CreateObject("g");
        GameObject& parent = grand.CreateChild("p");
        return Chain{{&grand, &parent, &parent.CreateChild("c")}};
    };
    // Copies local values only. The target must work out its world values by itself; copying world
    // values would carry over the very results under test.
    auto copyLocals = [](const Chain& from, const Chain& to) {
        for (int i = 0; i < 3; ++i) {
            const Transform& a = from.links[i]->transform();
            Transform& b = to.links[i]->transform();
            b.SetLocalPosition(a.LocalPosition());
            b.SetLocalRotation(a.LocalRotation());
            b.SetLocalScale(a.LocalScale());
        }
    };
    // Compares bytes, not values within a tolerance: a kept part has to come from the same
    // arithmetic as a fresh one, and even 0.0 against -0.0 counts as a difference.
    auto expectSameBits = [](const Transform& kept, const Transform& fresh) {
        const Vec3 p = kept.Position(), fp = fresh.Position(), s = kept.LossyScale(), fs = fresh.LossyScale();
        const Quat r = kept.Rotation(), fr = fresh.Rotation();
        EXPECT_EQ(std::memcmp(&p, &fp, sizeof p), 0) << "position";
        EXPECT_EQ(std::memcmp(&r, &fr, sizeof r), 0) << "rotation";
        EXPECT_EQ(std::memcmp(&s, &fs, sizeof s), 0) << "scale";
    };
    struct Change {
        const char* name;
        int link;  // 0 grandparent, 1 parent, 2 child
        std::function<void(Transform&)> apply;
    };
    // Covers position, rotation and scale at each level, plus two world setters that have to read
    // the chain above them to find the local value. One chain takes the whole table four times, so
    // its state builds up from one entry to the next.
    const Change changes[] = {
        {"grandparent moves", 0,
         [](Transform& t) {
             t.SetLocalPosition({10, 1, -3});
         }},
        {"grandparent turns", 0,
         [](Transform& t) {
             t.SetLocalEulerAngles({10, 35, 5});
         }},
        {"grandparent grows", 0,
         [](Transform& t) {
             t.SetLocalScale({2, 3, 0.5f});
         }},
        {"parent moves", 1,
         [](Transform& t) {
             t.SetLocalPosition({0.3f, 0, 7});
         }},
        {"parent turns", 1,
         [](Transform& t) {
             t.SetLocalRotation(Quat::Euler({0, 71, 20}));
         }},
        {"parent grows", 1,
         [](Transform& t) {
             t.SetLocalScale({1.5f, 1, 1.5f});
         }},
        {"child moves", 2,
         [](Transform& t) {
             t.SetLocalPosition({0, 0, 1});
         }},
        {"child turns", 2,
         [](Transform& t) {
             t.SetLocalEulerAngles({0, 200, 0});
         }},
        {"child grows", 2,
         [](Transform& t) {
             t.SetLocalScale({3, 3, 3});
         }},
        {"child moved by world position", 2,
         [](Transform& t) {
             t.SetPosition({4, 5, 6});
         }},
        {"parent turned by world rotation", 1,
         [](Transform& t) {
             t.SetRotation(Quat::Euler({5, 15, 0}));
         }},
    };
    // Which world part is read just before a change. The loop below compares pointers with the
    // entries of this array, which works because `read` is taken from the array itself; "nothing"
    // matches none of the three tests.
    const char* const readFirst[] = {"position", "rotation", "scale", "nothing"};
    Chain kept = build();
    for (const char* read : readFirst)
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + " after reading the " + read);
            // Reads the part on all three links, so that a value may be kept at every level when
            // the change comes, not just on the link that changes.
            for (GameObject* link : kept.links) {
                const Transform& t = link->transform();
                if (read == readFirst[0]) (void)t.Position();
                if (read == readFirst[1]) (void)t.Rotation();
                if (read == readFirst[2]) (void)t.LossyScale();
            }
            change.apply(kept.links[change.link]->transform());
            // Built after the change, so no world value of this chain can date from before it. The
            // copied locals already include what a world setter worked out on the kept chain.
            const Chain fresh = build();
            copyLocals(kept, fresh);
            for (int i = 0; i < 3; ++i)
                expectSameBits(kept.links[i]->transform(), fresh.links[i]->transform());
            // Destroying the root takes the parent and child with it. The 4 rounds of 11 changes
            // build 44 such chains.
            scene.Destroy(*fresh.links[0]);
        }
}

// A world rotation set again every frame (a canvas facing the camera) is kept as the local rotation it
// gave, until the local rotation or the parent's turn changes.
TEST_F(HierarchyTest, AWorldRotationSetAgainFollowsWhatChangedSince) {
    GameObject& parent = scene.CreateObject("p");
    parent.transform().SetLocalEulerAngles({0, 40, 0});
    GameObject& child = parent.CreateChild("c");
    const Quat facing = Quat::Euler({30, 180, 0});
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The first case is the plain repeat, where the kept result still holds. The last one keeps
    // the local rotation while the parent changes to an unturned one, so the world rotation shifts
    // although nobody touched the child's rotation; it stays last because the child then no longer
    // hangs under `parent`.
    const Case cases[] = {
        {"nothing", [] {}},
        {"own local rotation",
         [&] {
             child.transform().SetLocalEulerAngles({0, 0, 90});
         }},
        {"own local rotation as a quaternion",
         [&] {
             child.transform().SetLocalRotation(Quat::Euler({5, 5, 5}));
         }},
        {"parent turns",
         [&] {
             parent.transform().SetLocalEulerAngles({0, -70, 10});
         }},
        {"another parent", [&] { child.SetParent(&scene.CreateObject("q"), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        child.transform().SetRotation(facing);
        c.apply();
        child.transform().SetRotation(facing);
        const Quat r = child.transform().Rotation();
        EXPECT_NEAR(std::fabs(r.x * facing.x + r.y * facing.y + r.z * facing.z + r.w * facing.w), 1.0f,
                    1e-5f);
    }
}

// With true the world pose stays and the local one is recomputed: 1 - 5 = -4 along x. With false
// the local pose stays, so leaving the parent turns {-4,1,1} into the world position. A null
// parent makes the object a root again, hence two roots.
TEST_F(HierarchyTest, ReparentingKeepsWorldPoseWhenAsked) {
    GameObject& a = scene.CreateObject("a");
    a.transform().SetLocalPosition({5, 0, 0});
    GameObject& b = scene.CreateObject("b");
    b.transform().SetLocalPosition({1, 1, 1});
    b.SetParent(&a, true);
    ExpectNear(b.transform().Position(), {1, 1, 1});
    ExpectNear(b.transform().LocalPosition(), {-4, 1, 1});
    b.SetParent(nullptr, false);
    ExpectNear(b.transform().Position(), {-4, 1, 1});
    EXPECT_EQ(scene.RootCount(), 2);
}

// A path searched from the scene starts with the root's name; one searched from an object starts
// with its child's name. A missing step gives null, not the deepest match.
TEST_F(HierarchyTest, FindByPathTagAndType) {
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& bg = canvas.CreateChild("FillBg");
    GameObject& fill = bg.CreateChild("FillImage");
    fill.SetTag("bar");
    fill.AddComponent<Probe>(&j, "f");
    EXPECT_EQ(scene.Find("Canvas/FillBg/FillImage"), &fill);
    EXPECT_EQ(canvas.Find("FillBg/FillImage"), &fill);
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(scene.FindWithTag("bar"), &fill);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), fill.GetComponent<Probe>());
    // The tagged object is still active itself and is switched off only through its parent. Tag
    // and type look-ups skip it all the same; passing true brings inactive objects back into the
    // type search.
    bg.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("bar"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Probe>(true), nullptr);
}

// Look-ups by type keep what they learn per concrete type: the second round reads it back, and must
// still give base-class parts (a second base lies at an offset) and nothing for types not there.
class Shape : public Component {
public:
    virtual int Corners() const = 0;
};
struct Labelled {
    virtual ~Labelled() = default;
    // A value other than zero, so that reading 7 through a looked-up pointer shows that it points
    // at this base and not at the start of the component.
    int label = 7;
};
// Labelled comes second, after the component base, so a pointer to it has to be adjusted; reusing
// the component's address unchanged would be wrong.
class Square : public Behaviour<Square, Shape>, public Labelled {
public:
    int Corners() const override { return 4; }
};
// Shares Shape with Square but has no Labelled: what was learned for one concrete type must not be
// used for the other.
class Circle : public Behaviour<Circle, Shape> {
public:
    int Corners() const override { return 0; }
};

// GetComponent looks at the object alone, so `a` has no Circle although its child has one.
// GetComponentsInChildren includes the object itself and lists it before its children, which gives
// square, then circle.
TEST_F(HierarchyTest, LookupsByTypeFindBasePartsOfEveryConcreteType) {
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&j, "a");
    Square& square = a.AddComponent<Square>();
    GameObject& b = a.CreateChild("b");
    Circle& circle = b.AddComponent<Circle>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a.GetComponent<Shape>(), static_cast<Shape*>(&square));
        EXPECT_EQ(a.GetComponent<Labelled>(), static_cast<Labelled*>(&square));
        EXPECT_EQ(a.GetComponent<Labelled>()->label, 7);
        EXPECT_EQ(a.GetComponent<const Square>(), &square);
        EXPECT_EQ(a.GetComponent<Circle>(), nullptr);
        EXPECT_EQ(b.GetComponent<Shape>(), static_cast<Shape*>(&circle));
        EXPECT_EQ(b.GetComponent<Labelled>(), nullptr);
        EXPECT_EQ(b.GetComponent<Probe>(), nullptr);
        std::vector<Shape*> shapes;
        a.GetComponentsInChildren(shapes);
        EXPECT_EQ(shapes, (std::vector<Shape*>{&square, &circle}));
        EXPECT_EQ(scene.FindObjectsOfType<Shape>().size(), 2u);
        EXPECT_EQ(scene.FindObjectOfType<Labelled>(), static_cast<Labelled*>(&square));
    }
}

// The order goes from a, b, c to b, c, a when `a` is made last, and to b, a, c when it is set to
// index 1. The others close up and keep their order among themselves.
TEST_F(HierarchyTest, SiblingIndexOrdersChildren) {
    GameObject& p = scene.CreateObject("p");
    GameObject& a = p.CreateChild("a");
    p.CreateChild("b");
    p.CreateChild("c");
    a.SetAsLastSibling();
    EXPECT_EQ(p.Child(0).Name(), "b");
    EXPECT_EQ(p.Child(2).Name(), "a");
    a.SetSiblingIndex(1);
    EXPECT_EQ(p.Child(1).Name(), "a");
}

// The template stays outside the scene and is owned by the test, so adding a Probe to it calls
// nothing. Each Instantiate wakes its copy before it returns, and both copies come from the same
// unchanged template.
TEST_F(HierarchyTest, InstantiateDeepCopiesComponentsAndRemapsInnerReferences) {
    auto templ = std::make_unique<GameObject>("Cow");
    GameObject& bar = templ->AddChild(std::make_unique<GameObject>("Bar"));
    bar.transform().SetLocalPosition({0, 3, 0});
    Probe& templProbe = templ->AddComponent<Probe>(&j, "cow");
    // Points inside the template's own tree. A plain member copy would leave both copies pointing
    // at the template's Bar; Probe::RemapReferences is what leads each to its own.
    templProbe.buddy = &bar;
    EXPECT_TRUE(j.empty()) << "templates never run";

    // The given position goes to the root of the copy, so Bar with its local {0,3,0} ends at
    // {7,3,0}.
    GameObject& copy = scene.Instantiate(*templ, {7, 0, 0}, Quat::Identity());
    GameObject& copy2 = scene.Instantiate(*templ);
    EXPECT_EQ(j, (Journal{"cow.Awake", "cow.OnEnable", "cow.Awake", "cow.OnEnable"}));
    auto* probe = copy.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe, &templProbe);
    EXPECT_EQ(probe->buddy, copy.Find("Bar"));
    EXPECT_EQ(copy2.GetComponent<Probe>()->buddy, copy2.Find("Bar"));
    ExpectNear(copy.Find("Bar")->transform().Position(), {7, 3, 0});
    EXPECT_NE(copy.Id(), copy2.Id());
}

class Controller : public Behaviour<Controller>, public Singleton<Controller> {};

// Asking while there is none gives null, and that answer must not stick: the next call finds the
// first controller. Once found, it stays the answer, even when a second one appears.
TEST_F(HierarchyTest, SingletonKeepsFirstAndReportsDuplicates) {
    EXPECT_EQ(Controller::Instance(), nullptr);
    auto& first = scene.CreateObject("one").AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), &first);
    scene.CreateObject("two").AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), &first) << "kept";

    // Here both controllers exist before the first request, so the search meets the duplicate. It
    // returns the first one created and logs the message, which is why capturing has to start
    // before Instance() is called.
    Engine other;  // a fresh scene looks again and sees both
    auto& a = other.CurrentScene().CreateObject("a").AddComponent<Controller>();
    other.CurrentScene().CreateObject("b").AddComponent<Controller>();
    Log::StartCapture();
    EXPECT_EQ(Controller::Instance(), &a);
    EXPECT_TRUE(
        Log::Captured("[Singleton] Something went really wrong  - there should never be more than 1 "
                      "singleton! Reopening the scene might fix it."));
    Log::StopCapture();
}

// Integer ranges leave out the upper end, so Range(3, 7) gives 3 to 6 and exactly four distinct
// values. Float ranges include both ends.
TEST(RandomTest, RangesAndDeterminism) {
    Random a(42), b(42);
    std::map<int, int> seen;
    bool hitMin = false, hitMax = false;
    for (int i = 0; i < 20000; ++i) {
        int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        ++seen[v];
        float f = a.Range(-1.0f, 1.0f);
        // Draws the float that `a` drew as well. Without it the two generators would be out of
        // step and the integer comparison would fail from the next round on.
        b.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    Random c(7);
    // An exact 0 or 1 is rare, so up to 1 << 25 = 33,554,432 values are drawn, stopping as soon as
    // both have turned up. The fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 1 << 25 && !(hitMin && hitMax); ++i) {
        float v = c.Value();
        hitMin |= v == 0.0f;
        hitMax |= v == 1.0f;
    }
    EXPECT_TRUE(hitMin && hitMax) << "both ends of a float range are reachable";
    // An empty integer range gives its lower end instead of failing.
    EXPECT_EQ(Random(1).Range(5, 5), 5);
}

}  // namespace
}  // namespace engine::testing
