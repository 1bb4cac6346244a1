// The HUD controller's start-up, panels, preferences and the away time of a returning player.

#include "presentation/UIHandler.h"

#include <string>

#include "farm/FarmReadings.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectOperations.h"
#include "platform/core/Shown.h"
#include "platform/input/Input.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "presentation/PopUp.h"
#include "presentation/TapFeedback.h"
#include "presentation/UiTweens.h"
#include "progression/LevelUpScript.h"
#include "progression/OffLinePanel.h"
#include "progression/StoreHandler.h"
#include "progression/TimeTravel.h"
#include "progression/UpgradeHandler.h"

namespace dalvony {
namespace {

// In seconds: a returning player's store is first refreshed 2 seconds after start-up, then every
// 30 seconds.
constexpr float kStoreRefreshDelay = 2;
constexpr float kStoreRefreshPeriod = 30;
// The offline panel opens only for a player away longer than this.
constexpr double kOfflineMinutes = 2;

constexpr engine::Vec2 kSettingScreenShown{0, -1400};
constexpr float kSettingScreenSlide = 0.3f;
// The store comes in from 1000 units right of its place and leaves to 1000 units left of it, so
// each opening has to put it back on the right first.
constexpr engine::Vec2 kStoreEnter{1000, 0};
constexpr engine::Vec2 kStoreLeave{-1000, 0};
constexpr float kStoreOpening = 0.5f;
constexpr float kStoreClosing = 0.3f;
constexpr engine::Vec2 kBottomHudAway{0, -1000};
constexpr float kBottomHudSlide = 0.3f;

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}

engine::LocalDateTime Now() {
    return engine::Engine::Current().Clock().Now();
}

}  // namespace

// ---- preferences ---------------------------------------------------------------------------------

int UIHandler::Preference(std::string_view key, int def) const {
    return Prefs().GetInt(key, def);
}

void UIHandler::SetPreference(std::string_view key, int value) {
    Prefs().SetInt(key, value);
}

// The default of 1 means the switch counts as on until a value is stored; music and haptic work
// the same way.
int UIHandler::Sound() const {
    return Preference(kSoundKey, 1);
}
void UIHandler::SetSound(int value) {
    SetPreference(kSoundKey, value);
}
int UIHandler::Music() const {
    return Preference(kMusicKey, 1);
}
void UIHandler::SetMusic(int value) {
    SetPreference(kMusicKey, value);
}
int UIHandler::Haptic() const {
    return Preference(kHapticKey, 1);
}
void UIHandler::SetHaptic(int value) {
    SetPreference(kHapticKey, value);
}
// The default here is 0, unlike the switches above: without a stored value the first-run panel
// counts as not closed yet.
int UIHandler::Tutorial() const {
    return Preference(kTutorialKey, 0);
}
void UIHandler::SetTutorial(int value) {
    SetPreference(kTutorialKey, value);
}

// Empty in two cases, a missing key and a text that does not parse; MeasureAwayTime treats both as
// nothing to measure.
std::optional<engine::LocalDateTime> UIHandler::QuitTime() const {
    if (!Prefs().HasKey(kQuitTimeKey)) return std::nullopt;
    const std::string text = Prefs().GetString(kQuitTimeKey);
    std::optional<engine::LocalDateTime> at = engine::ParseDateTime(text);
    // A time we cannot read counts as no time: the player gets no offline reward for it.
    if (!at) engine::Log::Warning("\"GameQuitTime\" holds \"" + text + "\", not a time; ignored");
    return at;
}

// The format has to be one ParseDateTime reads back in QuitTime. The stored text also serves as
// the identity of an absence, compared as a string in MeasureAwayTime.
void UIHandler::SetQuitTime(const engine::LocalDateTime& at) {
    Prefs().SetString(kQuitTimeKey, engine::FormatDateTime(at));
}

// ---- start-up and the away time ------------------------------------------------------------------

void UIHandler::Awake() {
    // A returning player: the store's offers and the icons' attention cycles start here; on a first
    // start they wait for the end of the opening phase.
    if (!MeasureAwayTime()) return;
    // Methods are invoked by name, so the string has to match the one registered in
    // DeclareOperations.
    InvokeRepeating("UpdateStoreValues", kStoreRefreshDelay, kStoreRefreshPeriod);
    PlayAutoClickAnimation();
    PlayTimeTravelAnimation();
}

