// The small behaviours on their own objects: banners and locks that pulse and rest, effects that go
// by themselves, transient hints, the developers' money gesture.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "presentation/AutoDestroy.h"
#include "presentation/Cheat.h"
#include "presentation/DisableAfterDelay.h"
#include "presentation/ParticleAutoDestroy.h"
#include "presentation/PumpBanner.h"
#include "presentation/PumpObject.h"
#include "presentation/addColor.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Attaches small behaviours to objects, steps time and watches scale, activity or existence
// change. MotionTest runs them in a bare engine with the runtime systems installed, one fixed
// frame of a sixtieth of a second at a time, so durations are exact to a frame. CheatTest boots
// the whole game, for the money gesture and for pulses that the farm switches on and off. Objects
// that may destroy themselves are followed by id, never through the reference kept from their
// creation.
constexpr float kFrame = 1.0f / 60.0f;

class MotionTest : public ::testing::Test {
protected:
    MotionTest() { engine::InstallRuntimeSystems(engine); }
    void Run(float seconds) {
        // Rounded, because the quotient can fall just below a whole number and a plain cast would
        // then lose a frame; 0.45 seconds gives 27 steps.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) engine.Step(kFrame);
    }
    engine::GameObject& Object(const char* name = "Object") { return scene.CreateObject(name); }
    bool Exists(engine::ObjectId id) { return scene.Resolve(id) != nullptr; }

    engine::Engine engine;
    // Refers into the engine, so it must be declared after it.
    engine::Scene& scene = engine.CurrentScene();
};

TEST_F(MotionTest, ABannerPulsesAboutSixTimesAndRestsAfterFourSeconds) {
    engine::GameObject& banner = Object("Banner");
    auto& pump = banner.AddComponent<dalvony::PumpBanner>();
    // Kept off through the first frame, so that the pulses start only once the time has been set,
    // and the count starts with them.
    pump.SetEnabled(false);
    engine.Step(kFrame);
    pump.time = 0.3f;
    pump.SetEnabled(true);
    // Count the pulses by their way back down to rest.
    int pulses = 0;
    float last = banner.transform().LocalScale().x;
    bool growing = true;
    // Five seconds of frames, one more than the banner's four, so the rest afterwards is covered
    // too.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        engine.Step(kFrame);
        const float now = banner.transform().LocalScale().x;
        if (growing && now < last) ++pulses;
        // A frame with no change keeps the previous direction. Scales of 1.0, 1.1, 1.1, 1.0
        // therefore count one pulse, at the last step, and not zero or two.
        growing = now > last || (now == last && growing);
        last = now;
    }
    // With 0.3 seconds each way a pulse takes 0.6, and four seconds hold 4 / 0.6 = 6.7 of them.
    EXPECT_GE(pulses, 6);
    EXPECT_LE(pulses, 7);
    EXPECT_FALSE(pump.Enabled());
    EXPECT_FALSE(pump.isAnimating);
    EXPECT_FLOAT_EQ(banner.transform().LocalScale().x, dalvony::PumpBanner::kRestScale);
}

TEST_F(MotionTest, ABannerStoppedOrHiddenMidPulseRestsAtOnce) {
    for (bool hide : {false, true}) {
        engine::GameObject& banner = Object("Banner");
        auto& pump = banner.AddComponent<dalvony::PumpBanner>();
        Run(0.45f);
        // Makes sure the banner really is in mid-pulse; one already at rest would pass the checks
        // below without proving anything.
        ASSERT_GT(banner.transform().LocalScale().x, dalvony::PumpBanner::kRestScale);
        if (hide)
            banner.SetActive(false);
        else
            pump.StopAnimation(4);
        // Time goes on after the stop, so a pulse still running would move the scale away from
        // rest again.
        Run(0.5f);
        EXPECT_FLOAT_EQ(banner.transform().LocalScale().x, dalvony::PumpBanner::kRestScale) << hide;
        EXPECT_FALSE(pump.isAnimating) << hide;
    }
}

