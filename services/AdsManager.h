#pragma once
// The ad facade: every feature that plays a rewarded video goes through the one live AdsManager
// (`instance`), which the scene holds as MaxIntegration (the ad kit) or DummyAdsIntegration (videos
// faked at once). A reward offer follows one pattern:
//
//     if (ads->HasRewardAdAvailable()) {
//         ads->rewardVideoClosed = nullptr;
//         ads->rewardVideoClosed = [this] { PayMyReward(); };
//         ads->DisplayRewardAd();
//     } else {
//         show the video-not-available object; ads->RequestRewardAd();
//     }
//
// The facade runs `rewardVideoClosed` once the video has paid, and clears it when the video ends
// (paid, closed early or failed), so that no late or repeated event of the kit pays an offer twice.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace dalvony {

// Times of the last reward and the last interstitial; the counts are declared but not advanced.
struct AdsRelatedValues {
    float lastRVTime = 0;  // engine time, seconds since start
    float lastFSTime = 0;
    int totalRVDuringSession = 0;
    int totalFSDuringSession = 0;
};

class AdsManager : public engine::Component {
public:
    // The live facade, or null.
    static inline AdsManager* instance = nullptr;

    // The live facade as a T; null when there is none, and (logged) when it is not a T.
    template <class T>
    static T* GetInstance() {
        if (!instance) return nullptr;
        T* typed = dynamic_cast<T*>(instance);
        if (!typed)
            engine::Log::Error("AdsManager : the live facade is a " + std::string(instance->TypeName()));
        return typed;
    }

    const AdsRelatedValues& adsRelatedValues() const { return adsRelatedValues_; }

    // Run by OnRewardReceived and by the test facade.
    std::function<void(int)> onRewardDone;
    // Run by OnFSClosed.
    std::function<void()> interstitialAdClosed;
    // The reward of the offer that started the current video.
    std::function<void()> rewardVideoClosed;
    bool initDone = false;

    virtual bool IsInitialized() { return initDone; }
    virtual void Init() { initDone = true; }
    virtual void RequestInterstitial() {}
    virtual void DisplayInterstitial() {}
    virtual bool HasInterstitialAvailable() = 0;
    virtual bool HasRewardAdAvailable() = 0;
    virtual void DisplayRewardAd() {}
    virtual void RequestRewardAd() {}
    virtual void RequestBannerAd() {}
    virtual void DisplayBannerAd() = 0;
    virtual void DistroyBannerAd() = 0;
    virtual bool HasBannerAdAvailable() = 0;

    // Registration: the first facade to wake is the live one; any other removes its own object.
    void Awake() override;
    void OnDestroy() override;

protected:
    AdsManager() = default;
    AdsManager(const AdsManager& other) : engine::Component(other) {}

    // Runs the reward of the current video, at most once: the slot is emptied first.
    void OnRVClosed();
    // The current video ended: whatever its outcome, its reward can no longer be paid.
    void ForgetReward() { rewardVideoClosed = nullptr; }
    void OnFSClosed();
    void OnRewardReceived(int x);
    // The master volume of the scene's listener: 1 or 0.
    static void SetAudioOn(bool on);

    AdsRelatedValues adsRelatedValues_;
};

}  // namespace dalvony
