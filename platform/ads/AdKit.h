#pragma once
// The ad mediation kit as the game sees it: initialise, load a rewarded video or an interstitial, ask
// whether one is ready, and show it with a request of event callbacks. Events come on the main thread,
// during a later frame than the call that caused them:
//   shown to the end:  displayed → reward received (rewarded videos) → hidden
//   closed early:      displayed → hidden
//   failed:            failed to display (with an error code)
// A shown video is used up; the next one has to be loaded again.

#include <functional>
#include <string>

namespace engine {

// What a show request is told. Each callback may be empty.
struct AdShowRequest {
    std::function<void(const std::string& unitId)> onDisplayed;
    std::function<void(const std::string& unitId)> onClicked;
    std::function<void(const std::string& unitId)> onHidden;
    std::function<void(const std::string& unitId, int errorCode)> onFailedToDisplay;
    std::function<void(const std::string& unitId, const std::string& reward, int amount)> onRewardReceived;
};

class AdKit {
public:
    // Error codes of a failed display.
    static constexpr int kErrorNotReady = -1;          // show was asked with nothing loaded
    static constexpr int kErrorDisplayFailed = -4205;  // the loaded ad could not be put on screen

    // The current engine's kit (installed on first use).
    static AdKit& Get();

    virtual ~AdKit() = default;

    // Starts the kit; it is up from a later frame on. Loading and showing do not wait for it.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    // The listener runs once, at the first frame the kit is up (the next frame if it is up already).
    virtual void OnInitialised(std::function<void()> listener) = 0;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId, const AdShowRequest& request) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId, const AdShowRequest& request) = 0;

    virtual bool IsBannerReady(const std::string& unitId) const = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    // The kit's rule: a rewarded video may follow an interstitial only this many seconds after it.
    virtual float RewardedAfterInterstitialSeconds() const = 0;
};

}  // namespace engine
