#include "presentation/WorldTaps.h"

#include <algorithm>
#include <functional>

#include "farm/CharacterHandler.h"
#include "platform/core/GameObject.h"
#include "presentation/HudHooks.h"
#include "presentation/ObjectOperations.h"
#include "presentation/TapFeedback.h"
#include "presentation/UIHandler.h"
#include "presentation/WorldButtonTap.h"

namespace dalvony {
namespace {

void ClickCharacter(engine::GameObject& cow) {
    CallOperationUpwards(cow, "OnClickCharacter");
}

template <void (CharacterHandler::*Operation)()>
void Farm(engine::GameObject&) {
    if (CharacterHandler* farm = CharacterHandler::Instance()) (farm->*Operation)();
}

template <std::function<void()> HudHooks::*Hook>
void Hud(engine::GameObject&) {
    UIHandler* ui = UIHandler::Instance();
    if (ui && ui->hooks.*Hook) (ui->hooks.*Hook)();
}

template <UpgradeType Station>
void OpenUpgradePanel(engine::GameObject&) {
    UIHandler* ui = UIHandler::Instance();
    if (!ui) return;
    if (ui->hooks.SetUpgradeToOpen) ui->hooks.SetUpgradeToOpen(Station);
    if (ui->hooks.OnClickUpgrade) ui->hooks.OnClickUpgrade(Station);
}

using H = CharacterHandler;
using U = UpgradeType;

constexpr WorldTapAction kActions[] = {
    {"Player", false, &ClickCharacter},
    {"SchoolLock", false, &Farm<&H::UnlockMilking>},
    {"MeatFactorylock", false, &Farm<&H::UnlockMeatFactory>},
    {"MilkPackaginglock", false, &Farm<&H::UnlockMilkPackaging>},
    {"LeatherFactoryLock", false, &Farm<&H::UnlockLeatherFactory>},
    {"CheeseFactoryLock", false, &Farm<&H::UnlockCheeseFactory>},
    {"MilkShakeFactoryLock", false, &Farm<&H::UnlockMilkShakeFactory>},
    {"FeedingWaitAreaManager", true, &Farm<&H::SendAllCowToMilking>},
    {"MilkingWaitAreaManager", true, &Farm<&H::SendAllCowToMeatFactory>},
    {"MilkContainer", true, &Farm<&H::OnTapMilkContainer>},
    {"MeatFactoryQueue", true, &Hud<&HudHooks::CreateMeatExportTruck>},
    {"MeatFactorySkinQueue", true, &Hud<&HudHooks::CreateSkinExportTruck>},
    {"MilkPackagingQueue", true, &Hud<&HudHooks::CreateMilkExportTruck>},
    {"LeatherFactoryQueue", true, &Hud<&HudHooks::CreateLeatherExportTruck>},
    {"CheeseFactoryQueue", true, &Hud<&HudHooks::CreateCheeseBoxExportTruck>},
    {"MilkShakeFactoryQueue", true, &Hud<&HudHooks::CreateMilkShakeBoxExportTruck>},
    {"OnClickBreeding", false, &OpenUpgradePanel<U::Breeding>},
    {"OnClickFeeding", false, &OpenUpgradePanel<U::Feeding>},
    {"OnClickMilking", false, &OpenUpgradePanel<U::Milking>},
    {"OnClickMeatFactory", false, &OpenUpgradePanel<U::MeatFactory>},
    {"OnClickMilkPackaging", false, &OpenUpgradePanel<U::MilkPackaging>},
    {"OnClickMilkContainer", false, &OpenUpgradePanel<U::MilkContainer>},
    {"OnClickLeatherFactory", false, &OpenUpgradePanel<U::LeatherFactory>},
    {"OnClickCheeseFactory", false, &OpenUpgradePanel<U::CheeseFactory>},
    {"OnClickMilkShakefactory", false, &OpenUpgradePanel<U::MilkShakeFactory>},
};

}  // namespace

std::span<const WorldTapAction> WorldTapActions() {
    return kActions;
}

void ActOnWorldTap(engine::GameObject& tapped) {
    if (auto* tap = tapped.GetComponent<WorldButtonTap>()) tap->OnPointerClick();
    const auto* action = std::find_if(std::begin(kActions), std::end(kActions),
                                      [&](const WorldTapAction& a) { return a.tag == tapped.Tag(); });
    if (action == std::end(kActions)) return;
    if (action->feedback) TapFeedback(HapticTouch::Second);
    action->act(tapped);
}

}  // namespace dalvony