TEST_F(MotionTest, ALockPulsesWhileEnabledAndItsRestNeverCreeps) {
    engine::GameObject& lock = Object("Lock");
    // A scale other than 1 shows that the lock pulses around its own size: the peak of 2.2 is a
    // tenth above 2.
    lock.transform().SetLocalScale(engine::Vec3::One() * 2);
    auto& pump = lock.AddComponent<dalvony::PumpObject>();
    float peak = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(kFrame);
        peak = std::max(peak, lock.transform().LocalScale().x);
    }
    EXPECT_NEAR(peak, 2.2f, 0.02f) << "still pulsing after two seconds";
    // Stopped and started again halfway through pulses, as the farm does when money comes and goes.
    for (int i = 0; i < 5; ++i) {
        Run(0.2f);
        pump.StopAnimation();
        pump.SetEnabled(false);
        // Compared on every round, since a lock that took its current, half-grown scale as its new
        // rest would get a little larger each time.
        EXPECT_FLOAT_EQ(lock.transform().LocalScale().x, 2);
        pump.SetEnabled(true);
    }
    pump.SetEnabled(false);
    Run(1);
    EXPECT_FLOAT_EQ(lock.transform().LocalScale().x, 2);
}

TEST_F(MotionTest, AHintShownTwiceHidesTwoSecondsAfterTheSecondShowing) {
    engine::GameObject& hint = Object("Hint");
    hint.AddComponent<dalvony::DisableAfterDelay>();
    Run(1.5f);
    // The second showing starts at 1.5 seconds. At 3.3 a timer left over from the first would long
    // have fired, at 2, yet the hint must still be there; at 3.6 the new one, due at 3.5, has
    // hidden it.
    hint.SetActive(false);
    hint.SetActive(true);
    Run(1.8f);
    EXPECT_TRUE(hint.ActiveSelf());
    Run(0.3f);
    EXPECT_FALSE(hint.ActiveSelf());
}

TEST_F(MotionTest, EffectsGoByThemselves) {
    engine::GameObject& dust = Object("Dust");
    auto& destroy = dust.AddComponent<dalvony::AutoDestroy>();
    destroy.ifTimeGiven = true;
    destroy.time = 0.5f;
    // Taken while the object is alive; once it is destroyed the reference must not be used, but
    // the id can still be looked up.
    const engine::ObjectId dustId = dust.Id();
    // One second plus the given 0.5 makes 1.5, so the checks at 1.4 and 1.6 close in on it from
    // both sides.
    Run(1.4f);
    EXPECT_TRUE(Exists(dustId));
    Run(0.2f);
    EXPECT_FALSE(Exists(dustId)) << "1 second and then its own time";

    engine::GameObject& hidden = Object("Hidden");
    hidden.AddComponent<dalvony::AutoDestroy>();
    const engine::ObjectId hiddenId = hidden.Id();
    // One frame lets the behaviour start before it is hidden.
    engine.Step(kFrame);
    hidden.SetActive(false);
    Run(2);
    EXPECT_TRUE(Exists(hiddenId)) << "a hidden effect waits";
    hidden.SetActive(true);
    engine.Step(kFrame);
    EXPECT_FALSE(Exists(hiddenId)) << "shown again, it goes at once";

    engine::GameObject& puff = Object("Puff");
    auto& effect = puff.AddComponent<engine::ParticleSystem>();
    // Emission and the last particle's life add up to at most 0.6 seconds: still there at 0.2,
    // gone by 1.2.
    effect.duration = 0.3f;
    effect.startLifetime = 0.3f;
    puff.AddComponent<dalvony::ParticleAutoDestroy>();
    const engine::ObjectId puffId = puff.Id();
    effect.Play();
    Run(0.2f);
    EXPECT_TRUE(Exists(puffId));
    Run(1);
    EXPECT_FALSE(Exists(puffId)) << "gone once the effect has played";
}

TEST_F(MotionTest, VertexColouringPaintsTheSharedModel) {
    engine::Mesh mesh;
    // White at first, so the black expected below can only come from the behaviour.
    mesh.vertices.resize(3, engine::Vertex{{}, {}, engine::Color::White()});
    engine.Resources().RegisterModel("Calf", mesh);
    engine::GameObject& cow = Object("Cow");
    cow.AddComponent<engine::MeshRenderer>("Calf");
    auto& paint = cow.AddComponent<dalvony::addColor>();
    engine.Step(kFrame);
    // Looked up once and read after every call: the paint goes into the registered mesh itself, so
    // each object drawn with this model changes colour. No frame is needed after DoDefault or
    // DoWhite.
    const engine::Mesh& shared = *engine.Resources().FindModel("Calf");
    EXPECT_EQ(shared.vertices[2].color, engine::Color::Black()) << "black when enabled";
    paint.DoDefault();
    EXPECT_EQ(shared.vertices[0].color, dalvony::addColor::kDefaultColour);
    paint.DoWhite();
    EXPECT_EQ(shared.vertices[1].color, engine::Color::White());
}

