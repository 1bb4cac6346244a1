// The tutorial hands of the HUD: over the breeding buttons, over the upgrade button, and the pinch hint.

#include "farm/CharacterHandler.h"
#include "farm/TutorialPanel.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "presentation/UIHandler.h"
#include "progression/UpgradeHandler.h"

namespace dalvony {
namespace {

// The first-run panel is still up: it points at one breeding button with its own hand.
bool FirstRunPanelUp(const UIHandler& ui) {
    return ui.Tutorial() == 0 && ui.scene().FindObjectOfType<TutorialPanel>();
}

}  // namespace

void UIHandler::EnableHandOnBaby() {
    const bool upgradeHandShown = upgradeButtonTutoHand && upgradeButtonTutoHand->ActiveSelf();
    if (isUpgradePanelOpen || upgradeHandShown || FirstRunPanelUp(*this)) return;
    // Other hints make way for the hand; a not-enough-money text stays.
    if (CharacterHandler* farm = CharacterHandler::Instance())
        farm->DisableAllTutorial(TutorialType::NotEnoughMoney);
    SetShown(TapOnBothBabyButtonTutorial, true);
}

void UIHandler::ShowSecondaryButtonGroups(bool shown) {
    SetShown(topHUDSecondaryButtons, shown);
    SetShown(bottomHudSecButttons, shown);
}

void UIHandler::DisableHandOnBaby() {
    SetShown(TapOnBothBabyButtonTutorial, false);
}

void UIHandler::EnableZoomInZoomOutTutorial() {
    if (CharacterHandler* farm = CharacterHandler::Instance())
        farm->DisableAllTutorial(TutorialType::ZoomInZoomOut);
    SetShown(zoomInZoomOutTutorial, true);
}

void UIHandler::EnableHandOnUpgradeButton(UpgradeType type) {
    if (isUpgradePanelOpen) return;
    DisableHandOnBaby();
    // The next press of the upgrade button opens this station's page.
    if (UpgradeHandler* upgrades = UpgradeHandler::Instance()) upgrades->currentUpgradeToopen = type;
    SetShown(upgradeButtonTutoHand, true);
}

void UIHandler::DisableHandOnUpgradeButton() {
    SetShown(upgradeButtonTutoHand, false);
}

}  // namespace dalvony
