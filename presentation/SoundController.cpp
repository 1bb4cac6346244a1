/*
 * Keeps the scene's listener and audio sources in static pointers and plays, stops or mutes them.
 * Awake fills the pointers and applies the music setting, Start begins the music, and OnDestroy
 * clears them again. Effects are gated by the sound setting at the moment they play, while the
 * music setting works through the mute flags of the music and cow sources. Cow sounds therefore
 * answer to both.
 */
#include "presentation/SoundController.h"

#include <string>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "presentation/UIHandler.h"

namespace dalvony {
namespace {

using S = SoundController;

// The nine sources by the name of their object under "SoundController".
constexpr std::pair<std::string_view, engine::AudioSource**> kSources[] = {
    {"bgMusic", &S::BgPlay}, {"TapSound", &S::TapSound}, {"cow0", &S::cow0},
    {"cow1", &S::cow1},      {"cow2", &S::cow2},         {"cow3", &S::cow3},
    {"cow4", &S::cow4},      {"levelUp", &S::levelUp},   {"confettie", &S::confettie},
};

// A missing object or component is logged and returned as null, which the callers store; the
// playing and muting code checks for it.
template <class T>
T* FoundAt(const engine::Scene& scene, std::string_view path) {
    engine::GameObject* object = scene.Find(path);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Error("sound: nothing to play at " + std::string(path));
    return found;
}

}  // namespace

void SoundController::Awake() {
    const engine::Scene& s = scene();
    _audioListener = FoundAt<engine::AudioListener>(s, kListenerPath);
    for (const auto& [name, field] : kSources)
        *field = FoundAt<engine::AudioSource>(s, "SoundController/" + std::string(name));
    // Needs the sources found above: muting skips null ones, so an earlier call would have no
    // effect.
    ApplyMusicSetting();
}

void SoundController::Start() {
    PlayBackgroundMusic();
}

void SoundController::PlayBackgroundMusic() {
    if (BgPlay && BgPlay->IsActiveAndEnabled() && !BgPlay->IsPlaying()) BgPlay->Play();
}

void SoundController::OnDestroy() {
    // The sources go with the scene; a new scene's controller finds its own.
    _audioListener = nullptr;
    // The pointers are static and outlive this controller, so they would otherwise dangle once the
    // sources are gone.
    for (const auto& source : kSources) *source.second = nullptr;
}

bool SoundController::SoundOn() {
    const UIHandler* ui = UIHandler::Instance();
    // Without a HUD controller the sound counts as off; with one, any value but 0 is on.
    return ui && ui->Sound() != 0;
}

void SoundController::PlaySound(engine::AudioSource* audioSourceSound) {
    if (!SoundOn() || !audioSourceSound || !audioSourceSound->IsActiveAndEnabled()) return;
    audioSourceSound->Play();
}

void SoundController::PlayCowSound_WithoutTap(engine::AudioSource* audioSourceSound) {
    PlaySound(audioSourceSound);
}

void SoundController::StopSound(engine::AudioSource* audioSourceSound) {
    if (audioSourceSound) audioSourceSound->Stop();
}

// The tap, level-up and confettie sources are left out, so their mute flags stay as they are.
void SoundController::MuteMusicAndCows(bool mute) {
    for (engine::AudioSource* source : {BgPlay, cow0, cow1, cow2, cow3, cow4})
        if (source) source->mute = mute;
}

void SoundController::DisableAudioListner() {
    if (_audioListener) _audioListener->SetEnabled(false);
    MuteMusicAndCows(true);
}

void SoundController::EnableAudioListner() {
    if (_audioListener) _audioListener->SetEnabled(true);
    const UIHandler* ui = UIHandler::Instance();
    // With the music off the mute flags are left as they stand, so the sources muted by
    // DisableAudioListner stay muted.
    if (ui && ui->Music() == 1) MuteMusicAndCows(false);
}

void SoundController::ApplyMusicSetting() {
    const UIHandler* ui = UIHandler::Instance();
    // Without a HUD controller this unmutes: only a stored 0 mutes.
    MuteMusicAndCows(ui && ui->Music() == 0);
}

void SoundController::BacResumeSound() {
    if (BgPlay) BgPlay->mute = false;
}

void SoundController::BGSound(bool isMute) {
    if (BgPlay) BgPlay->mute = isMute;
}

bool SoundController::isplaying(const engine::AudioSource* As) {
    return As && As->IsPlaying();
}

engine::AudioSource* SoundController::CowSound(int n) {
    // Holds the addresses of the fields rather than their values, so each call returns the source
    // found most recently. An n of -1 or 5 gives null.
    constexpr engine::AudioSource** kCows[kCowSounds] = {&cow0, &cow1, &cow2, &cow3, &cow4};
    return n >= 0 && n < kCowSounds ? *kCows[n] : nullptr;
}

}  // namespace dalvony
