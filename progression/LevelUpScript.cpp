/*
 * Turns the number of calves bred into levels and pays a reward for each level reached. LateUpdate
 * compares the count with the level's goal and opens the claim panel when it is met. The player
 * then declines or watches a video, and both ways end in CollectReward, which pays, raises the
 * saved level and starts the closing animation. isLevelUpPanelOpen marks a claim not yet paid and
 * closing_ marks a card still leaving the screen; together they keep claims from overlapping or
 * paying twice. waitingForVideo_ tracks a video that may end without a reward.
 */
#include "progression/LevelUpScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "economy/DataStructure.h"
#include "farm/FarmReadings.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "presentation/SoundController.h"
#include "presentation/TopHUD.h"
#include "progression/RvRewardPanel.h"

namespace dalvony {
namespace {

constexpr int kCalvesPerLevel = TopHUD::kCalvesPerLevel;
constexpr float kTapGrowth = 1.04f;
constexpr float kTapGrowSeconds = 0.1f;
constexpr float kTapShrinkSeconds = 0.05f;
// The face plays its clip this long, rests this long, and again while the panel is open.
constexpr float kFaceClipSeconds = 2;
constexpr float kFaceIdleSeconds = 1;
constexpr float kTopAnimatorDelay = 0.3f;

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}

engine::Button* ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void SetScale(engine::GameObject* object, float scale) {
    if (object) object->transform().SetLocalScale(engine::Vec3::One() * scale);
}

}  // namespace

// Delayed calls in this class use these names as strings, for example Invoke("PlayFaceIdle"), so a
// renamed operation must be changed in both places.
void LevelUpScript::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&LevelUpScript::OnClickLevelUpButton>("OnClickLevelUpButton");
    ops.Add<&LevelUpScript::OnClickWatchVideo>("OnClickWatchVideo");
    ops.Add<&LevelUpScript::OnClickNoThanks>("OnClickNoThanks");
    ops.Add<&LevelUpScript::OnClickWatchVideo_CallBack>("OnClickWatchVideo_CallBack");
    ops.Add<&LevelUpScript::OpenClaimpanel>("OpenClaimpanel");
    ops.Add<&LevelUpScript::CollectReward>("CollectReward");
    ops.Add<&LevelUpScript::ShowNoThanksButton>("ShowNoThanksButton");
    ops.Add<&LevelUpScript::PlayFaceClip>("PlayFaceClip");
    ops.Add<&LevelUpScript::PlayFaceIdle>("PlayFaceIdle");
    ops.Add<&LevelUpScript::EnableTopAnimator>("EnableTopAnimator");
}

// ---- the level -----------------------------------------------------------------------------------

int LevelUpScript::ReadLevel() const {
    // On a first run the starting level is written at once, so the key exists from then on.
    if (!Prefs().HasKey(kLevelKey)) {
        Prefs().SetInt(kLevelKey, 1);
        return 1;
    }
    const int level = Prefs().GetInt(kLevelKey, 1);
    if (level >= 1) return level;
    // Not a level the game writes: the player starts again from the first rather than never levelling.
    engine::Log::Warning("\"lu_currentLevel\" holds " + std::to_string(level) + ", not a level; 1 is used");
    Prefs().SetInt(kLevelKey, 1);
    return 1;
}

// The cached level and the saved one change together here, and anything below 1 is raised to 1.
void LevelUpScript::SetCurrentLevel(int level) {
    level_ = std::max(level, 1);
    Prefs().SetInt(kLevelKey, level_);
}

float LevelUpScript::CurrentTime() const {
    return Prefs().GetFloat(kFillKey, 0);
}

void LevelUpScript::SetCurrentTime(float value) {
    Prefs().SetFloat(kFillKey, value);
}

// ---- lifecycle -----------------------------------------------------------------------------------

void LevelUpScript::Awake() {
    // Read once: this component is the level's only writer, and the bar looks at it every frame.
    level_ = ReadLevel();
    currentTime = CurrentTime();
    totalTime = 60;
    SetShown(levelUpButton, false);
    SetShown(fillObject, true);
    SoundController::PlayCowSound_WithoutTap(SoundController::levelUp);
}

void LevelUpScript::OnEnable() {
    auto bind = [this](engine::GameObject* object, void (LevelUpScript::*click)()) {
        if (engine::Button* button = ButtonOf(object)) {
            // OnEnable can run many times. Clearing first leaves one listener per button, where a
            // second would handle each press twice.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, click] { (this->*click)(); });
        }
    };
    bind(levelUpButton, &LevelUpScript::OnClickLevelUpButton);
    bind(videoButton, &LevelUpScript::OnClickWatchVideo);
    bind(noThanksButton, &LevelUpScript::OnClickNoThanks);
    SetShown(videoNotAvailableText, false);
    SetShown(GemsNotAvailableText, false);
    SetShown(noThanksButton, false);
    SetButtonsInteractable(true);
}

