// The upgrade panel's start-up, opening and closing with the camera moves, the top buttons and the
// tutorial hand on the first feeding upgrade.

#include "progression/UpgradeHandler.h"

#include "farm/CharacterHandler.h"
#include "farm/FarmReadings.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "presentation/DragCamera2D.h"
#include "presentation/TapFeedback.h"
#include "presentation/UIHandler.h"
#include "presentation/UiTweens.h"
#include "progression/RvHandler.h"

namespace dalvony {
namespace {

// The camera move and the zoom start together in OpenPage; with 0.5 against 1, the zoom goes on
// for as long again after the move has ended.
constexpr float kSheetSlide = 0.4f;
constexpr float kCameraMove = 0.5f;
constexpr float kZoomTime = 1;
// The chosen top button grows by a tenth in height only; EnableDisablePanel sets the buttons back
// to scale one before it applies this.
constexpr engine::Vec3 kChosenTopButtonScale{1, 1.1f, 1};
constexpr engine::Vec3 kTapHandRotation{0, 0, 105};
// Position and rotation are both local to the feeding page's upgrade button, because the hand is
// created as its child.
constexpr engine::Vec2 kTapHandAt{170, 25};

using U = UpgradeType;
using H = CharacterHandler;

// What opening a station's page does besides the page: the hint it ends, and how the camera centres.
struct PageOpening {
    // A member function of the farm, called by OpenPage; null where the station has no hint to
    // end.
    void (H::*stopTutorial)();
    // Handed on to MoveCameraForCenter as its last argument; breeding is the one station that
    // passes false.
    bool changeX;
};

// Breeding and the milk container end the same hint and differ only in changeX. A station without
// a case ends no hint and passes true, so a new station needs an entry here only if it departs
// from that.
PageOpening OpeningOf(UpgradeType type) {
    switch (type) {
        case U::Breeding:
            return {&H::StopHospitalTutorial, false};
        case U::Feeding:
            return {&H::StopKinderHomeTutorial, true};
        case U::Milking:
            return {&H::StopSchoolTutorial, true};
        case U::MilkContainer:
            return {&H::StopHospitalTutorial, true};
        default:
            return {nullptr, true};
    }
}

// The unlock flag a station's top button follows; null for the stations that are always there.
StoredInt* UnlockFlag(CharacterHandler& farm, UpgradeType type) {
    // The returned pointer refers to a member of the farm, so it must not outlive the farm object.
    // Milking and the milk container share one flag and therefore unlock together.
    switch (type) {
        case U::Milking:
        case U::MilkContainer:
            return &farm.IsMilkingUnlock;
        case U::MeatFactory:
            return &farm.IsMeatFactoryUnlock;
        case U::MilkPackaging:
            return &farm.IsMilkPackagingUnlock;
        case U::LeatherFactory:
            return &farm.IsLeatherFactoryUnlock;
        case U::CheeseFactory:
            return &farm.IsCheeseFactoryUnlock;
        case U::MilkShakeFactory:
            return &farm.IsMilkShakeFactoryUnlock;
        case U::IceCreamFactory:
            return &farm.IsIceCreamFactoryUnlock;
        case U::ChocolateFactory:
            return &farm.IsChocolateFactoryUnlock;
        default:
            return nullptr;
    }
}

// Tweens the camera's orthographic size, not a field of view, although the callers take the target
// from focusFOV and defaultFOV. Without a camera the result is an empty handle, which the callers
// store just the same.
engine::TweenHandle ZoomTo(engine::Camera* camera, float size) {
    if (!camera) return {};
    return camera->gameObject().GetScene()->Tweens().Float(camera->gameObject(), &camera->orthographicSize,
                                                           size, kZoomTime);
}

}  // namespace

// A station counts only if it is in the station table and also marked as offered there; a type the
// table lacks gives false.
bool UpgradeHandler::Sold(UpgradeType type) {
    const UpgradeStation* station = FindUpgradeStation(type);
    return station && station->offered;
}

// The flag lives in the HUD, so a missing HUD reads as a closed sheet.
bool UpgradeHandler::IsOpen() const {
    const UIHandler* ui = UIHandler::Instance();
    return ui && ui->isUpgradePanelOpen;
}

// ---- start-up -------------------------------------------------------------------------------------

void UpgradeHandler::Start() {
    // A returning player who has bought the first feeding level gets the offers from the start.
    if (UpgradeButtonTutorial() == 1) StartRewardedVideoOffers();
    // Set again at every start, so a value given to the field earlier does not last past this
    // point.
    borderFillTime = 2;
    // The top buttons are set from the unlock flags, so stations that are already unlocked have
    // theirs from the start. Breeding and feeding need no call because they have no flag, and the
    // milking call also covers the milk container.
    EnableDisableMilkingTopButton();
    EnableDisableMeatFactoryTopButton();
    EnableDisableMilkPackagingTopButton();
    EnableDisableLeatherFactoryTopButton();
    EnableDisableCheeseFactoryTopButton();
    EnableDisableMilkShakeFactoryTopButton();
}

// Reads 0 while nothing has been stored, which counts as the hand not having been shown yet.
int UpgradeHandler::UpgradeButtonTutorial() const {
    return engine::Engine::Current().Prefs().GetInt(kUpgradeButtonTutorialKey, 0);
}

void UpgradeHandler::SetUpgradeButtonTutorial(int value) {
    engine::Engine::Current().Prefs().SetInt(kUpgradeButtonTutorialKey, value);
}

// ---- opening and closing --------------------------------------------------------------------------

void UpgradeHandler::OnClickUpgrade(UpgradeType /*upgradeType*/) {
    UIHandler* ui = UIHandler::Instance();
    // The comparison includes the limit: with kCalvesBeforePanel at 7, a farm with 7 calves bred
    // still gets nothing and the 8th opens the panel. The tap is also ignored while the settings
    // screen is open, and none of the state below has changed by then.
    if (CalvesBred() <= kCalvesBeforePanel || !ui || ui->isSettingScreenOpen) return;
    // Opening is recorded here and not in OpenPage, so the top buttons, which call OpenPage
    // directly, change the page without touching the flag. OnClickCloseUpgrade works only while it
    // is set.
    ui->isUpgradePanelOpen = true;
    ui->CloseBottomHUD();
    TapFeedback(HapticTouch::Second);
    if (upgradeButton) ui->AnimateButton(*upgradeButton);
    if (CharacterHandler* farm = CharacterHandler::Instance()) farm->StopFocusOnBabyComingFromHospital();
    ui->DisableHandOnBaby();
    // The station is read from the field, so whoever wants another page must set
    // currentUpgradeToopen before this call. It holds for one opening only: the next line resets
    // it, and a plain tap on the button then leads to breeding again.
    if (Sold(currentUpgradeToopen)) OpenPage(currentUpgradeToopen);
    currentUpgradeToopen = UpgradeType::Breeding;
    ui->DisableHandOnUpgradeButton();
}

// Brings up the sheet, draws the station's page, moves the camera and last switches the visible
// page. Both OnClickUpgrade and the top buttons end here, so it also runs while the sheet is
// already up.
void UpgradeHandler::OpenPage(UpgradeType type) {
    CharacterHandler* farm = CharacterHandler::Instance();
    const PageOpening opening = OpeningOf(type);
    if (farm && opening.stopTutorial) (farm->*opening.stopTutorial)();
    // The hand belongs to the feeding page alone; the call does nothing once the stored tutorial
    // flag is 1.
    if (type == U::Feeding) CreateTutorialhandOnUpgradeButton();
    SlideSheet(kSheetOpen);
    // The milestones must be refreshed before the page is drawn, since DrawPage measures its
    // progress bars against them.
    UpdateMaxValue();
    UpdateUpgradePanel(type);
    if (farm) {
        // Ends the camera's focus on the baby before the move to the station begins, so that the
        // two do not compete for the camera.
        farm->StopFocusOnBabyComingFromHospital();
        const UpgradePage& page = Page(type);
        if (farm->dragCamera2D && page.cameraRef)
            if (auto* camera = farm->dragCamera2D->GetComponent<DragCamera2D>())
                farm->dtween = camera->MoveCameraForCenter(page.cameraRef->Position(), {}, kCameraMove, false,
                                                           opening.changeX);
        // A closing zoom may still be running when a page is opened again. It writes the same
        // orthographic size as the new zoom, so it is stopped first; otherwise both would pull the
        // camera towards different sizes.
        closingZoom_.Kill();
        farm->dtween2 = ZoomTo(farm->_3dcamera, farm->focusFOV);
    }
    // Comes after the drawing, so the page already has its new texts when it is shown.
    EnableDisablePanel(type);
}

// A sheet reopened while it slides down (a station tapped through the closing sheet) turns back at once.
void UpgradeHandler::SlideSheet(engine::Vec2 to) {
    // The old slide is stopped even when no new one can start, so two slides never move the sheet
    // at once.
    sheetSlide_.Kill();
    if (upgradePanel) sheetSlide_ = TweenAnchoredPosition(*upgradePanel, to, kSheetSlide);
}

void UpgradeHandler::OnClickCloseUpgrade() {
    // The camera asks on every touch of the farm; only an open sheet closes (and clicks).
    UIHandler* ui = UIHandler::Instance();
    // This test also makes a second close harmless: the flag is cleared below, so a repeated call
    // does not click, slide or reset the camera again.
    if (!ui || !ui->isUpgradePanelOpen) return;
    TapFeedback(HapticTouch::Second);
    SlideSheet(kSheetClosed);
    CharacterHandler* farm = CharacterHandler::Instance();
    if (farm) {
        farm->StopFocusOnBabyComingFromHospital();
        // The handle is kept so that OpenPage can stop this zoom if the player opens a page before
        // it ends.
        closingZoom_ = ZoomTo(farm->_3dcamera, farm->defaultFOV);
    }
    ui->isUpgradePanelOpen = false;
    ui->OpenBottomHUD();
    if (farm && farm->dragCamera2D)
        if (auto* camera = farm->dragCamera2D->GetComponent<DragCamera2D>()) camera->DoReset();
}

// The top buttons differ only in the station they pass; the page change itself, with its camera
// move, is all in OpenPage.
void UpgradeHandler::OnClicTopButton_BreedingPanel() {
    OpenPage(U::Breeding);
}
void UpgradeHandler::OnClickTopButton_FeedingPanel() {
    OpenPage(U::Feeding);
}
void UpgradeHandler::OnClickTopButton_MilkingPanel() {
    OpenPage(U::Milking);
}
void UpgradeHandler::OnClicTopButton_MilkContainerPanel() {
    OpenPage(U::MilkContainer);
}
void UpgradeHandler::OnClickTopButton_MeatFactoryPanel() {
    OpenPage(U::MeatFactory);
}
void UpgradeHandler::OnClickTopButton_MilkPackagingPanel() {
    OpenPage(U::MilkPackaging);
}
void UpgradeHandler::OnClickTopButton_LeatherFactoryPanel() {
    OpenPage(U::LeatherFactory);
}
void UpgradeHandler::OnClickTopButton_CheeseFactoryPanel() {
    OpenPage(U::CheeseFactory);
}
void UpgradeHandler::OnClickTopButton_MilkShakeFactoryPanel() {
    OpenPage(U::MilkShakeFactory);
}

void UpgradeHandler::EnableDisablePanel(UpgradeType type) {
    // Clears the old choice first, without needing to know which page was open. The loop runs by
    // enum value up to the milk shake factory, so the order of UpgradeType decides which pages it
    // reaches.
    for (std::size_t i = 0; i <= Index(U::MilkShakeFactory); ++i) {
        SetShown(pages[i].panel, false);
        if (pages[i].topButton) pages[i].topButton->transform().SetLocalScale(engine::Vec3::One());
    }
    // The supermarket has a page too, though nothing draws it.
    if (!Sold(type) && type != U::SuperMarket) return;
    UpgradePage& page = Page(type);
    SetShown(page.panel, true);
    // The page is already visible here; a station without a top button just gets no mark, and the
    // bottom line keeps its former colour.
    if (!page.topButton) return;
    page.topButton->transform().SetLocalScale(kChosenTopButtonScale);
    auto* image = page.topButton->GetComponent<engine::Image>();
    // The line under the menu takes the tint of the chosen button, which ties the two together
    // visually.
    if (menuBottomLine && image) menuBottomLine->color = image->color;
}

// ---- top buttons ----------------------------------------------------------------------------------

void UpgradeHandler::ShowTopButton(UpgradeType type, bool shown) {
    SetShown(Page(type).topButton, shown);
}

void UpgradeHandler::EnableDisableTopButton(UpgradeType type) {
    CharacterHandler* farm = CharacterHandler::Instance();
    // A null flag means either no farm yet or a station that is always there; in both cases the
    // button stays as it is.
    StoredInt* flag = farm ? UnlockFlag(*farm, type) : nullptr;
    if (!flag) return;
    // Only the stored value 1 counts as unlocked; any other number hides the button.
    const bool unlocked = flag->Get() == 1;
    ShowTopButton(type, unlocked);
    // Milking brings the milk container with it.
    if (type == U::Milking) ShowTopButton(U::MilkContainer, unlocked);
}

void UpgradeHandler::EnableDisableMilkingTopButton() {
    EnableDisableTopButton(U::Milking);
}
void UpgradeHandler::EnableDisableMeatFactoryTopButton() {
    EnableDisableTopButton(U::MeatFactory);
}
void UpgradeHandler::EnableDisableMilkPackagingTopButton() {
    EnableDisableTopButton(U::MilkPackaging);
}
void UpgradeHandler::EnableDisableLeatherFactoryTopButton() {
    EnableDisableTopButton(U::LeatherFactory);
}
void UpgradeHandler::EnableDisableCheeseFactoryTopButton() {
    EnableDisableTopButton(U::CheeseFactory);
}
void UpgradeHandler::EnableDisableMilkShakeFactoryTopButton() {
    EnableDisableTopButton(U::MilkShakeFactory);
}
void UpgradeHandler::EnableDisableIceCreamFactoryTopButton() {
    EnableDisableTopButton(U::IceCreamFactory);
}
void UpgradeHandler::EnableDisableChocolateFactoryTopButton() {
    EnableDisableTopButton(U::ChocolateFactory);
}

// ---- the tutorial hand ----------------------------------------------------------------------------

void UpgradeHandler::CreateTutorialhandOnUpgradeButton() {
    // The stored flag is set before the hand is made, so the hand is tried once and later openings
    // of the feeding page return here.
    if (UpgradeButtonTutorial() == 1) return;
    SetUpgradeButtonTutorial(1);
    engine::GameObject* button = Page(U::Feeding).upgradeBg;
    if (!TapHandPre || !button) return;
    // The button becomes the parent, so the hand moves with the page and its placement below is
    // relative to the button.
    TapHand = &scene().Instantiate(*TapHandPre, button);
    TapHand->transform().SetLocalEulerAngles(kTapHandRotation);
    SetAnchoredPosition(*TapHand, kTapHandAt);
}

void UpgradeHandler::StartRewardedVideoOffers() {
    if (RvHandler* offers = RvHandler::Instance()) offers->Init();
}

void UpgradeHandler::RemoveTutorialHand() {
    // The pointer is set only while a hand is on screen, so purchases without one pass through
    // here with no effect.
    if (!TapHand) return;
    StartRewardedVideoOffers();
    SetUpgradeButtonTutorial(1);
    scene().Destroy(*TapHand);
    // The destroyed object must not be reached through this pointer again; null also makes a
    // second call return at once.
    TapHand = nullptr;
}

// ---- operations by name ---------------------------------------------------------------------------

void UpgradeHandler::DeclareOperations(engine::OperationTable& ops) {
    using T = UpgradeHandler;
    // Operations are looked up by these strings, so each must stay the same as its callers write
    // it. Two of them are spelled OnClic, and correcting only the spelling here would cut off
    // those callers.
    ops.Add<&T::OnClickCloseUpgrade>("OnClickCloseUpgrade");
    ops.Add<&T::OnClicTopButton_BreedingPanel>("OnClicTopButton_BreedingPanel");
    ops.Add<&T::OnClickTopButton_FeedingPanel>("OnClickTopButton_FeedingPanel");
    ops.Add<&T::OnClickTopButton_MilkingPanel>("OnClickTopButton_MilkingPanel");
    ops.Add<&T::OnClicTopButton_MilkContainerPanel>("OnClicTopButton_MilkContainerPanel");
    ops.Add<&T::OnClickTopButton_MeatFactoryPanel>("OnClickTopButton_MeatFactoryPanel");
    ops.Add<&T::OnClickTopButton_MilkPackagingPanel>("OnClickTopButton_MilkPackagingPanel");
    ops.Add<&T::OnClickTopButton_LeatherFactoryPanel>("OnClickTopButton_LeatherFactoryPanel");
    ops.Add<&T::OnClickTopButton_CheeseFactoryPanel>("OnClickTopButton_CheeseFactoryPanel");
    ops.Add<&T::OnClickTopButton_MilkShakeFactoryPanel>("OnClickTopButton_MilkShakeFactoryPanel");
    ops.Add<&T::OnClickBreedingUpgrade>("OnClickBreedingUpgrade");
    ops.Add<&T::OnClickFeedingUpgrade>("OnClickFeedingUpgrade");
    ops.Add<&T::OnClickMilkingUpgrade>("OnClickMilkingUpgrade");
    ops.Add<&T::OnClickMilkContainerUpgrade>("OnClickMilkContainerUpgrade");
    ops.Add<&T::OnClickMeatFactoryUpgrade>("OnClickMeatFactoryUpgrade");
    ops.Add<&T::OnClickMilkPackagingUpgrade>("OnClickMilkPackagingUpgrade");
    ops.Add<&T::OnClickLeatherFactoryUpgrade>("OnClickLeatherFactoryUpgrade");
    ops.Add<&T::OnClickCheeseFactoryUpgrade>("OnClickCheeseFactoryUpgrade");
    ops.Add<&T::OnClickMilkShakeFactoryUpgrade>("OnClickMilkShakeFactoryUpgrade");
    ops.Add<&T::UpdateMaxValue>("UpdateMaxValue");
    ops.Add<&T::EnableDisableMilkingTopButton>("EnableDisableMilkingTopButton");
    ops.Add<&T::EnableDisableMeatFactoryTopButton>("EnableDisableMeatFactoryTopButton");
    ops.Add<&T::EnableDisableMilkPackagingTopButton>("EnableDisableMilkPackagingTopButton");
    ops.Add<&T::EnableDisableLeatherFactoryTopButton>("EnableDisableLeatherFactoryTopButton");
    ops.Add<&T::EnableDisableCheeseFactoryTopButton>("EnableDisableCheeseFactoryTopButton");
    ops.Add<&T::EnableDisableMilkShakeFactoryTopButton>("EnableDisableMilkShakeFactoryTopButton");
    ops.Add<&T::CreateTutorialhandOnUpgradeButton>("CreateTutorialhandOnUpgradeButton");
}

}  // namespace dalvony