// The result tells whether a readable quit time was measured, not whether a reward is due: it is
// true as well when the reward is already paid or the clock went back, so Awake still starts the
// store refresh and the icon cycles.
bool UIHandler::MeasureAwayTime() {
    // Start-up and a resume can both lead here for the same return; the flag lets only the first
    // one measure. RecordQuitTime clears it for the next absence.
    if (isShown_WCScreen) return false;
    std::optional<engine::LocalDateTime> quit = QuitTime();
    if (!quit) return false;
    // Set only once a quit time was found, so a start without one does not use up the measurement.
    isShown_WCScreen = true;
    comeBackTime = Now() - *quit;
    // Equal texts mean that no new quit time was stored since the reward was collected. The away
    // time is kept, but the panel is not scheduled.
    if (Prefs().GetString(kRewardedQuitTimeKey) == Prefs().GetString(kQuitTimeKey)) {
        engine::Log::Info("the offline reward for the absence since " + engine::FormatDateTime(*quit) +
                          " is paid already");
        return true;
    }
    if (comeBackTime < engine::TimeSpan())
        engine::Log::Warning("the clock went back " +
                             std::to_string(-comeBackTime.TotalMilliseconds() / 1000) +
                             " s while the game was away; no offline reward");
    // Scheduled for short and negative times too; InvokeOffline decides when the delay is over.
    Invoke("InvokeOffline", kOfflinePanelDelay);
    return true;
}

// Copies the stored text unparsed, so the comparison in MeasureAwayTime matches exactly. The next
// RecordQuitTime normally writes a different time, and the two keys differ again, which lets the
// next absence be paid.
void UIHandler::OfflineRewardCollected() {
    if (Prefs().HasKey(kQuitTimeKey))
        Prefs().SetString(kRewardedQuitTimeKey, Prefs().GetString(kQuitTimeKey));
}

// Clearing the flag and storing the time belong together: the flag alone would measure the old
// absence again, the time alone would leave the next return unmeasured.
void UIHandler::RecordQuitTime() {
    isShown_WCScreen = false;
    SetQuitTime(Now());
}

// The quit time is stored already on pause, because a paused game may be ended without any further
// call.
void UIHandler::OnApplicationPause(bool paused) {
    if (paused) {
        engine::Log::Info("Pause .....");
        RecordQuitTime();
    } else {
        engine::Log::Info("Resume .....");
        MeasureAwayTime();
    }
}

void UIHandler::OnDisable() {
    RecordQuitTime();
}

// The limit itself does not count: exactly 2 minutes away opens nothing, 2.5 minutes opens the
// panel.
void UIHandler::InvokeOffline() {
    // A clock set back gives a negative time away, which opens nothing either.
    if (comeBackTime.TotalMinutes() <= kOfflineMinutes || !offLinePanel) return;
    SetShown(offLinePanel, true);
    CallOperationOn(*offLinePanel, "Init");
}

// ---- panels --------------------------------------------------------------------------------------

void UIHandler::PressFeedback(engine::GameObject* button, HapticTouch haptic) {
    TapFeedback(haptic);
    if (button) AnimateButton(*button);
}

// The button answers the press even when the screen may not open yet. The parent is what gets
// shown, while the slide moves the screen inside it; isSettingScreenOpen then makes the back key
// go to this screen.
void UIHandler::OnClickSettings() {
    PressFeedback(settingButton, HapticTouch::Second);
    if (!OpeningPhaseOver() || !SettingScreen) return;
    SetShown(SettingScreen->Parent(), true);
    isSettingScreenOpen = true;
    TweenAnchoredPosition(*SettingScreen, kSettingScreenShown, kSettingScreenSlide);
}

// Position and alpha are reset before the panel is shown, since the last closing left it
// transparent on the left. Otherwise it could appear there before the tweens start from the right.
void UIHandler::OnClickStore() {
    PressFeedback(storeButton, HapticTouch::Forth);
    if (!storepanel) return;
    SetAnchoredPosition(*storepanel, kStoreEnter);
    SetAlpha(*storepanel, 0);
    SetShown(topHUDSecondaryButtons, false);
    SetShown(storepanel, true);
    TweenAnchoredPosition(*storepanel, {0, 0}, kStoreOpening);
    TweenAlpha(*storepanel, 1, kStoreOpening);
}

void UIHandler::OnClickCloseStore() {
    PressFeedback(storeCloseButton, HapticTouch::Forth);
    if (!storepanel) return;
    TweenAlpha(*storepanel, 0, kStoreClosing);
    // The panel stays active until the slide ends, 0.3 seconds later; hiding it at once would cut
    // the motion off. The secondary buttons return at the same moment.
    TweenAnchoredPosition(*storepanel, kStoreLeave, kStoreClosing).OnComplete([this] {
        SetShown(topHUDSecondaryButtons, true);
        SetShown(storepanel, false);
    });
}

// An anchored position of zero is the bar's resting place; closing moves it 1000 units down from
// there.
void UIHandler::OpenBottomHUD() {
    if (bottomHud) TweenAnchoredPosition(*bottomHud, {0, 0}, kBottomHudSlide);
}

