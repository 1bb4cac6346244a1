/*
 * Handles the clicks of the settings screen. The panel keeps no copy of the settings: a toggle
 * writes its new value through UIHandler, or the notation through SetNotation, and ShowSettings
 * then redraws all of them from what is stored. The same redraw runs on enable, so a change made
 * elsewhere shows up the next time the screen opens. Closing slides the screen out first and hides
 * its parent afterwards.
 */
#include "presentation/SettingPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Shown.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/SystemBrowser.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/HapticTouchManager.h"
#include "presentation/PopUp.h"
#include "presentation/SoundController.h"
#include "presentation/UIHandler.h"
#include "presentation/UiTweens.h"
#include "services/ConsentPanel.h"
#include "services/SaveTransfer.h"

namespace dalvony {
namespace {

void Tap() {
    SoundController::PlaySound(SoundController::TapSound);
}

}  // namespace

void SettingPanel::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&SettingPanel::OnClickSound>("OnClickSound");
    ops.Add<&SettingPanel::OnClickMusic>("OnClickMusic");
    ops.Add<&SettingPanel::OnClickhaptic>("OnClickhaptic");
    ops.Add<&SettingPanel::OnClickNotation>("OnClickNotation");
    ops.Add<&SettingPanel::OnClickPrivacySetting>("OnClickPrivacySetting");
    ops.Add<&SettingPanel::OnClickSupport>("OnClickSupport");
    ops.Add<&SettingPanel::OnClickRate>("OnClickRate");
    ops.Add<&SettingPanel::OnClickShare>("OnClickShare");
    ops.Add<&SettingPanel::OnClickCloseButton>("OnClickCloseButton");
    ops.Add<&SettingPanel::OnClickExportSave>("OnClickExportSave");
    ops.Add<&SettingPanel::OnClickImportSave>("OnClickImportSave");
}

// Icon and background are each optional; a missing one is skipped and the other still changes.
void SettingPanel::ShowToggle(engine::Image* icon, engine::Image* background, bool on,
                              const std::string& onIcon, const std::string& offIcon) const {
    if (icon) icon->sprite = on ? onIcon : offIcon;
    if (background) background->sprite = on ? enableSprite : disableSprite;
}

void SettingPanel::ShowSettings() const {
    const UIHandler* ui = UIHandler::Instance();
    // Without a HUD controller there is nothing to read, so the labels keep what they showed, the
    // notation included.
    if (!ui) return;
    // Only 1 counts as on here, the same test the click handlers use, so the picture and the next
    // flip agree.
    ShowToggle(soundImage, soundBgImage, ui->Sound() == 1, soundOn, soundOff);
    ShowToggle(musicImage, musicBgImage, ui->Music() == 1, musicOn, musicOff);
    ShowToggle(hapticImage, hapticBgImage, ui->Haptic() == 1, hapticOn, hapticOff);
    if (notationText) notationText->text = std::string(NotationName(CurrentNotation()));
}

void SettingPanel::OnEnable() {
    ShowSettings();
}

// Each toggle flips its setting and shows it; the click comes after, so switching sound off is
// silent and switching it on clicks.
void SettingPanel::OnClickSound() {
    if (UIHandler* ui = UIHandler::Instance()) ui->SetSound(ui->Sound() == 1 ? 0 : 1);
    ShowSettings();
    Tap();
}

void SettingPanel::OnClickMusic() {
    if (UIHandler* ui = UIHandler::Instance()) ui->SetMusic(ui->Music() == 1 ? 0 : 1);
    // Comes after SetMusic because it reads the stored value back to mute or unmute the sources.
    SoundController::ApplyMusicSetting();
    ShowSettings();
    Tap();
}

void SettingPanel::OnClickhaptic() {
    if (UIHandler* ui = UIHandler::Instance()) ui->SetHaptic(ui->Haptic() == 1 ? 0 : 1);
    ShowSettings();
    Tap();
}

void SettingPanel::OnClickNotation() {
    // Stored before the redraw, since ShowSettings asks for the current notation again.
    SetNotation(NextNotation(CurrentNotation()));
    ShowSettings();
    Tap();
}

void SettingPanel::OnClickPrivacySetting() {
    // Offline, a message box takes the place of both the policy page and the consent screen.
    if (!engine::NetworkReachability::Get().IsReachable()) {
        if (PopUp* popUp = PopUp::Instance()) popUp->DisplayPopup("Settings", "No Internet Connection", true);
        return;
    }
    engine::SystemBrowser::Get().OpenURL(privacyPolicyUrl);
    // The consent screen again, so that the player can change the answer.
    if (ConsentPanel* consent = ConsentPanel::Instance()) consent->ShowPrivacySettings();
}

void SettingPanel::OnClickSupport() {
    Tap();
}

void SettingPanel::OnClickRate() {
    Tap();
}

void SettingPanel::OnClickShare() {
    Tap();
}

void SettingPanel::OnClickCloseButton() {
    Tap();
    HapticTouchManager::SecondHapticTouch();
    // Cleared before the slide begins, so the screen already counts as closed during the 0.3
    // seconds it is still moving, and also when there is no bg to slide.
    if (UIHandler* ui = UIHandler::Instance()) ui->isSettingScreenOpen = false;
    if (!bg) return;
    // The parent is hidden only on completion, or the slide would not be seen. The callback reads
    // bg through this, so the panel has to outlive the tween.
    TweenAnchoredPosition(*bg, {0, 0}, kCloseSlide).OnComplete([this] { SetShown(bg->Parent(), false); });
}

void SettingPanel::OnClickExportSave() {
    Tap();
    if (SaveTransfer* transfer = SaveTransfer::Find()) transfer->Export();
}

void SettingPanel::OnClickImportSave() {
    Tap();
    if (SaveTransfer* transfer = SaveTransfer::Find()) transfer->Import();
}

}  // namespace dalvony
