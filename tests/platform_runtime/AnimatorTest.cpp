/*
 * Drives an Animator by frames of chosen length and counts the events that reach a listener on the
 * same object. The fixture gives the cow a looping, a one-shot and a second looping state; the
 * tests then change speed, states or bools and compare the listener's counts with the animator's
 * own times. Events find their method by name through the operation table, so a name without an
 * entry there has no receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

// Hears the animation events of its object.
class Hooves : public Behaviour<Hooves> {
public:
    int steps = 0;
    int landings = 0;
    // Left null, landing only counts; when set, the event changes the state while the animator is
    // still raising it.
    Animator* switchOnLanding = nullptr;
    void Step() { ++steps; }
    void Land() {
        ++landings;
        if (switchOnLanding) switchOnLanding->Play("Idle");
    }
    // The names here must match those given to AddEvent.
    static void DeclareOperations(OperationTable& ops) {
        ops.Add<&Hooves::Step>("Step");
        ops.Add<&Hooves::Land>("Land");
    }
};

class AnimatorTest : public RuntimeWorld {
protected:
    // Walk comes first and so is the state that plays from the start. Jump does not loop, and its
    // event sits on the very end of the clip, at 0.4 of 0.4 seconds.
    AnimatorTest() {
        animator.AddState("Walk", 1.0f).AddEvent(0.5f, "Step");
        animator.AddState("Jump", 0.4f, false).AddEvent(0.4f, "Land");
        animator.AddState("Idle", 2.0f);
    }
    // 0.1 s frames keep the arithmetic readable.
    void Seconds(float s) { Step(int(s * 10 + 0.5f), 0.1f); }

    // Each member is made from the one before it, so the order of these declarations matters.
    GameObject& cow = scene.CreateObject("Cow");
    Animator& animator = cow.AddComponent<Animator>();
    Hooves& hooves = cow.AddComponent<Hooves>();
};

TEST_F(AnimatorTest, LoopingEventsFireOncePerLoop) {
    Seconds(3.2f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk") << "the first state plays from the start";
    // 3.2 seconds pass the event at 0.5, 1.5 and 2.5.
    EXPECT_EQ(hooves.steps, 3);
    // Normalized time counts whole loops as well, while the state time below starts again with
    // each loop: 3.2 against 0.2.
    EXPECT_NEAR(animator.CurrentStateNormalizedTime(), 3.2f, 1e-3);
    EXPECT_NEAR(animator.CurrentStateTime(), 0.2f, 1e-3);
    animator.speed = 2;
    Seconds(1.0f);
    // At double speed one second goes from 3.2 to 5.2 and passes 3.5 and 4.5, two more steps.
    EXPECT_EQ(hooves.steps, 5);
}

TEST_F(AnimatorTest, EventsOnTheFrameEdgeFireExactlyOnce) {
    // 0.25 is exact in binary, so every loop has a frame that ends precisely on 0.5 and a next one
    // that begins there; counting both ends would give 20.
    for (int i = 0; i < 40; ++i) Step(1, 0.25f);  // 10 s in steps that land right on the event
    EXPECT_EQ(hooves.steps, 10);
}

TEST_F(AnimatorTest, OneShotClipStopsAtItsEnd) {
    animator.Play("Jump");
    Seconds(2);
    EXPECT_EQ(hooves.landings, 1);
    EXPECT_FLOAT_EQ(animator.CurrentStateNormalizedTime(), 1);
    EXPECT_FLOAT_EQ(animator.CurrentStateTime(), 0.4f);
    animator.Play("Jump");
    Seconds(1);
    EXPECT_EQ(hooves.landings, 1) << "playing the current state carries on";
    // Without the start time the finished clip would stay at its end and the event would not come
    // again.
    animator.Play("Jump", 0);
    Seconds(1);
    EXPECT_EQ(hooves.landings, 2) << "an explicit start time restarts it";
}

TEST_F(AnimatorTest, TheCurrentStateIsFoundByNameWhenTheListChangesUnderIt) {
    animator.Play("Jump");
    AnimatorState trot;
    trot.name = "Trot";
    // Jump moves from index 1 to 2. An animator that kept the index would go on in Walk, whose
    // event at 0.5 would then count a step.
    animator.states.insert(animator.states.begin(), trot);  // Walk takes Jump's place
    Seconds(0.5f);
    EXPECT_EQ(hooves.landings, 1);
    EXPECT_EQ(hooves.steps, 0);
    EXPECT_FLOAT_EQ(animator.CurrentStateNormalizedTime(), 1);
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldClip) {
    hooves.switchOnLanding = &animator;
    animator.Play("Jump");
    Seconds(0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Jump lasts 0.4 of the 0.5 seconds, so Idle may have at most the small rest and must not take
    // over the old clip's time.
    EXPECT_LT(animator.CurrentStateTime(), 0.2f);
}

TEST_F(AnimatorTest, UnknownStatesAndDeafEventsAreLoggedNotFatal) {
    Log::StartCapture();
    animator.Play("Fly");
    animator.AddState("Moo", 0.5f).AddEvent(0.1f, "Moo");
    animator.Play("Moo");
    // The half-second loop raises its event four times in this span, yet the missing receiver may
    // be logged just once.
    Seconds(2);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(animator.CurrentStateName(), "Moo");
    ASSERT_EQ(lines.size(), 2u) << "each problem once";
    EXPECT_NE(lines[0].find("Fly"), std::string::npos);
    EXPECT_NE(lines[1].find("no receiver"), std::string::npos);
}

TEST_F(AnimatorTest, BoolsDriveTransitions) {
    animator.AddTransition("Walk", "Idle", "tired");
    // An empty source name lets the transition start from whichever state is playing, here Idle.
    animator.AddTransition("", "Walk", "hungry");
    EXPECT_FALSE(animator.GetBool("tired"));
    animator.SetBool("tired", true);
    Seconds(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // A bool stays set after the transition it caused; left on, it could send Walk back to Idle.
    animator.SetBool("tired", false);
    animator.SetBool("hungry", true);
    Seconds(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_TRUE(animator.GetBool("hungry"));
}

TEST_F(AnimatorTest, StoppedOrBackwardsPlaybackDoesNotAdvance) {
    for (float speed : {0.0f, -1.0f, NAN}) {
        // None of these speeds may move the time, not even backwards, so the state time is still
        // exactly 0 at the end.
        animator.speed = speed;
        Seconds(2);
    }
    animator.speed = 1;
    animator.SetEnabled(false);
    Seconds(2);
    EXPECT_EQ(hooves.steps, 0);
    EXPECT_EQ(animator.CurrentStateTime(), 0);
}

TEST_F(AnimatorTest, AHugeTimeStepRaisesABoundedNumberOfEvents) {
    Step(1, 1000.0f);
    // The step spans 1000 loops with one event in each. The events are capped, while the time
    // checked below still moves the full distance.
    EXPECT_EQ(hooves.steps, Animator::kMaxLoopsPerUpdate);
    EXPECT_NEAR(animator.CurrentStateNormalizedTime(), 1000, 1e-2);
}

}  // namespace
}  // namespace engine::testing