void LevelUpScript::LateUpdate() {
    const int calves = CalvesBred();
    // Counting is done in 64 bits so that a large level cannot overflow the product. If a level
    // took 10 calves, level 3 would start at 20, and 25 calves would fill half the bar.
    const std::int64_t levelStart = std::int64_t(level_ - 1) * kCalvesPerLevel;
    if (levelFillImage) levelFillImage->fillAmount = float(calves - levelStart) / float(kCalvesPerLevel);
    // A claim due while the last one is still closing waits for the end of its animation.
    if (std::int64_t(level_) * kCalvesPerLevel <= calves && !isLevelUpPanelOpen && !closing_) {
        // Set before the panel opens and cleared in CollectReward, so later frames do not open the
        // same claim again. When several levels are due at once, they are claimed one after
        // another.
        isLevelUpPanelOpen = true;
        OpenClaimpanel();
    }
    ShowLevel();
    // The facade empties its reward slot when a video ends; if ours ended without paying, the
    // player gets the buttons back.
    if (waitingForVideo_ && !offer_panel::VideoOnScreen()) {
        waitingForVideo_ = false;
        if (isLevelUpPanelOpen) SetButtonsInteractable(true);
    }
}

void LevelUpScript::ShowLevel() {
    // The text is rebuilt only when the level differs from the one last shown, since this runs
    // every frame.
    if (level_ == shownLevel_) return;
    shownLevel_ = level_;
    if (currentLevelText) currentLevelText->text = "Level " + std::to_string(level_);
}

// ---- the claim -----------------------------------------------------------------------------------

void LevelUpScript::OpenClaimpanel() {
    if (currentLevelText_Top) currentLevelText_Top->text = std::to_string(level_);
    DataStructure* store = DataStructure::Instance();
    // The reward is fixed when the panel opens, so earnings that change while it is open do not
    // alter it. Without a store it is zero.
    rewardValue = store ? store->GetPerSecondEarning() * earningSeconds : IdleCurrency();
    SetShown(claimPanel, true);
    // The card starts at zero size so that the tween below can grow it to full size.
    SetScale(claimBg, 0);
    SetShown(noThanksButton, false);
    if (cowCount) cowCount->text = std::to_string(CalvesBred());
    if (currentRewardText) currentRewardText->text = AmountText(rewardValue);
    if (watchVideoRewardText) watchVideoRewardText->text = AmountText(rewardValue * videoTimes);
    // The decline button is scheduled only once the card has grown, so it appears after
    // kGrowSeconds plus kNoThanksDelay.
    if (claimBg)
        scene().Tweens().ScaleTo(*claimBg, engine::Vec3::One(), kGrowSeconds).OnComplete([this] {
            SetShown(noThanksButton, false);
            Invoke("ShowNoThanksButton", kNoThanksDelay);
        });
    if (faceAnimator) faceAnimator->SetEnabled(true);
    PlayFaceClip();
    Invoke("EnableTopAnimator", kGrowSeconds);
}

void LevelUpScript::ShowNoThanksButton() {
    // The claim may have been collected before the delay ran out, and then the button must stay
    // hidden.
    if (!noThanksButton || !isLevelUpPanelOpen) return;
    SetScale(noThanksButton, 0);
    noThanksButton->SetActive(true);
    scene().Tweens().ScaleTo(*noThanksButton, engine::Vec3::One(), kGrowSeconds);
}

// Plays the clip and books the idle phase. PlayFaceIdle books the clip again, so one round lasts 2
// + 1 = 3 seconds.
void LevelUpScript::PlayFaceClip() {
    if (faceAnimator) faceAnimator->Play(kFaceClip);
    Invoke("PlayFaceIdle", kFaceClipSeconds);
}

void LevelUpScript::PlayFaceIdle() {
    if (faceAnimator) faceAnimator->Play(kFaceIdle);
    // The loop ends here: once the panel is hidden, no further clip is scheduled.
    if (claimPanel && claimPanel->ActiveSelf()) Invoke("PlayFaceClip", kFaceIdleSeconds);
}

void LevelUpScript::EnableTopAnimator() {
    if (topAnimator) topAnimator->SetEnabled(true);
}