void UIHandler::CloseBottomHUD() {
    if (bottomHud) TweenAnchoredPosition(*bottomHud, kBottomHudAway, kBottomHudSlide);
}

void UIHandler::UpdateStoreValues() {
    if (StoreHandler* store = StoreHandler::Instance()) store->Init();
}

void UIHandler::Update() {
    if (engine::Input::Get().BackPressed()) CloseTopmostPanel();
}

// Walks the children from the last to the first, so of several active offers only the last sibling
// is declined by one press. If the call returns false, CloseTopmostPanel goes on to the next
// panel.
bool UIHandler::CloseOfferPanel() {
    if (!offerPanels) return false;
    for (int i = offerPanels->ChildCount() - 1; i >= 0; --i)
        if (engine::GameObject& offer = offerPanels->Child(i); offer.ActiveSelf())
            return CallOperationOn(offer, "OnClickNoThanks");
    return false;
}

// The order of the checks is the order of precedence, and a check that handles the key returns, so
// one press closes one thing. A new panel has to be placed by what it can cover.
void UIHandler::CloseTopmostPanel() {
    // A message box can sit over the settings screen (the privacy button's): it goes first.
    if (PopUp* popUp = PopUp::Instance(); popUp && popUp->CloseBox()) return;
    // While the settings are open the key goes no further, so nothing beneath them closes by the
    // same press.
    if (isSettingScreenOpen) {
        if (SettingScreen) CallOperationOn(*SettingScreen, "OnClickCloseButton");
        return;
    }
    if (CloseOfferPanel()) return;
    // A time-travel panel that is not on its pack page is passed over, and the key goes on to the
    // panels below.
    for (TimeTravel* panel : scene().FindObjectsOfType<TimeTravel>())
        if (panel->OnPackPage()) return panel->OnClickCloseButton();
    // The claim lies over the offline panel; leaving either by the key collects its reward.
    if (LevelUpScript* claim = scene().FindObjectOfType<LevelUpScript>(); claim && claim->DeclineOnBack())
        return;
    if (auto* offline = offLinePanel ? offLinePanel->GetComponent<OffLinePanel>() : nullptr;
        offline && offline->CollectOnBack())
        return;
    if (storepanel && storepanel->ActiveSelf()) return OnClickCloseStore();
    if (UpgradeHandler* upgrades = UpgradeHandler::Instance(); upgrades && isUpgradePanelOpen)
        upgrades->OnClickCloseUpgrade();
}

bool UIHandler::IsPointerOverUIObject() const {
    return engine::EventSystem::Get().IsPointerOverUI();
}

// Delayed calls name their target by a string that the compiler does not check against the method.
// A method used with Invoke, InvokeRepeating or CancelInvoke in this class therefore needs its
// entry here, the private Stop methods included; renaming one means changing both places.
void UIHandler::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&UIHandler::OnClickSettings>("OnClickSettings");
    ops.Add<&UIHandler::OnClickStore>("OnClickStore");
    ops.Add<&UIHandler::OnClickCloseStore>("OnClickCloseStore");
    ops.Add<&UIHandler::OpenBottomHUD>("OpenBottomHUD");
    ops.Add<&UIHandler::CloseBottomHUD>("CloseBottomHUD");
    ops.Add<&UIHandler::UpdateStoreValues>("UpdateStoreValues");
    ops.Add<&UIHandler::InvokeOffline>("InvokeOffline");
    ops.Add<&UIHandler::AnimateGameCurrency>("AnimateGameCurrency");
    ops.Add<&UIHandler::AnimateBabyIcon>("AnimateBabyIcon");
    ops.Add<&UIHandler::PlayConfetie>("PlayConfetie");
    ops.Add<&UIHandler::PlayCowIcoinAnimation>("PlayCowIcoinAnimation");
    ops.Add<&UIHandler::PlayTimeTravelAnimation>("PlayTimeTravelAnimation");
    ops.Add<&UIHandler::PlayAutoClickAnimation>("PlayAutoClickAnimation");
    ops.Add<&UIHandler::StopCowIconAnimation>("StopCowIconAnimation");
    ops.Add<&UIHandler::StopTimeTravelAnimation>("StopTimeTravelAnimation");
    ops.Add<&UIHandler::StopAutoClickAnimation>("StopAutoClickAnimation");
    ops.Add<&UIHandler::EnableHandOnBaby>("EnableHandOnBaby");
    ops.Add<&UIHandler::DisableHandOnBaby>("DisableHandOnBaby");
    ops.Add<&UIHandler::EnableZoomInZoomOutTutorial>("EnableZoomInZoomOutTutorial");
    ops.Add<&UIHandler::DisableHandOnUpgradeButton>("DisableHandOnUpgradeButton");
}

}  // namespace dalvony
