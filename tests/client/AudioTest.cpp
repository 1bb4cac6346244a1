/*
 * Checks the SDL audio backend by counting its voices. A test makes a source, plays or stops it,
 * steps the engine once and then reads the count. Voices end in real time and not by engine steps,
 * so the tests that expect a natural end poll the clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/core/Engine.h"

namespace dalvony_test {
namespace {

using namespace engine;

// SDL's dummy audio driver (set for these tests) plays in real time to nowhere: no sound card needed.
class SdlAudioTest : public ::testing::Test {
protected:
    // The final 0 keeps a driver already set in the environment, so the dummy is only the default.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = SdlAudio::Open(AudioSystem::Get());
        ASSERT_TRUE(audio) << "no audio device, not even SDL's dummy one";
        engine.CurrentScene().CreateObject("Main Camera").AddComponent<AudioListener>();
    }
    AudioSource& Source(const std::string& clip, bool loop = false) {
        return engine.CurrentScene().CreateObject(clip).AddComponent<AudioSource>(clip, loop);
    }
    // Polls every 10 ms for at most 3 s; a count that comes and goes between two polls is missed.
    bool WaitForVoices(int count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (audio->VoiceCount() != count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return audio->VoiceCount() == count;
    }

    // Declared before audio, so it is destroyed after it: members go in reverse order.
    Engine engine;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, RegistersTheRealLengthsOfTheClips) {
    EXPECT_GT(AudioSystem::Get().ClipLength("bgMusic"), 10.0f);
    EXPECT_LT(AudioSystem::Get().ClipLength("TapSound"), 0.3f);
}

TEST_F(SdlAudioTest, PlayedSourceSoundsUntilItsClipEnds) {
    Source("TapSound").Play();
    engine.Step(kFixedStep);
    EXPECT_EQ(audio->VoiceCount(), 1);
    // The clip is shorter than 0.3 s, as the test above requires, so the 3 s wait is ample.
    EXPECT_TRUE(WaitForVoices(0));
}

TEST_F(SdlAudioTest, LoopingMusicPlaysUntilStopped) {
    AudioSource& music = Source("bgMusic", true);
    music.Play();
    engine.Step(kFixedStep);
    EXPECT_EQ(audio->VoiceCount(), 1);
    music.Stop();
    engine.Step(kFixedStep);
    EXPECT_EQ(audio->VoiceCount(), 0);
}

// Clips are made after the device opens: a sound asked for at once waits for its clip, then sounds to
// its end like any other.
TEST_F(SdlAudioTest, SoundAskedForBeforeItsClipIsMadeSoundsOnceItIs) {
    // Closes the first device before the second opens; a plain assignment would open the new one
    // while the old still lived.
    audio.reset();
    audio = SdlAudio::Open(AudioSystem::Get());
    ASSERT_TRUE(audio);
    Source("confettie").Play();
    engine.Step(kFixedStep);
    EXPECT_EQ(audio->VoiceCount(), 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!audio->AllClipsReady() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(audio->AllClipsReady());
    // The wait starts only once the clips are ready, so making them does not use up its 3 s.
    EXPECT_TRUE(WaitForVoices(0)) << "the confetti clip is 1.3 s long";
}

TEST_F(SdlAudioTest, UnknownClipStartsNoVoice) {
    Source("no such clip").Play();
    engine.Step(kFixedStep);
    EXPECT_EQ(audio->VoiceCount(), 0);
}

}  // namespace
}  // namespace dalvony_test
