// Timers, routines and tweens, and how each of them ends with its owner.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/platform_core/Probe.h"

namespace engine::testing {
namespace {

// Sixty steps make a second. The sum of many such floats is not exact, so timing checks usually
// stay a frame clear of the due moment.
constexpr float kStep = 1.0f / 60.0f;

class SchedulingTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine: teardown still writes to it
    Engine engine;
    Scene& scene = engine.CurrentScene();
    // The references below are set in order of declaration: the scene needs the engine, the object
    // needs the scene, and the probe needs the object and the journal.
    GameObject& object = scene.CreateObject("o");
    Probe& probe = object.AddComponent<Probe>(&journal, "p");

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    // Counts by the prefix "p.", so ticks of other probes in the same journal are left out.
    int Ticks() const { return int(Only(journal, "p.Tick").size()); }
};

// ---- systems ----

// A service installed for the first time from inside a pass (a click that vibrates) joins the next one.
TEST(SystemsTest, ASystemInstalledDuringAPassRunsFromTheNextPass) {
    struct Late : EngineSystem {
        int passes = 0;
        // Counts the passes that reached it; zero after the first step shows that it was not
        // called in the pass that installed it.
        void EarlyUpdate(const FrameTime&) override { ++passes; }
    };
    struct Installer : EngineSystem {
        Engine* engine = nullptr;
        Late* late = nullptr;
        void EarlyUpdate(const FrameTime&) override {
            // Enough systems that the list has to grow while it is being walked.
            if (!late)
                for (int i = 0; i < 40; ++i) late = &engine->AddSystem<Late>();
        }
    };
    // The first step installs the late systems and runs none of them; the second runs the last one
    // installed exactly once. The guard on `late` keeps the second pass from installing more.
    Engine engine;
    engine.AddSystem<Installer>().engine = &engine;
    engine.Step(kStep);
    Late* late = engine.GetSystem<Installer>()->late;
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->passes, 0);
    engine.Step(kStep);
    EXPECT_EQ(late->passes, 1);
}

// ---- timers ----

TEST_F(SchedulingTest, DelayedCallFiresOnceWhenDue) {
    probe.Invoke("Tick", 0.5f);
    EXPECT_TRUE(probe.IsInvoking("Tick"));
    Step(29);
    EXPECT_EQ(Ticks(), 0);
    Step(2);
    EXPECT_EQ(Ticks(), 1);
    EXPECT_FALSE(probe.IsInvoking("Tick"));
    Step(60);
    EXPECT_EQ(Ticks(), 1);
}

// 301 frames are just over five seconds, so calls fall due at 1, 2, 3, 4 and 5 s. The extra frame
// covers rounding; a sixth call is not due before frame 360.
TEST_F(SchedulingTest, RepeatingCallKeepsItsRate) {
    probe.InvokeRepeating("Tick", 1.0f, 1.0f);
    Step(60 * 5 + 1);
    EXPECT_EQ(Ticks(), 5);
}

// The repeating call would have fired several times within 30 frames. The other timer of the same
// component still runs, and an operation that takes an integer gets 0 when none is given, hence
// "Count0".
TEST_F(SchedulingTest, CancelByNameLeavesOthers) {
    probe.InvokeRepeating("Tick", 0.1f, 0.1f);
    probe.Invoke("Count", 0.2f);
    probe.CancelInvoke("Tick");
    Step(30);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_EQ(Only(journal, "p.Count"), (Journal{"p.Count0"}));
}

// The call due at 0.05 s goes first though it was created last. The two due at 0.1 s go in the
// order the timers were made, so "q" comes before "p" although p's component is older.
TEST_F(SchedulingTest, TimersFireByDueTimeThenByCreation) {
    GameObject& other = scene.CreateObject("q");
    Probe& second = other.AddComponent<Probe>(&journal, "q");
    second.Invoke("Tick", 0.1f);
    probe.Invoke("Tick", 0.1f);
    second.Invoke("Count", 0.05f);
    Step(10);
    EXPECT_EQ(Only(journal, "q.Count").size(), 1u);
    Journal calls;
    for (const auto& e : journal)
        if (e.find(".Tick") != std::string::npos || e.find(".Count") != std::string::npos) calls.push_back(e);
    EXPECT_EQ(calls, (Journal{"q.Count0", "q.Tick", "p.Tick"}));
}

// The unknown name is reported by Invoke itself, before any frame runs, so capturing starts ahead
// of it. No timer is left behind.
TEST_F(SchedulingTest, UnknownOperationIsReportedNotRun) {
    Log::StartCapture();
    probe.Invoke("NoSuchThing", 0.0f);
    EXPECT_TRUE(Log::Captured("no operation \"NoSuchThing\" on Probe"));
    Log::StopCapture();
    EXPECT_FALSE(probe.IsInvoking("NoSuchThing"));
}

