/*
 * Adds the supply truck, cow hand and wandering figure components to scene objects and to the
 * templates they are copied from. It runs once the scene holds its CharacterHandler, because the
 * figures' templates are read from there; the trucks are wired first and do not hold up the
 * figures if their spawner's object is absent. Any other object or template that cannot be found
 * is passed over without a message.
 */
#include "logistics/WireLivingFarm.h"

#include <string_view>

#include "farm/CharacterHandler.h"
#include "logistics/AnimationCallbck.h"
#include "logistics/CowBoyCharacter.h"
#include "logistics/FeedingAreaRandomMovment.h"
#include "logistics/MilkingAreaRondomMovement.h"
#include "logistics/MilkingPointsCowHandler.h"
#include "logistics/MovingTruck.h"
#include "logistics/SignalCollider.h"
#include "logistics/TruckHandler.h"
#include "platform/collision/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "scene/MainScene.h"
#include "scene/SceneBinder.h"

namespace dalvony {
namespace {

// A cow standing at a milk stand is inside this box.
constexpr engine::Vec3 kStandTriggerSize{1.2f, 1.5f, 2.0f};

// Returns the component already on the object or adds one, so wiring the same object or template
// twice does not leave two.
template <class T>
T& Ensure(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// Templates are finished here, while the scene is built and before anything copies them.
void FinishTruckTemplate(std::string_view name, TruckType type) {
    if (engine::GameObject* truck = engine::Engine::Current().Resources().FindTemplateToEdit(name))
        Ensure<MovingTruck>(*truck).truckType = type;
}

void WireSupplyTrucks(engine::Scene& scene, const MainSceneAssets& assets) {
    engine::GameObject* home = FindReference(scene, "TruckHandler");
    if (!home) {
        engine::Log::Error("the main scene has no supply truck spawner's object");
        return;
    }
    TruckHandler& trucks = Ensure<TruckHandler>(*home);
    FinishTruckTemplate("milkTruckPre", TruckType::MilkTruck);
    FinishTruckTemplate("grassTruckPre", TruckType::GrassTruck);
    if (engine::GameObject* hand = engine::Engine::Current().Resources().FindTemplateToEdit("cowBoyPre"))
        Ensure<CowBoyCharacter>(*hand);
    BindSceneReferences(scene, trucks);
    // The two truck totals come from the farm settings, not from the scene's references, so they
    // are set separately.
    trucks.totalMilkTruck = assets.farm.settings.totalMilkTruck;
    trucks.totalGrassTruck = assets.farm.settings.totalGrassTruck;
}

void WireFigures(engine::Scene& scene, CharacterHandler& farm) {
    // The feeding figures' spawner sits on the feeding area's wander points, as the cows reach it.
    if (engine::GameObject* feeding = FindReference(scene, "stage1_Local_targetParent"))
        Ensure<FeedingAreaRandomMovment>(*feeding).parent = FindReference(scene, "feedingAmbientParent");
    if (engine::GameObject* milking = FindReference(scene, "stage2_Local_targetParent"))
        Ensure<MilkingAreaRondomMovement>(*milking).parent = FindReference(scene, "milkingAmbientParent");
    if (engine::GameObject* stands = FindReference(scene, "milkingPoints")) {
        Ensure<MilkingPointsCowHandler>(*stands);
        // Only direct children count as stands. A box collider that a stand already has is kept,
        // with its own size and trigger setting.
        for (int i = 0; i < stands->ChildCount(); ++i) {
            engine::GameObject& stand = stands->Child(i);
            Ensure<SignalCollider>(stand);
            // The centre is raised by 0.75, half the height of 1.5, so the box reaches from the
            // stand's origin up to 1.5.
            if (!stand.GetComponent<engine::BoxCollider>())
                stand.AddComponent<engine::BoxCollider>(kStandTriggerSize, engine::Vec3{0, 0.75f, 0},
                                                        /*isTrigger=*/true);
        }
    }
    engine::Resources& resources = engine::Engine::Current().Resources();
    // These are reached through const pointers, so the name is used to fetch the editable
    // template. Either may be null, and both may be the same template, since Ensure adds once.
    for (const engine::GameObject* figure :
         {farm.feedingAmbientChildTemplate, farm.milkingAmbientChildTemplate})
        if (figure)
            if (engine::GameObject* editable = resources.FindTemplateToEdit(figure->Name()))
                Ensure<AnimationCallbck>(*editable);
}

}  // namespace

void WireLivingFarm(engine::Scene& scene, const MainSceneAssets& assets) {
    CharacterHandler* farm = scene.FindObjectOfType<CharacterHandler>(true);
    // Checked before any wiring, so a missing handler means this step changes nothing.
    if (!farm) {
        engine::Log::Error("the living farm needs the farm controller, whose step did not run");
        return;
    }
    WireSupplyTrucks(scene, assets);
    WireFigures(scene, *farm);
}

}  // namespace dalvony
