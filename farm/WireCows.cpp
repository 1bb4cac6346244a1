/*
 * Finishes the templates that cows, items and milkers are copied from, then sets up the worker
 * service on its object in the scene. Components go onto the templates, so whatever wants them on
 * a copy depends on this step having run first. A template, model or home object that isn't found
 * is passed over without a log line, and the rest is still wired.
 */
#include "farm/WireCows.h"

#include <string>
#include <string_view>

#include "farm/Character_AfterMeatFActory.h"
#include "farm/Character_Navmesh.h"
#include "logistics/AnimationCallbck.h"
#include "logistics/CowBoyCharacter.h"
#include "logistics/WorkerHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scene/MainScene.h"
#include "scene/SceneBinder.h"
#include "scene/models/FarmModels.h"

namespace dalvony {
namespace {

// Templates are finished here, while the scene is built and before anything copies them.
engine::GameObject* TemplateToSetUp(std::string_view name) {
    return engine::Engine::Current().Resources().FindTemplateToEdit(name);
}

// Looks before it adds, so wiring the same object twice leaves one component, and fields set on it
// earlier are kept.
template <class T>
T& Ensure(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

void WireTemplates() {
    if (engine::GameObject* cow = TemplateToSetUp("CowCharacter"))
        Ensure<Character_Navmesh>(*cow).entryEarningPre =
            engine::Engine::Current().Resources().FindTemplate("EntryEarning");
    if (engine::GameObject* item = TemplateToSetUp("ProductItem")) Ensure<Character_AfterMeatFActory>(*item);
    if (engine::GameObject* milker = TemplateToSetUp("Milker")) Ensure<CowBoyCharacter>(*milker);
    // Two sets of four models give up to eight names. The catalogue is asked first, so a model
    // that a set lacks is skipped before its template is looked up.
    for (std::string_view set : {kLowPolyModelSet, kDetailedModelSet})
        for (std::string_view model : {"Calf", "Cow", "Calf_Brown", "Cow_Brown"})
            if (engine::Engine::Current().Resources().Models().contains(CowModelName(set, model)))
                if (engine::GameObject* shown = TemplateToSetUp(CowModelName(set, model)))
                    Ensure<AnimationCallbck>(*shown);
}

void WireWorkers(engine::Scene& scene, const FarmSettings& settings) {
    engine::GameObject* home = FindReference(scene, "WorkerHandler");
    if (!home) return;
    WorkerHandler& workers = Ensure<WorkerHandler>(*home);
    BindSceneReferences(scene, workers);
    workers.walkTime_ToBringMeatInQueue = settings.walkTime_ToBringMeatInQueue;
}

}  // namespace

void WireCows(engine::Scene& scene, const MainSceneAssets& assets) {
    WireTemplates();
    WireWorkers(scene, assets.farm.settings);
}

}  // namespace dalvony