TEST_F(SchedulingTest, OperationsCallableByNameWithAnInteger) {
    EXPECT_TRUE(probe.CallOperation("Count", 7));
    EXPECT_FALSE(probe.CallOperation("Missing"));
    EXPECT_EQ(Only(journal, "p.Count"), (Journal{"p.Count7"}));
    EXPECT_EQ(probe.TypeName(), "Probe");
}

// ---- routines ----

Routine Waits(Journal& j) {
    // Runs inside StartCoroutine, before any frame. The journal is held by reference across the
    // waits, so it has to outlive the routine.
    j.push_back("r.begin");
    co_await WaitForSeconds(1.0f);
    j.push_back("r.after-second");
    co_await NextFrame();
    j.push_back("r.after-frame");
}

Routine Inner(Journal& j) {
    j.push_back("inner.begin");
    co_await NextFrame();
    j.push_back("inner.end");
}

Routine Outer(Journal& j) {
    j.push_back("outer.begin");
    // The caller stays suspended until Inner has run to its end, so "outer.end" can only follow
    // "inner.end".
    co_await Inner(j);
    j.push_back("outer.end");
}

// After 59 frames the second is not yet over; frame 60 brings "r.after-second" and frame 61
// "r.after-frame". A finished routine no longer counts as running.
TEST_F(SchedulingTest, RoutineRunsToFirstWaitThenResumesWhenDue) {
    probe.StartCoroutine(Waits(journal));
    EXPECT_EQ(Only(journal, "r."), (Journal{"r.begin"}));
    Step(59);
    EXPECT_EQ(Only(journal, "r.").size(), 1u);
    Step();
    EXPECT_EQ(Only(journal, "r.").size(), 2u);
    Step();
    EXPECT_EQ(Only(journal, "r."), (Journal{"r.begin", "r.after-second", "r.after-frame"}));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(SchedulingTest, AwaitedRoutineResumesItsCaller) {
    probe.StartCoroutine(Outer(journal));
    Step(2);
    Journal expected{"outer.begin", "inner.begin", "inner.end", "outer.end"};
    Journal seen;
    for (const auto& e : journal)
        if (e.find("inner.") == 0 || e.find("outer.") == 0) seen.push_back(e);
    EXPECT_EQ(seen, expected);
}

// The flag is true when the routine starts, yet it does not go on, because the first check comes
// with the next frame. By then the flag is false, so three more frames pass without effect.
TEST_F(SchedulingTest, WaitUntilChecksFromNextFrame) {
    bool ready = true;
    int resumed = 0;
    // State comes in as parameters, not captures: parameters are stored with the suspended
    // routine, while captures belong to the lambda object and are gone once that is.
    auto routine = [](bool& flag, int& count) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        ++count;
    };
    probe.StartCoroutine(routine(ready, resumed));
    EXPECT_EQ(resumed, 0);
    ready = false;
    Step(3);
    EXPECT_EQ(resumed, 0);
    ready = true;
    Step();
    EXPECT_EQ(resumed, 1);
}

// Waiting for room, each waiter taking a place when it goes on: shared waits must go on in the frames
// and the order plain ones do, whether the room comes from a routine before them in the pass, one
// after them, or from outside the pass; through the list closing up, a waiter that goes away while
// it waits, and a waiter that starts another.
struct Room {
    // Places left. AddRoom raises it, and each waiter that goes on lowers it by one.
    int free = 0;
};

template <bool Shared>
Routine TakePlace(Room* room, Journal* journal, std::string name, int followers = 0) {
    // Looks at the shared count each time it is called, so one waiter going on can close the way
    // for the next. The name is passed by value because the routine outlives the caller's string.
    auto hasRoom = [room] { return room->free > 0; };
    if constexpr (Shared)
        co_await AsSoonAsShared(hasRoom);
    else
        co_await AsSoonAs(hasRoom);
    // No wait lies between going on and taking the place, so a waiter checked later sees the lower
    // count.
    --room->free;
    // The frame number goes into the entry, so comparing journals compares the moment as well as
    // the order.
    journal->push_back(name + "@" + std::to_string(Engine::Current().Time().frameCount));
    // Each follower starts the next with one fewer to go: "a5" with 2 starts "a5+", which starts
    // "a5++", which starts none. They begin to wait in the middle of a pass.
    if (followers > 0) {
        auto* owner = Engine::Current().CurrentScene().Find("waiters")->GetComponent<Probe>();
        owner->StartCoroutine(TakePlace<Shared>(room, journal, name + "+", followers - 1));
    }
}

Routine AddRoom(Room* room, int places, float afterSeconds) {
    co_await WaitForSeconds(afterSeconds);
    room->free += places;
}