// The money gesture and the farm's pulses, on the real game.
class CheatTest : public ::testing::Test {
protected:
    // The flag is static and outlives the fixture. Clearing it here covers a test that leaves
    // early on a failed assertion, which would otherwise switch the gesture on for later tests.
    ~CheatTest() override { dalvony::Cheat::enabledByCommandLine = false; }
    // A press held this long on the gesture's object.
    void Hold(dalvony::Cheat& cheat, int seconds) {
        cheat.OnPointerDown();
        // Moves the clock without running frames, so a hold of 71 seconds costs no time.
        game.Engine().Clock().Advance(seconds);
        cheat.OnPointerUp();
    }

    TempFolder folder;
    RealGame game{folder.Path()};
};

TEST_F(CheatTest, OnlyAHoldOfMoreThanTenSecondsByItsSecondsPartAddsMoney) {
    ASSERT_TRUE(game.Booted());
    dalvony::Cheat::enabledByCommandLine = true;
    auto& cheat = game.Find("Canvas/TopHUD/MoneyBar/Icon").AddComponent<dalvony::Cheat>();
    struct Case {
        int seconds;
        bool pays;
    };
    // Only the seconds part of the hold counts, and it must exceed 10: 65 seconds is 1:05, whose 5
    // is too few, while 71 is 1:11, whose 11 pays. Exactly 10 does not.
    for (const Case c : {Case{12, true}, Case{10, false}, Case{65, false}, Case{71, true}}) {
        // Reset each time, so an earlier payment cannot make a later row look paid. The 1e15 below
        // is far out of reach of these 5.
        game.SetMoney(dalvony::IdleCurrency(5));
        Hold(cheat, c.seconds);
        const bool paid = game.Store().gameCurrency.RealValue() > 1e15;
        EXPECT_EQ(paid, c.pays) << c.seconds << " seconds";
    }
    dalvony::Cheat::enabledByCommandLine = false;
    game.SetMoney(dalvony::IdleCurrency(5));
    // The component added earlier is still on the icon, so the flag has to be obeyed at the time
    // of the gesture and not only when the object is set up.
    Hold(cheat, 12);
    EXPECT_EQ(game.Store().gameCurrency.RealValue(), 5) << "never without --dev";
}

TEST_F(CheatTest, TheFarmsLocksAndBannersPulseWithTheirOwners) {
    ASSERT_TRUE(game.Booted());
    game.SkipFirstRun();
    dalvony::CharacterHandler& farm = game.Farm();
    auto* banner = dynamic_cast<dalvony::PumpBanner*>(farm.feedingBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->Enabled()) << "resting until a hint calls for it";
    auto* pulse = dynamic_cast<dalvony::PumpObject*>(farm.meatFactoryLockCost.pulse);
    ASSERT_NE(pulse, nullptr);
    engine::GameObject& lock = pulse->gameObject();
    // Noted before the player can afford anything, while the lock is at rest.
    const float rest = lock.transform().LocalScale().x;

    game.SetMoney(dalvony::IdleCurrency(1, 30));
    // Long enough for a pulse to be under way, so the return to rest below has something to undo.
    game.RunSeconds(0.3f);
    EXPECT_TRUE(pulse->Enabled()) << "the player can afford the station";
    game.SetMoney(dalvony::IdleCurrency(0));
    // A single frame must be enough both to switch the pulse off and to put the scale back.
    game.Step();
    EXPECT_FALSE(pulse->Enabled());
    EXPECT_FLOAT_EQ(lock.transform().LocalScale().x, rest);
}

TEST_F(CheatTest, ANormalStartHasNoGesture) {
    ASSERT_TRUE(game.Booted());
    EXPECT_EQ(game.Find("Canvas/TopHUD/MoneyBar/Icon").GetComponent<dalvony::Cheat>(), nullptr);
}

}  // namespace
}  // namespace dalvony_test
