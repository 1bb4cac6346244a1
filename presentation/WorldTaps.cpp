/*
 * Maps the tag of a tapped farm object to a function and runs it. ActOnWorldTap first raises the
 * object's own tap event, then looks the tag up in one constant table. The table's functions are
 * small templates that reach the farm, the truck fleet or the upgrade screen through their current
 * instance and do nothing when that instance is absent. A new tappable station needs only a new
 * row, as long as its tag is spelled the same in both places.
 */
#include "presentation/WorldTaps.h"

#include <algorithm>
#include <functional>

#include "farm/CharacterHandler.h"
#include "logistics/ExportTruckHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectOperations.h"
#include "presentation/TapFeedback.h"
#include "presentation/UIHandler.h"
#include "presentation/WorldButtonTap.h"
#include "progression/UpgradeHandler.h"

namespace dalvony {
namespace {

// The operation is called by name and searched for upwards from the tapped object, so the tap may
// land on a part below the one that handles it.
void ClickCharacter(engine::GameObject& cow) {
    CallOperationUpwards(cow, "OnClickCharacter");
}

// The farm method is a template argument, so each use becomes a plain function with the signature
// that WorldTapAction::act expects, without any captured state.
template <void (CharacterHandler::*Operation)()>
void Farm(engine::GameObject&) {
    if (CharacterHandler* farm = CharacterHandler::Instance()) (farm->*Operation)();
}

using Fleet = ExportTruckHandler;

template <void (Fleet::*Truck)()>
void OrderTruck(engine::GameObject&) {
    if (Fleet* fleet = Fleet::Instance()) (fleet->*Truck)();
}

template <UpgradeType Station>
void OpenUpgradePanel(engine::GameObject&) {
    UpgradeHandler* upgrades = UpgradeHandler::Instance();
    if (!upgrades) return;
    // The station is recorded before the call, so whatever OnClickUpgrade runs already finds the
    // new one there.
    upgrades->currentUpgradeToopen = Station;
    upgrades->OnClickUpgrade(Station);
}

using H = CharacterHandler;
using U = UpgradeType;

// Tags are compared exactly, so the uneven capitals in "MeatFactorylock" or
// "OnClickMilkShakefactory" matter. The flag asks for the tap sound and haptic pulse.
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
    {"MeatFactoryQueue", true, &OrderTruck<&Fleet::CreateMeatExportTruck>},
    {"MeatFactorySkinQueue", true, &OrderTruck<&Fleet::CreateSkinExportTruck>},
    {"MilkPackagingQueue", true, &OrderTruck<&Fleet::CreateMilkExportTruck>},
    {"LeatherFactoryQueue", true, &OrderTruck<&Fleet::CreateLeatherExportTruck>},
    {"CheeseFactoryQueue", true, &OrderTruck<&Fleet::CreateCheeseBoxExportTruck>},
    {"MilkShakeFactoryQueue", true, &OrderTruck<&Fleet::CreateMilkShakeBoxExportTruck>},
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
    // The span stays valid for the whole run, since the table is a constant with static storage.
    return kActions;
}

void ActOnWorldTap(engine::GameObject& tapped) {
    if (auto* tap = tapped.GetComponent<WorldButtonTap>()) tap->OnPointerClick();
    // The first row with the tag wins, so a second row with the same tag would never be reached.
    const auto* action = std::find_if(std::begin(kActions), std::end(kActions),
                                      [&](const WorldTapAction& a) { return a.tag == tapped.Tag(); });
    if (action == std::end(kActions)) return;
    if (action->feedback) TapFeedback(HapticTouch::Second);
    action->act(tapped);
}

}  // namespace dalvony
