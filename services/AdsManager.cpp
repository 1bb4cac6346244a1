/*
 * Keeps a single live ad facade registered and turns its closing and reward events into calls of
 * the callbacks that features have installed, skipping empty ones.
 */
#include "services/AdsManager.h"

#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace dalvony {

void AdsManager::Awake() {
    if (instance && instance != this) {
        engine::Log::Info("Duplicate instance removed for : " + std::string(TypeName()));
        // Returns without registering, so the duplicate's OnDestroy leaves the live pointer alone.
        scene().Destroy(gameObject());
        return;
    }
    engine::Log::Info("AdsManager : " + std::string(TypeName()));
    instance = this;
}

void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::OnRVClosed() {
    // Emptying the slot before the call lets the reward install a new one without losing it.
    if (auto reward = std::exchange(rewardVideoClosed, nullptr)) reward();
}

void AdsManager::OnFSClosed() {
    if (interstitialAdClosed) interstitialAdClosed();
}

void AdsManager::OnRewardReceived(int x) {
    if (onRewardDone) onRewardDone(x);
}

void AdsManager::SetAudioOn(bool on) {
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

}  // namespace dalvony
