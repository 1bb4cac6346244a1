/*
 * Checks when components hear of their own life: waking, starting, updating, being switched off,
 * destroyed, paused or replaced with their scene. The tests put Probe components into a scene,
 * drive the engine one frame of 1/60 s at a time and compare the shared journal with the exact
 * calls expected. Waking happens at once, outside a build, while Start waits for a frame.
 * Destruction and scene changes asked for during a frame take effect at its end. Several tests
 * clear the journal after the set-up so that only the later calls are compared.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/platform_core/Probe.h"

namespace engine::testing {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine: teardown still writes to it
    Engine engine;
    // Bound to the scene the engine starts with. Tests that load another scene ask the engine for
    // the current one again, since this reference does not follow.
    Scene& scene = engine.CurrentScene();
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
};

TEST_F(LifecycleTest, CallsRunInDocumentedOrderAcrossFrames) {
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// The child wakes inside AddComponent but gets no Start, Update or LateUpdate in the frame that
// made it. The check on ChildCount keeps the second frame from adding another "b".
TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&journal, "a").onUpdate = [this](Probe& self) {
        if (self.gameObject().ChildCount() > 0) return;
        self.gameObject().CreateChild("b").AddComponent<Probe>(&journal, "b");
    };
    Step();
    EXPECT_EQ(Only(journal, "b."), (Journal{"b.Awake", "b.OnEnable"}));
    Step();
    EXPECT_EQ(Only(journal, "b."), (Journal{"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}));
}

// Outside a build AddComponent wakes the component immediately. Within one, waking waits for
// EndBuild, which finishes Awake and OnEnable for one object before it turns to the next.
TEST_F(LifecycleTest, BuildDefersWakeUntilReferencesAreFilled) {
    scene.BeginBuild();
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&journal, "a");
    GameObject& b = scene.CreateObject("b");
    b.AddComponent<Probe>(&journal, "b");
    EXPECT_TRUE(journal.empty());
    scene.EndBuild();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    scene.BeginBuild();
    GameObject& a = scene.CreateObject("a");
    // Switched off before the component is added, so there is never a moment in which it could
    // wake.
    a.SetActive(false);
    a.AddComponent<Probe>(&journal, "a");
    scene.EndBuild();
    Step();
    EXPECT_TRUE(journal.empty());
    a.SetActive(true);
    Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// The child keeps its own active flag and is off only through its parent. Coming back brings
// OnEnable but no second Awake or Start, as those run once in a component's life.
TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = parent.CreateChild("c");
    child.AddComponent<Probe>(&journal, "c");
    Step();
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Step();
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
    journal.clear();
    parent.SetActive(true);
    Step();
    EXPECT_EQ(journal, (Journal{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsObject) {
    GameObject& a = scene.CreateObject("a");
    auto& probe = a.AddComponent<Probe>(&journal, "a");
    Step();
    journal.clear();
    probe.SetEnabled(false);
    Step();
    EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyedObjectFinishesItsFrame) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    a.AddComponent<Probe>(&journal, "a");
    b.AddComponent<Probe>(&journal, "b");
    Step();
    journal.clear();
    // a destroys b during its update; b still updates this frame, then goes.
    a.GetComponent<Probe>()->onUpdate = [](Probe& self) {
        // Finds the target by name on every update instead of holding a reference, so nothing
        // happens once "b" is gone.
        if (GameObject* target = self.scene().Find("b")) self.scene().Destroy(*target);
    };
    Step();
    EXPECT_EQ(Only(journal, "b."), (Journal{"b.Update", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(scene.Find("b"), nullptr);
    EXPECT_EQ(scene.RootCount(), 1);
}

// Both are marked in the same frame, and the child is reached twice: by itself and through its
// parent. It must still be torn down once. The prefix "c.On" leaves out Awake and the updates. The
// id, unlike the reference, can still be asked about afterwards and gives null.
TEST_F(LifecycleTest, DestroyingParentTakesChildrenOnce) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = parent.CreateChild("c");
    child.AddComponent<Probe>(&journal, "c");
    ObjectId childId = child.Id();
    scene.Destroy(child);
    scene.Destroy(parent);
    Step();
    EXPECT_EQ(Only(journal, "c.On"), (Journal{"c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(scene.Resolve(childId), nullptr);
    EXPECT_EQ(scene.RootCount(), 0);
}

// Half a second is 30 frames. The checks stand at 29 and 31, so rounding in the summed frame times
// cannot decide the result.
TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
    GameObject& a = scene.CreateObject("a");
    scene.Destroy(a, 0.5f);
    Step(29);
    EXPECT_NE(scene.Find("a"), nullptr);
    Step(2);
    EXPECT_EQ(scene.Find("a"), nullptr);
}

// Only a change of the paused state is passed on, and the inactive object hears neither pause nor
// quit.
TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&journal, "a");
    GameObject& off = scene.CreateObject("off");
    off.AddComponent<Probe>(&journal, "off");
    off.SetActive(false);
    journal.clear();
    engine.Pause(true);
    engine.Pause(true);  // no second call for the same state
    engine.Pause(false);
    engine.Quit();
    EXPECT_EQ(journal, (Journal{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesEverything) {
    engine.RegisterScene("one", [this](Scene& s) { s.CreateObject("x").AddComponent<Probe>(&journal, "x"); });
    engine.RegisterScene("two", [this](Scene& s) { s.CreateObject("y").AddComponent<Probe>(&journal, "y"); });
    engine.LoadScene("one");
    Step();
    journal.clear();
    // Outside a frame the change happens within the call: the old scene is torn down completely
    // before the new one wakes.
    engine.LoadScene("two");
    EXPECT_EQ(journal, (Journal{"x.OnDisable", "x.OnDestroy", "y.Awake", "y.OnEnable"}));
    EXPECT_EQ(engine.CurrentScene().Name(), "two");
    EXPECT_NE(engine.CurrentScene().Find("y"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadDuringFrameWaitsForItsEnd) {
    engine.RegisterScene("one", [](Scene& s) { s.CreateObject("x"); });
    engine.RegisterScene("two", [](Scene& s) { s.CreateObject("y"); });
    engine.LoadScene("one");
    // The request comes from a component of the scene to be replaced. Replacing it at once would
    // destroy that component while its update is still running, so the old scene finishes the
    // frame first.
    engine.CurrentScene().Find("x")->AddComponent<Probe>(&journal, "x").onUpdate = [](Probe&) {
        Engine::Current().LoadScene("two");
    };
    Step();
    EXPECT_EQ(engine.CurrentScene().Name(), "two");
    EXPECT_EQ(Only(journal, "x.Update"), (Journal{"x.Update"}));
}

}  // namespace
}  // namespace engine::testing
