#pragma once
// The player's level: every fifty calves bred make one. The top bar's level bar fills with the calves of
// the current level; when it is full the claim panel opens and pays a hundred seconds of the farm's
// earnings and two gems, or ten times the money after a rewarded video. The level is kept in the
// preferences; a claim open at a restart opens again, with its reward worked out anew.

#include <string_view>

#include "economy/IdleCurrency.h"
#include "platform/core/Component.h"

namespace engine {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace dalvony {

class LevelUpScript : public engine::Behaviour<LevelUpScript> {
public:
    static constexpr std::string_view kLevelKey = "lu_currentLevel";
    static constexpr std::string_view kFillKey = "LevelUpFill";
    static constexpr std::string_view kPlacement = "level_up";
    static constexpr std::string_view kFaceClip = "LevelUpFaceClip";
    static constexpr std::string_view kFaceIdle = "LevelUpFace_idle";
    static constexpr float kGrowSeconds = 0.3f;
    // The collect-without-video button comes this long after the card has grown in.
    static constexpr float kNoThanksDelay = 4;
    // The card holds this long while the celebration plays, then shrinks away.
    static constexpr float kHoldSeconds = 1;
    static constexpr float kShrinkSeconds = 0.3f;

    static void DeclareOperations(engine::OperationTable& ops);

    // ---- the level, kept in the preferences --------------------------------------------------------

    int CurrentLevel() const { return level_; }
    void SetCurrentLevel(int level);
    float CurrentTime() const;
    void SetCurrentTime(float value);

    // ---- the claim -------------------------------------------------------------------------------

    void OnClickLevelUpButton();
    void OnClickWatchVideo();
    void OnClickNoThanks();
    // The video's reward: ten times the money.
    void OnClickWatchVideo_CallBack();
    void OpenClaimpanel();
    // Pays the open claim, once.
    void CollectReward();
    void CloseClaimPanel();
    void TapAnimation(engine::GameObject& g);
    // Whether the claim panel is playing its closing animation (a claim due meanwhile waits for it).
    bool Closing() const { return closing_; }
    // The back key while a claim is open: what its collect-without-video button does, once that button
    // is there and usable (before, the key does nothing). False when no claim is open.
    bool DeclineOnBack();

    void Awake() override;
    void OnEnable() override;
    // After the other per-frame updates, so that a calf bred this frame counts.
    void LateUpdate() override;

    // ---- rewards (assets/scene/rewards.json) -------------------------------------------------------

    float earningSeconds = 100;
    IdleCurrency gemsReward{2};
    float videoTimes = 10;

    // ---- scene references --------------------------------------------------------------------------

    engine::Image* levelFillImage = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* currentLevelText_Top = nullptr;
    engine::Text* cowCount = nullptr;
    engine::Text* currentRewardText = nullptr;
    engine::Text* watchVideoRewardText = nullptr;
    engine::GameObject* claimPanel = nullptr;
    engine::GameObject* claimBg = nullptr;
    engine::GameObject* videoButton = nullptr;
    engine::GameObject* noThanksButton = nullptr;
    engine::GameObject* levelUpButton = nullptr;
    engine::GameObject* videoNotAvailableText = nullptr;
    engine::GameObject* GemsNotAvailableText = nullptr;
    engine::Animator* faceAnimator = nullptr;
    engine::Animator* topAnimator = nullptr;
    engine::GameObject* particleObject = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::GameObject* fillObject = nullptr;

    // ---- state -------------------------------------------------------------------------------------

    IdleCurrency rewardValue;
    bool isLevelUpPanelOpen = false;
    float currentTime = 0;
    float totalTime = 60;

private:
    void SetButtonsInteractable(bool interactable);
    void ShowNoThanksButton();
    void PlayFaceClip();
    void PlayFaceIdle();
    void EnableTopAnimator();
    void FinishClosing();
    void ShowLevel();
    int ReadLevel() const;

    int level_ = 1;
    int shownLevel_ = 0;
    bool closing_ = false;
    // A video of this claim is on; the facade empties its reward slot when the video ends.
    bool waitingForVideo_ = false;
};

}  // namespace dalvony
