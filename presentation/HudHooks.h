#pragma once
// What the HUD, the camera's taps, the bottom bar and the station unlocks ask of parts of the game that
// have no class of their own yet: sound and haptics, the upgrade panel, the store and the truck fleet.
// Each hook stands for the operation it is named after; the owner of that class fills it (or replaces
// the call with a direct one) when the class lands. An empty hook does nothing.

#include <functional>

#include "presentation/UpgradeType.h"

namespace dalvony {

struct HudHooks {
    // SoundController.PlaySound(TapSound), and PlayCowSound_WithoutTap(confettie).
    std::function<void()> PlayTapSound;
    std::function<void()> PlayConfettiSound;
    // HapticTouchManager: 1 FirstHapticTouch … 7 SeventhHapticTouch.
    std::function<void(int strength)> Haptic;

    // UpgradeHandler: the station the next press of the upgrade button opens (currentUpgradeToopen),
    // opening the panel with it (OnClickUpgrade), closing it (OnClickCloseUpgrade), and the station's
    // top button refreshed after an unlock (EnableDisableMilkingTopButton and its family).
    std::function<void(UpgradeType)> SetUpgradeToOpen;
    std::function<void(UpgradeType)> OnClickUpgrade;
    std::function<void()> OnClickCloseUpgrade;
    std::function<void(UpgradeType)> EnableDisableTopButton;

    // StoreHandler.Init: the store's offers.
    std::function<void()> InitStore;

    // ExportTruckHandler: an export truck for a box queue.
    std::function<void()> CreateMeatExportTruck;
    std::function<void()> CreateSkinExportTruck;
    std::function<void()> CreateMilkExportTruck;
    std::function<void()> CreateLeatherExportTruck;
    std::function<void()> CreateCheeseBoxExportTruck;
    std::function<void()> CreateMilkShakeBoxExportTruck;
};

}  // namespace dalvony
