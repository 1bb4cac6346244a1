/*
 * Registers the main scene's setup steps, each under a name and each taking the scene and its
 * assets. Functions that already have this signature are passed directly, while the economy, ads
 * and consent steps are wrapped in lambdas that drop the assets they do not need. The consent
 * lambda also ignores the result of AddTo, so a prompt that cannot be built is not reported to the
 * caller of the step.
 */
#include "services/GameWiring.h"

#include "economy/WireEconomy.h"
#include "farm/WireCows.h"
#include "farm/WireFarm.h"
#include "logistics/WireLivingFarm.h"
#include "logistics/WireTrucks.h"
#include "presentation/WireHud.h"
#include "presentation/WireMotion.h"
#include "presentation/WireSettings.h"
#include "progression/WireBoosts.h"
#include "progression/WireOffers.h"
#include "progression/WireRewards.h"
#include "progression/WireUpgrades.h"
#include "scene/MainScene.h"
#include "services/ConsentPanel.h"
#include "services/WireAds.h"

namespace dalvony {

void RegisterGameSetups() {
    AddMainSceneSetup("economy", [](engine::Scene& scene, const MainSceneAssets&) { WireEconomy(scene); });
    AddMainSceneSetup("ads", [](engine::Scene& scene, const MainSceneAssets&) { WireAds(scene); });
    AddMainSceneSetup("farm", WireFarm);
    AddMainSceneSetup("cows", WireCows);
    AddMainSceneSetup("hud", WireHud);
    AddMainSceneSetup("trucks", WireTrucks);
    AddMainSceneSetup("living farm", WireLivingFarm);
    AddMainSceneSetup("upgrades", WireUpgrades);
    AddMainSceneSetup("offers", WireOffers);
    AddMainSceneSetup("rewards", WireRewards);
    AddMainSceneSetup("boosts", WireBoosts);
    // The settings' privacy button shows the consent prompt again.
    AddMainSceneSetup("consent",
                      [](engine::Scene& scene, const MainSceneAssets&) { ConsentPanel::AddTo(scene); });
    AddMainSceneSetup("settings", WireSettings);
    AddMainSceneSetup("motion", WireMotion);
}

}  // namespace dalvony
