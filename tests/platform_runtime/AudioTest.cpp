/*
 * Plays clips of known length through the AudioSystem and checks when sources count as playing,
 * how loud they are and what the output is told. Steps of the world move the clips on, and gain is
 * worked out from the source, the listener and the overall volume. That volume is static, so it
 * outlives a test and the fixture sets it on the way in and again on the way out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "tests/platform_runtime/RuntimeWorld.h"

namespace engine::testing {
namespace {

class RecordingOutput : public AudioOutput {
public:
    std::vector<std::string> calls;
    void Start(VoiceId voice, const std::string& clip, bool loop, float gain, float) override {
        // One line per call, so that a whole session can be compared as a list. The last float is
        // left out of the record.
        calls.push_back("start " + std::to_string(voice) + " " + clip + (loop ? " loop " : " ") + Gain(gain));
    }
    void SetGain(VoiceId voice, float gain) override {
        calls.push_back("gain " + std::to_string(voice) + " " + Gain(gain));
    }
    void Stop(VoiceId voice) override { calls.push_back("stop " + std::to_string(voice)); }

private:
    // Whole percent, rounded to the nearest, keeps float noise out of the text: 0.8 becomes "80".
    static std::string Gain(float g) { return std::to_string(int(g * 100 + 0.5f)); }
};

class AudioTest : public RuntimeWorld {
protected:
    // Half a second for the tap is 30 frames at sixty to the second. The listener is needed
    // because gain is 0 without an enabled one.
    AudioTest() {
        audio.RegisterClip("tap", 0.5f);
        audio.RegisterClip("music", 30);
        listenerObject.AddComponent<AudioListener>();
        AudioListener::SetVolume(1);
    }
    ~AudioTest() override { AudioListener::SetVolume(1); }

    AudioSource& Source(const std::string& clip, bool loop = false) {
        return scene.CreateObject(clip).AddComponent<AudioSource>(clip, loop);
    }

    AudioSystem& audio = AudioSystem::Get();
    GameObject& listenerObject = scene.CreateObject("Main Camera");
};

TEST_F(AudioTest, PlayingEndsAfterTheClipOnRealTime) {
    AudioSource& tap = Source("tap");
    AudioSource& music = Source("music", true);
    EXPECT_FALSE(tap.IsPlaying()) << "nothing plays unless asked";
    tap.Play();
    music.Play();
    engine.SetTimeScale(0);  // a paused game still clicks
    Step(20);
    EXPECT_TRUE(tap.IsPlaying());
    // 20 + 11 = 31 frames, one past the end of the tap.
    Step(11);
    EXPECT_FALSE(tap.IsPlaying());
    // 40 seconds, so the 30-second loop has begun again and its time must have gone back below 30.
    Step(60 * 40);
    EXPECT_TRUE(music.IsPlaying()) << "a loop goes on";
    EXPECT_LT(music.Time(), 30);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakeRestarts) {
    AudioSource& music = Source("music", true);
    music.playOnAwake = true;
    music.Play();
    music.gameObject().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    // No Play is called here; playOnAwake alone starts it again.
    music.gameObject().SetActive(true);
    EXPECT_TRUE(music.IsPlaying());

    GameObject& copy = scene.Instantiate(music.gameObject());
    AudioSource* copied = copy.GetComponent<AudioSource>();
    EXPECT_EQ(copied->clip, "music");
    EXPECT_TRUE(copied->IsPlaying()) << "plays on its own awake, from the start";
    // The copy must not share the voice of its original, or stopping one would silence both.
    EXPECT_NE(copied->Voice(), music.Voice());
}

TEST_F(AudioTest, UnknownClipsAreReportedOnceAndEndAtOnce) {
    AudioSource& a = Source("moo");
    AudioSource& b = Source("moo");
    Log::StartCapture();
    a.Play();
    b.Play();
    // Two sources ask for the same missing clip, but the report is made per clip.
    EXPECT_EQ(Log::StopCapture().size(), 1u);
    Step();
    EXPECT_FALSE(a.IsPlaying());
    Log::StartCapture();
    // A negative length and NaN are both refused, with one line each.
    audio.RegisterClip("bad", -1);
    audio.RegisterClip("worse", NAN);
    EXPECT_EQ(Log::StopCapture().size(), 2u);
    EXPECT_FALSE(audio.HasClip("bad"));
}

TEST_F(AudioTest, GainFollowsMuteVolumeAndTheListener) {
    AudioSource& music = Source("music", true);
    music.volume = 0.8f;
    EXPECT_FLOAT_EQ(music.EffectiveGain(), 0.8f);
    AudioListener::SetVolume(0.5f);
    // The factors multiply: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(music.EffectiveGain(), 0.4f);
    music.mute = true;
    EXPECT_EQ(music.EffectiveGain(), 0);
    music.mute = false;
    listenerObject.GetComponent<AudioListener>()->SetEnabled(false);
    EXPECT_EQ(music.EffectiveGain(), 0) << "no listener, nothing heard";
    listenerObject.GetComponent<AudioListener>()->SetEnabled(true);
    // The volume is held between 0 and 1, and NaN reads back as silence.
    for (auto [set, read] : {std::pair{3.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}}) {
        AudioListener::SetVolume(set);
        EXPECT_EQ(AudioListener::Volume(), read);
    }
    // With the overall volume back at 1, the source's own NaN is the only cause left for the gain
    // of 0.
    music.volume = NAN;
    AudioListener::SetVolume(1);
    EXPECT_EQ(music.EffectiveGain(), 0);
}

TEST_F(AudioTest, OutputHearsStartsGainChangesAndStops) {
    RecordingOutput output;
    audio.SetOutput(&output);
    AudioSource& music = Source("music", true);
    AudioSource& tap = Source("tap");
    music.Play();
    Step();
    tap.Play();
    // Muted after tap.Play(), yet the list has "gain 1 0" before "start 2": the output hears of
    // both during the next step, not at the call.
    music.mute = true;
    Step();
    tap.Play();  // a second click restarts it as a new voice
    Step(31);
    // No step follows, so the stop of voice 1 has to be told without waiting for a frame.
    music.gameObject().SetActive(false);
    // The output lives on this function's stack and must be taken out before it goes.
    audio.SetOutput(nullptr);
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start 1 music loop 100", "gain 1 0", "start 2 tap 100",
                                                      "stop 2", "start 3 tap 100", "stop 3", "stop 1"}));
}

}  // namespace
}  // namespace engine::testing