// Grows the object to 1.04 in 0.1 seconds and brings it back to 1 in another 0.05. The object is
// held by reference, so it must outlive both tweens.
void LevelUpScript::TapAnimation(engine::GameObject& g) {
    offer_panel::PlayTapSound();
    engine::TweenSystem& tweens = scene().Tweens();
    tweens.ScaleTo(g, engine::Vec3::One() * kTapGrowth, kTapGrowSeconds).OnComplete([&tweens, &g] {
        tweens.ScaleTo(g, engine::Vec3::One(), kTapShrinkSeconds);
    });
}

void LevelUpScript::OnClickLevelUpButton() {
    if (levelUpButton) TapAnimation(*levelUpButton);
    // Only a claim that is due opens: a panel with nothing to collect would have no way out.
    if (isLevelUpPanelOpen) OpenClaimpanel();
}

void LevelUpScript::SetButtonsInteractable(bool interactable) {
    for (engine::GameObject* object : {videoButton, noThanksButton})
        if (engine::Button* button = ButtonOf(object)) button->interactable = interactable;
}

void LevelUpScript::OnClickNoThanks() {
    // The buttons are locked before the reward is collected and stay so until FinishClosing, so no
    // second choice can be made while the card leaves.
    SetButtonsInteractable(false);
    if (noThanksButton) TapAnimation(*noThanksButton);
    // Declining the video still collects the base reward.
    CollectReward();
}

// Returns true whenever the claim is on screen, even if the decline button is not yet there to be
// pressed. The caller can then tell that the back press was meant for this panel.
bool LevelUpScript::DeclineOnBack() {
    if (!isLevelUpPanelOpen || !claimPanel || !claimPanel->ActiveInHierarchy()) return false;
    const engine::Button* noThanks = ButtonOf(noThanksButton);
    if (noThanks && noThanks->interactable && noThanksButton->ActiveInHierarchy()) OnClickNoThanks();
    return true;
}

void LevelUpScript::OnClickWatchVideo() {
    SetButtonsInteractable(false);
    if (videoButton) TapAnimation(*videoButton);
    // Set first: a facade that pays at once runs the reward before WatchVideo returns.
    waitingForVideo_ = true;
    // A false result means no video was started, so the wait ends and the player can choose again.
    if (!offer_panel::WatchVideo([this] { OnClickWatchVideo_CallBack(); }, videoNotAvailableText)) {
        waitingForVideo_ = false;
        SetButtonsInteractable(true);
    }
}

void LevelUpScript::OnClickWatchVideo_CallBack() {
    waitingForVideo_ = false;
    // A claim that is already paid must not have its reward multiplied or logged again.
    if (!isLevelUpPanelOpen) return;
    // The multiplied amount replaces the base reward and is not added to it: 100 with a factor of
    // 3 pays 300, not 400.
    rewardValue = rewardValue * videoTimes;
    offer_panel::LogRewardedVideo(kPlacement);
    CollectReward();
}

void LevelUpScript::CollectReward() {
    if (!isLevelUpPanelOpen) return;  // paid already
    if (DataStructure* store = DataStructure::Instance()) {
        store->UpdateGameCurrency(rewardValue, false);
        store->UpdateGems(gemsReward, false);
    }
    // The level goes up while the claim flag is still set. LateUpdate then measures against the
    // next goal when the flag is cleared.
    SetCurrentLevel(level_ + 1);
    isLevelUpPanelOpen = false;
    SetCurrentTime(0);
    currentTime = 0;
    // A decline button still waiting for its delay would otherwise appear on a card that is
    // closing.
    CancelInvoke("ShowNoThanksButton");
    SetShown(particleObject, true);
    if (particle) particle->Play();
    CloseClaimPanel();
}

void LevelUpScript::CloseClaimPanel() {
    // With no card to animate, closing finishes at once and closing_ is never raised.
    if (!claimBg) return FinishClosing();
    closing_ = true;
    engine::TweenSystem& tweens = scene().Tweens();
    // The card holds while the celebration plays, then shrinks away.
    tweens.ScaleTo(*claimBg, engine::Vec3::One(), kHoldSeconds).OnComplete([this, &tweens] {
        tweens.ScaleTo(*claimBg, engine::Vec3::Zero(), kShrinkSeconds).OnComplete([this] {
            FinishClosing();
        });
    });
}

void LevelUpScript::FinishClosing() {
    SetShown(claimPanel, false);
    // The shrink left the card at zero. Its size is restored while the panel is hidden, so nothing
    // is seen.
    SetScale(claimBg, 1);
    SetShown(particleObject, false);
    SetShown(noThanksButton, false);
    SetButtonsInteractable(true);
    // Cleared last, once the panel is reset, because from here LateUpdate may open the next claim.
    closing_ = false;
}

}  // namespace dalvony
