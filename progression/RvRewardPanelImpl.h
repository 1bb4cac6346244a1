/*
 * Runs an offer panel from its buttons to its removal, with the kind's unit, placement, sound
 * choice and payment taken from Self at compile time. Start wires the two buttons and Init shows
 * the reward. The video's reward leads to WatchVideoCallBack, which pays and then starts
 * Celebrate, and that coroutine destroys the panel; declining destroys it directly.
 */
#pragma once
// The shared offer panel's operations (included by the three kinds' source files only).

#include <utility>

#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/RvRewardPanel.h"

namespace dalvony {

template <class Self>
void RvRewardPanel<Self>::Start() {
    auto bind = [this](engine::Button* button, void (Self::*operation)()) {
        if (!button) return;
        // Old listeners go first, so running Start again leaves one call per tap instead of two.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, operation] { (static_cast<Self*>(this)->*operation)(); });
    };
    bind(watchVideoButton, &Self::OnClickWatchVideo);
    bind(noThanksButton, &Self::OnClickNoThanks);
}

// rewardValue has to be set before this runs, because the text is built from it once and doesn't
// follow later changes.
template <class Self>
void RvRewardPanel<Self>::Init() {
    if (rewadText) rewadText->text = "Got " + OfferAmountText(rewardValue) + std::string(Self::kUnit);
    if (watchVideoButton) watchVideoButton->interactable = true;
}

template <class Self>
void RvRewardPanel<Self>::OnClickWatchVideo() {
    if constexpr (Self::kPlaysTapSound) offer_panel::PlayTapSound();
    // The video may end after this panel is gone: the reward finds the panel by its object's id.
    engine::Scene& s = this->scene();
    const engine::ObjectId id = this->gameObject().Id();
    // If the id no longer resolves to an object with this panel, nothing is logged or paid.
    offer_panel::WatchVideo([&s, id] {
        if (engine::GameObject* object = s.Resolve(id))
            if (Self* panel = object->template GetComponent<Self>()) panel->WatchVideoCallBack();
    });
}

template <class Self>
void RvRewardPanel<Self>::WatchVideoCallBack() {
    // The button stays off through the celebration, so it can't start a second video. Payment
    // comes before the coroutine, so declining during the effect doesn't take it back.
    if (watchVideoButton) watchVideoButton->interactable = false;
    offer_panel::LogRewardedVideo(Self::kPlacement);
    if (DataStructure* store = DataStructure::Instance()) Self::Pay(*store, rewardValue);
    this->StartCoroutine(Celebrate());
}

template <class Self>
engine::Routine RvRewardPanel<Self>::Celebrate() {
    if (particleObject) particleObject->SetActive(true);
    if (particle) particle->Play();
    co_await engine::WaitForSeconds(kCelebration);
    if (particleObject) particleObject->SetActive(false);
    this->scene().Destroy(this->gameObject());
}

template <class Self>
void RvRewardPanel<Self>::OnClickNoThanks() {
    if constexpr (Self::kPlaysTapSound) offer_panel::PlayTapSound();
    this->scene().Destroy(this->gameObject());
}

template <class Self>
void RvRewardPanel<Self>::RemapReferences(const engine::ReferenceMap& map) {
    // A pointer field added to the panel needs a line here too, or it keeps its old target.
    rewadText = map.Remap(rewadText);
    videoNotAvailableText = map.Remap(videoNotAvailableText);
    particleObject = map.Remap(particleObject);
    particle = map.Remap(particle);
    watchVideoButton = map.Remap(watchVideoButton);
    noThanksButton = map.Remap(noThanksButton);
}

}  // namespace dalvony
