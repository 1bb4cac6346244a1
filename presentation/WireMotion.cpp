/*
 * Fits small visual behaviours onto scene objects and onto the templates held by the engine's
 * resources. WireMotion first finds the farm controller and stops with an error if there is none,
 * leaving the templates untouched too. AttachPulses then stores each banner's and lock's pulse in
 * a field of that controller, so the controller can switch them on later. AttachToTemplates edits
 * templates by name and takes the wheel speed from the farm settings. The attaching goes through
 * one helper that reuses a component already present.
 */
#include "presentation/WireMotion.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "farm/CharacterHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "presentation/AutoDestroy.h"
#include "presentation/Cheat.h"
#include "presentation/DisableAfterDelay.h"
#include "presentation/LookAtObj.h"
#include "presentation/PumpBanner.h"
#include "presentation/PumpObject.h"
#include "presentation/RotateMe.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"
#include "scene/models/FarmModels.h"

namespace dalvony {
namespace {

using H = CharacterHandler;

// The dust of a falling building part has played out by then.
constexpr float kDustTime = 1;
// The developers' gesture is on the money bar's coin.
constexpr std::string_view kCheatObject = "Canvas/TopHUD/MoneyBar/Icon";

// Gives back the component the object already has and adds one only when it is missing, so wiring
// the same object again changes its settings but does not stack a second copy.
template <class T>
T& Attach(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// Off until the farm controller switches them on.
template <class T>
T* AttachedOff(engine::GameObject* object) {
    // A missing object yields null, which the caller stores as it is, so the field then says there
    // is no pulse.
    if (!object) return nullptr;
    T& component = Attach<T>(*object);
    component.SetEnabled(false);
    return &component;
}

void AttachPulses(const engine::Scene& scene, H& farm) {
    // Each row pairs a reference name with the controller field it fills. The fields are typed as
    // plain components, so the controller is not tied to PumpBanner here.
    constexpr std::array<std::pair<std::string_view, engine::Component * H::*>, 4> kBanners{{
        {"feedingBanner", &H::feedingBanner},
        {"milkingBanner", &H::milkingBanner},
        {"meatFactoryBanner", &H::meatFactoryBanner},
        {"leatherFactoryBanner", &H::leatherFactoryBanner},
    }};
    for (const auto& [name, field] : kBanners)
        farm.*field = AttachedOff<PumpBanner>(FindReference(scene, name));
    // LockedStations yields pairs of member pointers: the first picks the lock object that carries
    // the pulse, the second the cost record that keeps the pointer to it.
    for (const auto& [lock, cost] : H::LockedStations())
        (farm.*cost).pulse = AttachedOff<PumpObject>(farm.*lock);
}

// Every world canvas inside the object, however deep.
void CollectWorldCanvases(engine::GameObject& object, std::vector<engine::GameObject*>& found) {
    if (const auto* canvas = object.GetComponent<engine::Canvas>();
        canvas && canvas->renderMode == engine::RenderMode::WorldSpace)
        found.push_back(&object);
    // The search goes on below a canvas that was already found, so a nested world canvas is listed
    // as well.
    for (int i = 0; i < object.ChildCount(); ++i) CollectWorldCanvases(object.Child(i), found);
}

// Templates whose objects turn as they go (cows, figures, trucks): their labels and bars would turn
// away from the camera with them.
std::vector<std::string> TurningTemplates() {
    // A copy is taken because the cow model names are appended to it below.
    std::vector<std::string> names(MainSceneTemplates().begin(), MainSceneTemplates().end());
    for (std::string_view model : {"Calf", "Cow", "Calf_Brown", "Cow_Brown"})
        names.push_back(CowModelName(kLowPolyModelSet, model));
    // The detailed set has no brown cows.
    for (std::string_view model : {"Calf", "Cow"}) names.push_back(CowModelName(kDetailedModelSet, model));
    return names;
}

void AttachToTemplates(const FarmSettings& settings) {
    engine::Resources& resources = engine::Engine::Current().Resources();
    if (engine::GameObject* dust = resources.FindTemplateToEdit("dustParticle")) {
        auto& destroy = Attach<AutoDestroy>(*dust);
        destroy.ifTimeGiven = true;
        destroy.time = kDustTime;
    }
    std::vector<engine::GameObject*> canvases;
    for (const std::string& name : TurningTemplates()) {
        engine::GameObject* root = resources.FindTemplateToEdit(name);
        if (!root) continue;
        // One list serves all templates. Without the clear, canvases of earlier templates would be
        // gone through again for each later one.
        canvases.clear();
        CollectWorldCanvases(*root, canvases);
        for (engine::GameObject* canvas : canvases) Attach<LookAtObj>(*canvas);
        // The wheels are looked up by path under every template. One without such a path, such as
        // a cow, is simply passed over.
        for (std::string_view wheel : {"Truck/WheelFront", "Truck/WheelBack"})
            if (engine::GameObject* w = root->Find(wheel))
                Attach<RotateMe>(*w).SpeedX = settings.wheelSpinSpeed;
    }
}

}  // namespace

void WireMotion(engine::Scene& scene, const MainSceneAssets& assets) {
    CharacterHandler* farm = scene.FindObjectOfType<CharacterHandler>(true);
    if (!farm) {
        engine::Log::Error("the small behaviours need the farm controller, whose step did not run");
        return;
    }
    AttachPulses(scene, *farm);
    AttachToTemplates(assets.farm.settings);
    // Hints that say something went wrong go again on their own.
    for (engine::GameObject* hint : {farm->videoNotAvailableText, farm->notEnoughMoneyTutorialText})
        if (hint) Attach<DisableAfterDelay>(*hint);
    if (Cheat::enabledByCommandLine)
        if (engine::GameObject* coin = scene.Find(kCheatObject)) Attach<Cheat>(*coin);
}

}  // namespace dalvony
