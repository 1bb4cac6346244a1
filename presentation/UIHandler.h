#pragma once
// The HUD controller: the screen layer over the farm. It owns the player's sound, music, haptic and
// tutorial preferences, opens and closes the settings screen, the store and the bottom bar, animates
// the HUD's icons and buttons, points the tutorial hands at buttons, tells whether the pointer is over
// the interface, and measures how long the player was away for the offline panel.
//
// One class over three files: UIHandler.cpp (start-up, panels, preferences, away time),
// UIHandler_Animations.cpp (icons, buttons, rising texts, confetti) and UIHandler_Hands.cpp (the
// tutorial hands).

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Singleton.h"
#include "platform/core/Tween.h"
#include "presentation/HudTemplates.h"
#include "presentation/TapFeedback.h"
#include "presentation/UpgradeType.h"
#include "scene/SceneBinding.h"

namespace engine {
class Animator;
}  // namespace engine

namespace dalvony {

class UIHandler : public engine::Behaviour<UIHandler>, public engine::Singleton<UIHandler> {
public:
    static constexpr std::string_view kSoundKey = "Sound";
    static constexpr std::string_view kMusicKey = "music";
    static constexpr std::string_view kHapticKey = "Haptic";
    static constexpr std::string_view kTutorialKey = "AllTutorialStep";
    static constexpr std::string_view kQuitTimeKey = "GameQuitTime";
    // The quit time whose absence has had its offline reward: a game killed before it could store a
    // new quit time finds the same one at its next start, and must not pay for that absence again.
    static constexpr std::string_view kRewardedQuitTimeKey = "GameQuitTimeRewarded";
    // The offline panel opens this long after the away time was measured.
    static constexpr float kOfflinePanelDelay = 1.2f;
    // The auto-click icon keeps quiet this long after the button was tapped.
    static constexpr float kAutoClickQuietTime = 180;

    static void DeclareOperations(engine::OperationTable& ops);

    // ---- preferences (a missing key reads as the default) ----------------------------------------

    int Sound() const;  // 1: sound effects on
    void SetSound(int value);
    int Music() const;  // 1: background music on
    void SetMusic(int value);
    int Haptic() const;  // 1: vibration on
    void SetHaptic(int value);
    int Tutorial() const;  // 1 once the first-run panel is closed
    void SetTutorial(int value);
    // The local time the game last went away, if any and readable.
    std::optional<engine::LocalDateTime> QuitTime() const;
    void SetQuitTime(const engine::LocalDateTime& at);

    // ---- panels ----------------------------------------------------------------------------------

    void OnClickSettings();
    void OnClickStore();
    void OnClickCloseStore();
    // Slide the bottom bar in / out (the upgrade panel closes / opens).
    void OpenBottomHUD();
    void CloseBottomHUD();
    void UpdateStoreValues();
    // Opens the offline panel when the player was away more than two minutes.
    void InvokeOffline();
    // The offline panel paid for the absence that ended at the stored quit time.
    void OfflineRewardCollected();
    // Whether the pointer is over an object of the interface (UI layer).
    bool IsPointerOverUIObject() const;
    // The back key closes the topmost panel open: a message box, the settings screen, an offer (its
    // no-thanks), the time-travel panel's pack page, the level-up claim (its collect without video,
    // once shown), the offline panel (its collect), the store, then the upgrade panel.
    void CloseTopmostPanel();

    // ---- animations ------------------------------------------------------------------------------

    // A press: the button's scale punched by −0.1; returned so that callers can stop it.
    engine::TweenHandle AnimateButton(engine::GameObject& button);
    void ButtonClickAnimation(engine::GameObject& g);
    void AnimateIcon(engine::GameObject& icon);
    void AnimateGameCurrency();
    void AnimateBabyIcon();
    // "+txt" rising from g and fading away.
    void TextAnimation(engine::GameObject& g, const std::string& txt);
    void PlayConfetie();
    engine::GameObject* InstantiatePref();
    void PlayCowIcoinAnimation();
    void PlayTimeTravelAnimation();
    void PlayAutoClickAnimation();

    // ---- tutorial hands --------------------------------------------------------------------------

