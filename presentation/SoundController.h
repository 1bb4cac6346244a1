#pragma once
// The game's sounds and music, played through a fixed set of audio sources found in the scene when the
// controller wakes. Every operation is static so that any button can call it; with the controller
// missing, a source is null and its call does nothing. Headless the sources keep their state (what
// plays, what is muted) without a device.

#include <array>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class AudioListener;
class AudioSource;
}  // namespace engine

namespace dalvony {

class SoundController : public engine::Behaviour<SoundController> {
public:
    // Where the listener is found when the controller wakes; the sources are "SoundController/<field>".
    static constexpr std::string_view kListenerPath = "OrtrhoCamera/Main Camera";
    static constexpr int kCowSounds = 5;

    // A sound effect (every button plays TapSound): nothing without a HUD controller or with "Sound" 0.
    static void PlaySound(engine::AudioSource* audioSourceSound);
    // The same test: cow sounds, unlocks and the level-up.
    static void PlayCowSound_WithoutTap(engine::AudioSource* audioSourceSound);
    static void StopSound(engine::AudioSource* audioSourceSound);
    // While an ad plays: the listener off, the music and the cows muted.
    static void DisableAudioListner();
    // After it: the listener on; the music and the cows unmuted only when "music" is on.
    static void EnableAudioListner();
    static void BacResumeSound();
    static void BGSound(bool isMute);
    static bool isplaying(const engine::AudioSource* As);
    // The background music starts (the data store's start-up asks for it); already playing, it goes on.
    static void PlayBackgroundMusic();
    // The "music" setting covers the background music and the cows: both muted while it is 0.
    static void ApplyMusicSetting();

    // cow0 … cow4 by number; null outside 0…4.
    static engine::AudioSource* CowSound(int n);

    void Awake() override;
    // The music starts once the sources are live.
    void Start() override;
    void OnDestroy() override;

    static inline engine::AudioListener* _audioListener = nullptr;
    static inline engine::AudioSource* BgPlay = nullptr;
    static inline engine::AudioSource* TapSound = nullptr;
    static inline engine::AudioSource* cow0 = nullptr;
    static inline engine::AudioSource* cow1 = nullptr;
    static inline engine::AudioSource* cow2 = nullptr;
    static inline engine::AudioSource* cow3 = nullptr;
    static inline engine::AudioSource* cow4 = nullptr;
    static inline engine::AudioSource* levelUp = nullptr;
    static inline engine::AudioSource* confettie = nullptr;

private:
    static void MuteMusicAndCows(bool mute);
    static bool SoundOn();
};

}  // namespace dalvony