template <bool Shared>
Journal PlayRooms() {
    Journal journal;
    Engine engine;
    Scene& scene = engine.CurrentScene();
    // These probes only own routines. With no journal they write nothing, so the result holds
    // waiters' entries alone.
    Probe& waiters = scene.CreateObject("waiters").AddComponent<Probe>(nullptr, "w");
    GameObject& leaving = scene.CreateObject("leaving");
    Probe& leaver = leaving.AddComponent<Probe>(nullptr, "l");
    Room a, b;
    auto wait = [&](Probe& owner, Room& room, const std::string& name, int followers = 0) {
        owner.StartCoroutine(TakePlace<Shared>(&room, &journal, name, followers));
    };
    // Twenty routines that end after one frame, ahead of all the waiters, so the list has to close
    // up while the others wait.
    for (int i = 0; i < 20; ++i) waiters.StartCoroutine([]() -> Routine { co_await NextFrame(); }());
    for (int i = 0; i < 4; ++i) wait(waiters, a, "a" + std::to_string(i));
    // Started between a3 and a4, so the room it adds has waiters both before and after it in the
    // list.
    waiters.StartCoroutine(AddRoom(&a, 3, 0.1f));
    // First in line for b, but its owner is destroyed after the eleventh step, at about 0.18 s,
    // before b gets its first place at 0.2 s. It must neither take a place nor hold up those
    // behind it.
    wait(leaver, b, "gone");
    for (int i = 4; i < 8; ++i) wait(waiters, a, "a" + std::to_string(i), i == 5 ? 2 : 0);
    for (int i = 0; i < 3; ++i) wait(waiters, b, "b" + std::to_string(i));
    waiters.StartCoroutine(AddRoom(&b, 1, 0.2f));
    waiters.StartCoroutine(AddRoom(&a, 4, 0.3f));
    for (int i = 8; i < 10; ++i) wait(waiters, a, "a" + std::to_string(i));
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(kStep);
        if (frame == 10) scene.Destroy(leaving);
        // Room added between two passes. In all a gets 3 + 4 + 5 = 12 places for ten waiters and
        // two followers, and b gets 1 + 2 = 3 for three waiters, so everyone left gets in.
        if (frame == 25) a.free += 5, b.free += 2;
    }
    return journal;
}

// The plain waits serve as the reference. The size check, 12 + 3 = 15, keeps two journals that are
// equally short from passing as equal.
TEST_F(SchedulingTest, SharedWaitsGoOnAsPlainOnes) {
    const Journal plain = PlayRooms<false>();
    EXPECT_EQ(PlayRooms<true>(), plain);
    EXPECT_EQ(plain.size(), 15u) << "every waiter but the one that went away, and two followers";
}

// Switching off ends the routine for good; it is not merely paused. The 120 frames after
// reactivation are twice its wait, so a resumed one would have shown.
TEST_F(SchedulingTest, RoutineOfDeactivatedObjectNeverResumes) {
    probe.StartCoroutine(Waits(journal));
    object.SetActive(false);
    Step(120);
    object.SetActive(true);
    Step(120);
    EXPECT_EQ(Only(journal, "r."), (Journal{"r.begin"}));
}

