/*
 * Simulates ads with timers. Requests only record state: a load sets its format's slot, a show
 * puts the ad on screen or queues a failure, and a close sets a flag. Update then works in a fixed
 * order: start-up and its listeners, load timers, queued failures, the ad on screen. Event
 * callbacks therefore run from Update, not inside the request. A scripted outcome can override the
 * slots and the fill rate.
 */
#include "platform/ads/LocalAdKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// A setting that is not a number, or out of its range, takes the nearest sound value.
float Clamped(float value, float min, float max, float fallback, const char* name) {
    // Infinities and NaN take the fallback, finite values the nearer bound: a fill rate of 1.5
    // becomes 1. NaN also compares unequal to the result, so it is logged too.
    float sound = std::isfinite(value) ? std::clamp(value, min, max) : fallback;
    if (sound != value)
        Log::Warning(std::string("ad kit: ") + name + " out of range, using " + std::to_string(sound));
    return sound;
}

}  // namespace

AdKit& AdKit::Get() {
    Engine& engine = Engine::Current();
    if (AdKit* kit = engine.GetSystem<AdKit>()) return *kit;
    return engine.AddSystem<LocalAdKit>();
}

LocalAdKit& LocalAdKit::Get() {
    return RuntimeSystem<LocalAdKit>(Engine::Current());
}

void LocalAdKit::Configure(AdKitSettings settings) {
    constexpr float kLongest = 3600;
    AdKitSettings defaults;
    settings.loadDelay = Clamped(settings.loadDelay, 0, kLongest, defaults.loadDelay, "loadDelay");
    settings.videoLength = Clamped(settings.videoLength, 0, kLongest, defaults.videoLength, "videoLength");
    settings.fillRate = Clamped(settings.fillRate, 0, 1, defaults.fillRate, "fillRate");
    settings.rewardedAfterInterstitial =
        Clamped(settings.rewardedAfterInterstitial, 0, kLongest, defaults.rewardedAfterInterstitial,
                "rewardedAfterInterstitial");
    settings_ = std::move(settings);
}

void LocalAdKit::OnInitialised(std::function<void()> listener) {
    initialisedListeners_.push_back(std::move(listener));
}

void LocalAdKit::Load(Slot& slot, const std::string& unitId) {
    // Asking again for the same unit neither restarts its delay nor discards a ready ad. A
    // different unit takes the slot over, and the earlier ad is lost.
    if (slot.unitId == unitId && slot.state != SlotState::Empty) return;
    slot.unitId = unitId;
    slot.state = SlotState::Loading;
    slot.loadLeft = settings_.loadDelay;
}

bool LocalAdKit::IsReady(const Slot& slot, const std::string& unitId) const {
    // A forced outcome answers for every unit without looking at the slot, so under Ready a show
    // needs no load before it.
    switch (outcome_) {
        case AdOutcome::Ready:
        case AdOutcome::Fail:
        case AdOutcome::CloseEarly:
            return true;
        case AdOutcome::None:
            return false;
        case AdOutcome::FromSettings:
            break;
    }
    return slot.state == SlotState::Ready && slot.unitId == unitId;
}

void LocalAdKit::Show(Slot& slot, AdFormat format, const std::string& unitId, const AdShowRequest& request) {
    if (!IsReady(slot, unitId)) {
        failures_.push_back({unitId, kErrorNotReady, request});
        return;
    }
    // Another ad on screen fails the request but leaves this slot's ad loaded; a forced failure
    // uses it up.
    if (shown_ || outcome_ == AdOutcome::Fail) {
        failures_.push_back({unitId, kErrorDisplayFailed, request});
        if (outcome_ == AdOutcome::Fail) slot.state = SlotState::Empty;
        return;
    }
    slot.state = SlotState::Empty;
    shown_ = ShownAd{format, unitId, settings_.videoLength, 0, false, false, request};
}

void LocalAdKit::CloseShownAd() {
    if (shown_) shown_->closeRequested = true;
}

bool LocalAdKit::Fills() {
    switch (outcome_) {
        case AdOutcome::None:
            return false;
        case AdOutcome::FromSettings:
            return settings_.fillRate >= 1 || random_.Value() < settings_.fillRate;
        default:
            return true;
    }
}

void LocalAdKit::AdvanceLoad(Slot& slot, float dt) {
    if (slot.state != SlotState::Loading) return;
    slot.loadLeft -= dt;
    if (slot.loadLeft > 0) return;
    slot.state = Fills() ? SlotState::Ready : SlotState::Empty;
    if (slot.state == SlotState::Empty) Log::Info("ad kit: no ad to fill " + slot.unitId);
}

// The first Update after a show only reports the display and counts no time, so hidden cannot
// precede displayed. With a 5 s video and 1 s frames, the sixth Update reaches the end, pays a
// rewarded ad and hides it; under CloseEarly the fourth (3 s, past 2.5) hides it unpaid.
void LocalAdKit::AdvanceShown(float dt) {
    if (!shown_) return;
    if (!shown_->displayed) {
        shown_->displayed = true;
        if (shown_->request.onDisplayed) shown_->request.onDisplayed(shown_->unitId);
        return;
    }
    shown_->elapsed += dt;
    const bool closedEarly = outcome_ == AdOutcome::CloseEarly && shown_->elapsed >= shown_->length / 2;
    const bool ended = shown_->elapsed >= shown_->length;
    if (!shown_->closeRequested && !closedEarly && !ended) return;
    // Taken off the screen before its events run, so they may show the next ad.
    ShownAd done = std::move(*shown_);
    shown_.reset();
    const bool paid = ended && !closedEarly && done.format == AdFormat::Rewarded;
    if (paid && done.request.onRewardReceived)
        done.request.onRewardReceived(done.unitId, settings_.rewardLabel, settings_.rewardAmount);
    if (done.request.onHidden) done.request.onHidden(done.unitId);
}

void LocalAdKit::Update(const FrameTime& time) {
    if (initialising_) {
        initialising_ = false;
        initialised_ = true;
    }
    // The list is swapped out first, so a listener may register another during the loop; that one
    // runs next frame.
    if (initialised_)
        for (auto& listener : std::exchange(initialisedListeners_, {}))
            if (listener) listener();
    const float dt = std::max(0.0f, time.unscaledDeltaTime);
    AdvanceLoad(rewarded_, dt);
    AdvanceLoad(interstitial_, dt);
    for (Failure& failure : std::exchange(failures_, {}))
        if (failure.request.onFailedToDisplay)
            failure.request.onFailedToDisplay(failure.unitId, failure.errorCode);
    AdvanceShown(dt);
}

void LocalAdKit::OnSceneUnloading(Scene&) {
    // The slots stay as they are, so a loaded ad outlives the scene.
    shown_.reset();
    failures_.clear();
    initialisedListeners_.clear();
}

}  // namespace engine
