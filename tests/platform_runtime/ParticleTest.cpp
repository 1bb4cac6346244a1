/*
 * Plays a parent effect with one child and checks when each counts as playing (still emitting) and
 * when as alive (particles still out). Calls cover the children unless passed false, so the tests
 * use both forms to tell the parent's state from the whole effect's. Time moves only through fixed
 * steps of a tenth of a second.
 */
#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

class ParticleTest : public RuntimeWorld {
protected:
    ParticleTest() {
        burst.duration = 1;
        burst.startLifetime = 0.5f;
        burst.playOnAwake = false;
        sparks.duration = 2;
        sparks.startLifetime = 1;
        sparks.playOnAwake = false;
    }
    // Adding a half before the cast rounds to the nearest step count, so 1.2 seconds gives 12
    // steps even if the float product falls just short.
    void Seconds(float s) { Step(int(s * 10 + 0.5f), 0.1f); }

    GameObject& effect = scene.CreateObject("Confetti");
    ParticleSystem& burst = effect.AddComponent<ParticleSystem>();
    ParticleSystem& sparks = effect.CreateChild("Sparks").AddComponent<ParticleSystem>();
};

TEST_F(ParticleTest, EffectLivesForItsDurationAndLastParticles) {
    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_TRUE(sparks.IsPlaying()) << "children play too";
    // The parent emits until 1 s and its last particle fades by 1.5 s, so 1.2 s falls between the
    // two.
    Seconds(1.2f);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_TRUE(burst.IsAlive(false)) << "its last particles are still out";
    // Now at 1.6 s: the parent is finished, while the child emits until 2 s.
    Seconds(0.4f);
    EXPECT_FALSE(burst.IsAlive(false));
    EXPECT_TRUE(burst.IsAlive()) << "a child still emits";
    // Now at 3.1 s, past the child's last particle at 2 + 1 = 3 s.
    Seconds(1.5f);
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(ParticleTest, StopLeavesParticlesToFadeUnlessCleared) {
    burst.Play(false);
    Seconds(0.3f);
    burst.Stop(false);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_TRUE(burst.IsAlive(false));
    Seconds(0.6f);
    EXPECT_FALSE(burst.IsAlive(false));
    burst.Play(false);
    burst.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(burst.IsAlive(false));
}

TEST_F(ParticleTest, LoopingEffectsPlayOnAndInactiveOnesNever) {
    burst.loop = true;
    sparks.gameObject().SetActive(false);
    burst.Play();
    EXPECT_FALSE(sparks.IsPlaying());
    Seconds(10);
    EXPECT_TRUE(burst.IsPlaying());
    // After ten seconds the time is still below the duration of 1, so it wraps with each loop
    // instead of running on.
    EXPECT_LT(burst.Time(), burst.duration);
}

TEST_F(ParticleTest, PlayOnAwakeStartsOnEachActivation) {
    effect.SetActive(false);
    // Set while the object is inactive, so the activation that follows is what starts the effect.
    // The child keeps its own setting and stays quiet, unlike after a plain Play().
    burst.playOnAwake = true;
    effect.SetActive(true);
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_FALSE(sparks.IsPlaying());
    Seconds(3);
    effect.SetActive(false);
    effect.SetActive(true);
    EXPECT_TRUE(burst.IsPlaying());
}

TEST_F(ParticleTest, NonsenseTimingsEndTheEffect) {
    burst.duration = NAN;
    burst.startLifetime = -4;
    burst.Play(false);
    Seconds(0.1f);
    EXPECT_FALSE(burst.IsAlive(false));
}

}  // namespace
}  // namespace engine::testing
