// The hints that guide a stuck player: a pulsing banner, a text next to the station, a hand on the
// upgrade button and a camera move to the station. Only one kind's hints are visible at a time.

#include <array>

#include "farm/CharacterHandler.h"
#include "platform/core/Shown.h"
#include "presentation/DragCamera2D.h"
#include "presentation/UIHandler.h"
#include "presentation/UpgradeType.h"

namespace dalvony {
namespace {

constexpr float kHintCameraMove = 2;
// Used by the breeding hint alone, at twice the value the other hints pass.
constexpr float kBreedingHintCameraMove = 4;
// The feeding hint frames the station a little to the left of its reference point.
constexpr engine::Vec3 kFeedingHintShift{-15, 0, 0};
// Unlock hints frame the lock with room on its left.
constexpr engine::Vec3 kLockHintShift{-30, 0, 0};

using H = CharacterHandler;

// The kinds DisableAllTutorial clears, in its order; the leather factory's hints are not among them.
constexpr std::array kClearedKinds{TutorialType::TapOnBreeding,      TutorialType::TapOnFeeding,
                                   TutorialType::TapOnMilking,       TutorialType::TapOnMeatFactory,
                                   TutorialType::TapOnMilkPackaging, TutorialType::NotEnoughMoney,
                                   TutorialType::ZoomInZoomOut,      TutorialType::VideoNotAvailable};

// The farm's hint objects of each kind (the pinch hint belongs to the HUD).
std::array<engine::GameObject*, 3> HintObjects(const CharacterHandler& h, TutorialType type) {
    // The array always has three slots; a kind with fewer objects leaves the rest null, and those
    // nulls are passed on to SetShown. Milk packaging, for example, fills two. A new hint object
    // must be added here, or DisableAllTutorial will not hide it.
    switch (type) {
        case TutorialType::TapOnBreeding:
            return {h.breedingUpgradeTutorialText};
        case TutorialType::TapOnFeeding:
            return {h.feedingUpgradeTutorialText};
        case TutorialType::TapOnMilking:
            return {h.milkingUpgradeTutorialText, h.milkingUnlockTutoText, h.milkingUnlockTuto};
        case TutorialType::TapOnMeatFactory:
            return {h.meatFactoryUpgradeTutorialText, h.meatFactoryUnlockTutorialText,
                    h.meatFactoryUnlockTuto};
        case TutorialType::TapOnMilkPackaging:
            return {h.milkPackagingUnlockTutorialText, h.milkPackagingUnlockTuto};
        case TutorialType::TapOnLeatherFactory:
            return {h.letherFactoryUpgradeTutorialText, h.leatherFactoryUnlockTutorialText,
                    h.letherFactoryUnlockTuto};
        case TutorialType::NotEnoughMoney:
            return {h.notEnoughMoneyTutorialText};
        case TutorialType::VideoNotAvailable:
            return {h.videoNotAvailableText};
        // Read from the HUD at each call, since the HUD may be absent.
        case TutorialType::ZoomInZoomOut: {
            const UIHandler* ui = UIHandler::Instance();
            return {ui ? ui->zoomInZoomOutTutorial : nullptr};
        }
        default:
            return {};
    }
}

}  // namespace

// Describes one upgrade hint through pointers to members, not to objects. The scene objects are
// looked up on the handler when the hint plays, so a description can be written as constants.
// Field order matters, because the Play methods fill it by position.
struct CharacterHandler::UpgradeHint {
    engine::Component* CharacterHandler::*banner;
    TutorialType type;
    UpgradeType station;
    engine::GameObject* CharacterHandler::*text;
    engine::Transform* CharacterHandler::*cameraRef;
    // Added to the reference point's position; zero centres the camera on that point.
    engine::Vec3 shift;
};

// Like UpgradeHint, but without a banner or camera reference: the lock itself gives the camera its
// target.
struct CharacterHandler::UnlockHint {
    TutorialType type;
    engine::GameObject* CharacterHandler::*pointer;
    engine::GameObject* CharacterHandler::*text;
    // The station's lock object; if it is null the hint still shows, only without the camera move.
    engine::GameObject* CharacterHandler::*lock;
};

// Hides the hints of the cleared kinds except the one passed in, whose objects stay as they are.
// The two hands are hidden in any case, even for the kind that is kept, so a hint that wants a
// hand must enable it after this call.
void CharacterHandler::DisableAllTutorial(TutorialType type) {
    if (UIHandler* ui = UIHandler::Instance()) {
        ui->DisableHandOnBaby();
        ui->DisableHandOnUpgradeButton();
    }
    for (TutorialType kind : kClearedKinds)
        if (kind != type)
            for (engine::GameObject* hint : HintObjects(*this, kind)) SetShown(hint, false);
}

// ---- upgrade hints -------------------------------------------------------------------------------

void CharacterHandler::PlayUpgradeHint(const UpgradeHint& hint) {
    // The banner pulses for a few seconds each time it is enabled.
    if (engine::Component* banner = this->*hint.banner) banner->SetEnabled(true);
    // Ends the focus on the baby before this hint asks for the camera further down.
    StopFocusOnBabyComingFromHospital();
    DisableAllTutorial(hint.type);
    // Has to follow DisableAllTutorial, which hides this same hand.
    if (UIHandler* ui = UIHandler::Instance()) ui->EnableHandOnUpgradeButton(hint.station);
    SetShown(this->*hint.text, true);
    // Without a reference point the banner, hand and text still appear and the camera stays where
    // it is.
    if (engine::Transform* ref = this->*hint.cameraRef) CentreCameraForHint(ref->Position() + hint.shift);
}

// Starts a move and a zoom together, both with kHintCameraMove, and keeps their handles in dtween
// and dtween2. Without a camera controller it returns early and the earlier handles remain.
void CharacterHandler::CentreCameraForHint(engine::Vec3 target) {
    DragCamera2D* camera = CameraController();
    if (!camera) return;
    dtween = camera->MoveCameraForCenter(target, {}, kHintCameraMove, true, true);
    dtween2 = camera->DoZoomIn(focusFOV, kHintCameraMove);
}

// With the feeding reference at x = 40, the shift of -15 sends the camera to x = 25; y and z are
// unchanged.
void CharacterHandler::PlayFeedingUpgradeTutorial() {
    PlayUpgradeHint({&H::feedingBanner, TutorialType::TapOnFeeding, UpgradeType::Feeding,
                     &H::feedingUpgradeTutorialText, &H::feedingCameraRef, kFeedingHintShift});
}

// Shares the TapOnMilking kind with the unlock hint, so playing one does not hide the objects of
// the other.
void CharacterHandler::PlayMilkingUpgradeTutorial() {
    PlayUpgradeHint({&H::milkingBanner,
                     TutorialType::TapOnMilking,
                     UpgradeType::Milking,
                     &H::milkingUpgradeTutorialText,
                     &H::milkingCameraRef,
                     {}});
}

void CharacterHandler::PlayMeatFactoryUpgradeTutorial() {
    PlayUpgradeHint({&H::meatFactoryBanner,
                     TutorialType::TapOnMeatFactory,
                     UpgradeType::MeatFactory,
                     &H::meatFactoryUpgradeTutorialText,
                     &H::meatFactoryCameraRef,
                     {}});
}

// TapOnLeatherFactory is not among the cleared kinds, so passing it spares none of them: all the
// kinds in kClearedKinds are hidden.
void CharacterHandler::PlayLeatherFactoryUpgradeTutorial() {
    PlayUpgradeHint({&H::leatherFactoryBanner,
                     TutorialType::TapOnLeatherFactory,
                     UpgradeType::LeatherFactory,
                     &H::letherFactoryUpgradeTutorialText,
                     &H::leatherFactoryCameraRef,
                     {}});
}

// ---- unlock hints --------------------------------------------------------------------------------

void CharacterHandler::PlayUnlockHint(const UnlockHint& hint) {
    // Also hides the hand on the upgrade button, which an unlock hint does not bring back: its own
    // pointer object is shown instead.
    DisableAllTutorial(hint.type);
    SetShown(this->*hint.pointer, true);
    SetShown(this->*hint.text, true);
    StopFocusOnBabyComingFromHospital();
    // The shift is taken from the lock's position: a lock at x = 50 puts the camera's centre at x
    // = 20.
    if (engine::GameObject* lock = this->*hint.lock)
        CentreCameraForHint(lock->transform().Position() + kLockHintShift);
}

void CharacterHandler::PlayMilkingUnlockTutorial() {
    PlayUnlockHint(
        {TutorialType::TapOnMilking, &H::milkingUnlockTuto, &H::milkingUnlockTutoText, &H::milkingLock});
}

void CharacterHandler::PlayMeatFactoryUnlockTutorial() {
    PlayUnlockHint({TutorialType::TapOnMeatFactory, &H::meatFactoryUnlockTuto,
                    &H::meatFactoryUnlockTutorialText, &H::meatFactoryLock});
}

// Milk packaging has only this unlock hint here; there is no matching upgrade hint.
void CharacterHandler::PlayMilkPackagingUnlockTutorial() {
    PlayUnlockHint({TutorialType::TapOnMilkPackaging, &H::milkPackagingUnlockTuto,
                    &H::milkPackagingUnlockTutorialText, &H::milkPackagingLock});
}

void CharacterHandler::PlayLeatherFactoryUnlockTutorial() {
    PlayUnlockHint({TutorialType::TapOnLeatherFactory, &H::letherFactoryUnlockTuto,
                    &H::leatherFactoryUnlockTutorialText, &H::leatherFactoryLock});
}

// ---- the breeding hint and the ends of hints -----------------------------------------------------

void CharacterHandler::PlayHospitalTutorial() {
    // A stored 1 means the hint was already completed, so nothing is shown, hidden or moved.
    if (Hospital_TapTutorial.Get() == 1) return;
    StopFocusOnBabyComingFromHospital();
    DisableAllTutorial(TutorialType::TapOnBreeding);
    SetShown(breedingUpgradeTutorialText, true);
    // Moves the camera without zooming, and keeps the handle in movingToHospital, apart from the
    // two that CentreCameraForHint writes. The text above is shown even when the camera or its
    // reference point is missing.
    DragCamera2D* camera = CameraController();
    if (camera && breedingCameraRef)
        movingToHospital = camera->MoveCameraForCenter(breedingCameraRef->Position(), {},
                                                       kBreedingHintCameraMove, true, true);
}

// Stores 1 as well as hiding the text, which makes each later PlayHospitalTutorial return at once.
void CharacterHandler::StopHospitalTutorial() {
    SetShown(breedingUpgradeTutorialText, false);
    Hospital_TapTutorial.Set(1);
}

// Records completion in its own flag. PlayFeedingUpgradeTutorial does not test that flag, so a
// caller that wants the hint only once has to test it.
void CharacterHandler::StopKinderHomeTutorial() {
    SetShown(feedingUpgradeTutorialText, false);
    KinderHome_TapTutorial.Set(1);
}

// Only hides the text and stores nothing, so the milking hint can be played again.
void CharacterHandler::StopSchoolTutorial() {
    SetShown(milkingUpgradeTutorialText, false);
}

// Undoes the two objects that PlayMilkingUnlockTutorial shows; the camera is left where the hint
// moved it.
void CharacterHandler::StopSchoolUnlockTutorial() {
    SetShown(milkingUnlockTuto, false);
    SetShown(milkingUnlockTutoText, false);
}

// ---- operations by name --------------------------------------------------------------------------

void CharacterHandler::DeclareHandsOperations(engine::OperationTable& ops) {
    // Called from DeclareOperations to add the unlock, hint and upgrade methods to the same table.
    // The strings must match what callers ask for, including odd spellings such as
    // "DisableSchoolConfettie".
    ops.Add<&H::UnlockMilking>("UnlockMilking");
    ops.Add<&H::UnlockMeatFactory>("UnlockMeatFactory");
    ops.Add<&H::UnlockMilkPackaging>("UnlockMilkPackaging");
    ops.Add<&H::UnlockLeatherFactory>("UnlockLeatherFactory");
    ops.Add<&H::UnlockCheeseFactory>("UnlockCheeseFactory");
    ops.Add<&H::UnlockMilkShakeFactory>("UnlockMilkShakeFactory");
    ops.Add<&H::DisableSchoolConfettie>("DisableSchoolConfettie");
    // Of the Play methods here, this is the only one added to the table; the others are reached by
    // direct calls.
    ops.Add<&H::PlayHospitalTutorial>("PlayHospitalTutorial");
    ops.Add<&H::StopHospitalTutorial>("StopHospitalTutorial");
    ops.Add<&H::StopKinderHomeTutorial>("StopKinderHomeTutorial");
    ops.Add<&H::StopSchoolTutorial>("StopSchoolTutorial");
    ops.Add<&H::StopSchoolUnlockTutorial>("StopSchoolUnlockTutorial");
    ops.Add<&H::UpgradeFeeding>("UpgradeFeeding");
    ops.Add<&H::UpgradeMilking>("UpgradeMilking");
    ops.Add<&H::UpgradeMeatFactory>("UpgradeMeatFactory");
    ops.Add<&H::UpgradeMilkPackaging>("UpgradeMilkPackaging");
    ops.Add<&H::UpgradeLeatherFactory>("UpgradeLeatherFactory");
    ops.Add<&H::UpgradeCheeseFactory>("UpgradeCheeseFactory");
    ops.Add<&H::UpgradeMilkShakeFactory>("UpgradeMilkShakeFactory");
}

}  // namespace dalvony