    void EnableHandOnBaby();
    // The secondary top and bottom button groups, hidden during the opening phase.
    void ShowSecondaryButtonGroups(bool shown);
    void DisableHandOnBaby();
    void EnableZoomInZoomOutTutorial();
    void EnableHandOnUpgradeButton(UpgradeType type);
    void DisableHandOnUpgradeButton();

    // ---- lifecycle -------------------------------------------------------------------------------

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;

    // ---- state -----------------------------------------------------------------------------------

    bool isSettingScreenOpen = false;
    bool isUpgradePanelOpen = false;
    // Engine time of the last auto-click tap (the bottom bar sets it).
    float lastTapOnAutoClick = 0;
    // The away time of the current return, measured once per return.
    engine::TimeSpan comeBackTime;
    bool isShown_WCScreen = false;

    // ---- scene references (set in the scene) -----------------------------------------------------

    engine::GameObject* SettingScreen = nullptr;  // its parent is shown with it
    engine::GameObject* bottomHud = nullptr;
    engine::GameObject* storepanel = nullptr;  // with a canvas group for fading
    engine::GameObject* topHUDSecondaryButtons = nullptr;
    engine::GameObject* bottomHudSecButttons = nullptr;
    engine::GameObject* storeButton = nullptr;
    engine::GameObject* storeCloseButton = nullptr;
    engine::GameObject* settingButton = nullptr;
    engine::GameObject* gameCurrencyIcon_TopHud = nullptr;
    engine::GameObject* babyIcon_TopHud = nullptr;
    engine::Animator* cowIconAnimator = nullptr;
    engine::Animator* timetravelIconAnimator = nullptr;
    engine::Animator* autoClickIconAnimator = nullptr;
    std::string cowIconDefaultIcon, timeTravelDefaultIcon, autoClickDefaultIcon;
    const engine::GameObject* textUpGoingAnimPref = nullptr;  // its text is "Canvas/Text"
    const engine::GameObject* pre = nullptr;
    engine::GameObject* confettie = nullptr;
    engine::GameObject* offLinePanel = nullptr;  // its Init runs when it opens
    engine::GameObject* TapOnBothBabyButtonTutorial = nullptr;
    engine::GameObject* zoomInZoomOutTutorial = nullptr;
    engine::GameObject* upgradeButtonTutoHand = nullptr;
    engine::GameObject* offerPanels = nullptr;  // where the rewarded-video offers open

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("SettingScreen", &UIHandler::SettingScreen),
        Ref("bottomHud", &UIHandler::bottomHud),
        Ref("storepanel", &UIHandler::storepanel),
        Ref("topHUDSecondaryButtons", &UIHandler::topHUDSecondaryButtons),
        Ref("bottomHudSecButttons", &UIHandler::bottomHudSecButttons),
        Ref("storeButton", &UIHandler::storeButton),
        Ref("settingButton", &UIHandler::settingButton),
        Ref("gameCurrencyIcon_TopHud", &UIHandler::gameCurrencyIcon_TopHud),
        Ref("babyIcon_TopHud", &UIHandler::babyIcon_TopHud),
        Ref(kRisingTextTemplate, &UIHandler::textUpGoingAnimPref),
        Ref("TapOnBothBabyButtonTutorial", &UIHandler::TapOnBothBabyButtonTutorial),
        Ref("zoomInZoomOutTutorial", &UIHandler::zoomInZoomOutTutorial),
        Ref("upgradeButtonTutoHand", &UIHandler::upgradeButtonTutoHand),
        Ref("allPanelParent", &UIHandler::offerPanels),
    };

private:
    int Preference(std::string_view key, int def) const;
    void SetPreference(std::string_view key, int value);
    void PressFeedback(engine::GameObject* button, HapticTouch haptic);
    // Away time and the offline panel, once per return; false when there was nothing to measure.
    bool MeasureAwayTime();
    void RecordQuitTime();
    // Declines the offer on screen, if one is; false when none is open.
    bool CloseOfferPanel();

    // The icons' attention cycles: on for 2 seconds, then again 5 seconds later.
    void StartIconCycle(engine::Animator* icon, std::string_view stop);
    void StopIcon(engine::Animator* icon, const std::string& restingSprite);
    void StopCowIconAnimation();
    void StopTimeTravelAnimation();
    void StopAutoClickAnimation();
};

}  // namespace dalvony