// Deactivation stops what still runs however the component's earlier routines ended.
TEST_F(SchedulingTest, DeactivationStopsARoutineStartedAfterOthersEnded) {
    // Ends within StartCoroutine, without ever waiting. The next routine is stopped by its id
    // instead, so two different endings come before the one that has to be found and stopped.
    auto once = []() -> Routine { co_return; };
    probe.StartCoroutine(once());
    probe.StopCoroutine(probe.StartCoroutine(Waits(journal)));
    probe.StartCoroutine(Waits(journal));
    Step();
    object.SetActive(false);
    Step(200);
    // The prefix is "r.after" because "r.begin" is rightly there twice, once for each routine that
    // started.
    EXPECT_TRUE(Only(journal, "r.after").empty());
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(SchedulingTest, StopOneRoutineByIdKeepsTheOther) {
    RoutineId first = probe.StartCoroutine(Waits(journal));
    probe.StartCoroutine(Outer(journal));
    probe.StopCoroutine(first);
    Step(120);
    EXPECT_EQ(Only(journal, "r."), (Journal{"r.begin"}));
    EXPECT_EQ(Only(journal, "outer.end").size(), 1u);
}

// ---- everything ends with its owner ----

TEST_F(SchedulingTest, DestroyStopsRoutinesTimersAndTweens) {
    probe.StartCoroutine(Waits(journal));
    probe.InvokeRepeating("Tick", 0.5f, 0.5f);
    bool completed = false;
    scene.Tweens().Move(object, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    scene.Destroy(object);
    Step(200);
    EXPECT_EQ(Only(journal, "r."), (Journal{"r.begin"}));
    EXPECT_EQ(Ticks(), 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    EXPECT_EQ(scene.Timers().PendingCount(), 0u);
    EXPECT_EQ(scene.Tweens().PlayingCount(), 0u);
}

// ---- tweens ----

TEST_F(SchedulingTest, TweenReachesTargetAndCompletesInCreationOrder) {
    Journal done;
    GameObject& other = scene.CreateObject("other");
    scene.Tweens().Move(object, {6, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done.push_back("a");
    });
    scene.Tweens().ScaleTo(other, {2, 2, 2}, 0.5f).OnComplete([&] { done.push_back("b"); });
    Step(15);
    EXPECT_NEAR(object.transform().Position().x, 3.0f, 0.01f);
    Step(16);
    EXPECT_EQ(done, (Journal{"a", "b"}));
    EXPECT_EQ(object.transform().Position(), (Vec3{6, 0, 0}));
    EXPECT_EQ(other.transform().LocalScale(), (Vec3{2, 2, 2}));
}

// A tween without duration must give its exact target and its callback on the first step, not
// divide by zero time.
TEST_F(SchedulingTest, ZeroDurationCompletesOnNextAdvance) {
    bool done = false;
    float value = 0;
    scene.Tweens().Float(object, &value, 1.0f, 0.0f).OnComplete([&] { done = true; });
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
}

// Killing with completion puts the value at its end and calls back; killing without leaves the
// value where it was, still 0 here as no frame has run. The step afterwards shows that a killed
// tween writes no more, which matters because `value` ends with the loop round.
TEST_F(SchedulingTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float expectedValue;
        bool expectedCallback;
    };
    for (Case c : {Case{true, 1.0f, true}, Case{false, 0.0f, false}}) {
        float value = 0;
        bool called = false;
        TweenHandle h = scene.Tweens().Float(object, &value, 1.0f, 10.0f).OnComplete([&] { called = true; });
        h.Kill(c.complete);
        Step();
        EXPECT_EQ(value, c.expectedValue) << "complete=" << c.complete;
        EXPECT_EQ(called, c.expectedCallback) << "complete=" << c.complete;
        EXPECT_FALSE(h.IsPlaying());
    }
}

// The second tween is made inside the first one's callback and takes its start from the object
// then, {1,0,0}. Eight of its 15 frames give 2 * 8/15 = 1.07 along y, within the 0.1 allowed;
// after 16 it stands exactly on the target.
TEST_F(SchedulingTest, ChainedTweenStartsFromWhereTheFirstEnded) {
    scene.Tweens().MoveLocal(object, {1, 0, 0}, 0.25f).OnComplete([this] {
        scene.Tweens().MoveLocal(object, {1, 2, 0}, 0.25f).SetEase(Ease::Linear);
    });
    Step(15);
    EXPECT_EQ(object.transform().LocalPosition(), (Vec3{1, 0, 0}));
    Step(8);  // the second tween began the frame after the first ended
    EXPECT_NEAR(object.transform().LocalPosition().y, 1.0f, 0.1f);
    Step(8);
    EXPECT_EQ(object.transform().LocalPosition(), (Vec3{1, 2, 0}));
}

// The delay takes the first 30 frames, the way up the next 30, and the second loop plays backwards
// to 0. That makes 1.5 s, or 90 frames, and 91 are run.
TEST_F(SchedulingTest, DelayAndYoyoLoops) {
    float value = 0;
    scene.Tweens().Float(object, &value, 1.0f, 0.5f).SetDelay(0.5f).SetLoops(2, true).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(value, 1.0f, 0.05f);
    Step(31);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(scene.Tweens().PlayingCount(), 0u);
}

// Ten frames are in the middle of the punch, 40 are past its 30. The scale must return exactly, or
// repeated punches would slowly change an object's size.
TEST_F(SchedulingTest, PunchScaleReturnsToStart) {
    object.transform().SetLocalScale({2, 2, 2});
    scene.Tweens().PunchScale(object, {0.5f, 0.5f, 0.5f}, 0.5f);
    Step(10);
    EXPECT_NE(object.transform().LocalScale(), (Vec3{2, 2, 2}));
    Step(30);
    EXPECT_EQ(object.transform().LocalScale(), (Vec3{2, 2, 2}));
}

// Walks the enum by number, which needs Linear first, OutElastic last and no gaps between them; a
// curve added after OutElastic would not be covered. Curves may overshoot in between, as only the
// ends are checked.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = int(Ease::Linear); e <= int(Ease::OutElastic); ++e) {
        EXPECT_NEAR(Evaluate(Ease(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(Ease(e), 1.0f), 1.0f, 1e-5f) << e;
    }
}

}  // namespace
}  // namespace engine::testing
