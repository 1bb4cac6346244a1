#include "farm/WireCows.h"

#include <array>
#include <string>
#include <string_view>

#include "farm/CharacterHandler.h"
#include "farm/Character_AfterMeatFActory.h"
#include "farm/Character_Navmesh.h"
#include "logistics/AnimationCallbck.h"
#include "logistics/CowBoyCharacter.h"
#include "logistics/WorkerHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"
#include "scene/models/FarmModels.h"

namespace dalvony {
namespace {

// Templates are finished here, while the scene is built and before anything copies them.
engine::GameObject* TemplateToSetUp(std::string_view name) {
    return engine::Engine::Current().Resources().FindTemplateToEdit(name);
}

template <class T>
T& Ensure(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

engine::Transform* Point(const engine::Scene& scene, std::string_view field) {
    engine::GameObject* object = FindReference(scene, field);
    return object ? &object->transform() : nullptr;
}

void WireTemplates() {
    if (engine::GameObject* cow = TemplateToSetUp("CowCharacter"))
        Ensure<Character_Navmesh>(*cow).entryEarningPre =
            engine::Engine::Current().Resources().FindTemplate("EntryEarning");
    if (engine::GameObject* item = TemplateToSetUp("ProductItem")) Ensure<Character_AfterMeatFActory>(*item);
    if (engine::GameObject* milker = TemplateToSetUp("Milker")) Ensure<CowBoyCharacter>(*milker);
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
    using W = WorkerHandler;
    static constexpr std::array<std::pair<std::string_view, const engine::GameObject * W::*>, 6> kTemplates{{
        {"worker_ForMeatAtMeatFactory", &W::worker_ForMeatAtMeatFactory},
        {"worker_ForSkinAtMeatFactory", &W::worker_ForSkinAtMeatFactory},
        {"worker_ForMilkPackaging", &W::worker_ForMilkPackaging},
        {"worker_ForLeatherFactory", &W::worker_ForLeatherFactory},
        {"worker_ForCheeseFactory", &W::worker_ForCheeseFactory},
        {"worker_ForMilkShakeFactory", &W::worker_ForMilkShakeFactory},
    }};
    for (const auto& [name, field] : kTemplates)
        workers.*field = engine::Engine::Current().Resources().FindTemplate(name);
    static constexpr std::array<std::pair<std::string_view, engine::Transform * W::*>, 24> kPoints{{
        {"startPoint_ToBringMeatInQueue", &W::startPoint_ToBringMeatInQueue},
        {"endPoint__ToBringMeatInQueue", &W::endPoint__ToBringMeatInQueue},
        {"startPoint_ToBringSkinInQueue", &W::startPoint_ToBringSkinInQueue},
        {"endPoint__ToBringSkinInQueue", &W::endPoint__ToBringSkinInQueue},
        {"startPoint_ToBringMilkBoxInQueue", &W::startPoint_ToBringMilkBoxInQueue},
        {"endPoint__ToBringMilkBoxInQueue", &W::endPoint__ToBringMilkBoxInQueue},
        {"startPoint_ToBringLeatherBoxInQueue", &W::startPoint_ToBringLeatherBoxInQueue},
        {"endPoint__ToBringLeatherBoxInQueue", &W::endPoint__ToBringLeatherBoxInQueue},
        {"startPoint_ToBringCheeseBoxInQueue", &W::startPoint_ToBringCheeseBoxInQueue},
        {"endPoint__ToBringCheeseBoxInQueue", &W::endPoint__ToBringCheeseBoxInQueue},
        {"startPoint_ToBringIceCreamBoxInQueue", &W::startPoint_ToBringIceCreamBoxInQueue},
        {"endPoint__ToBringIceCreamBoxInQueue", &W::endPoint__ToBringIceCreamBoxInQueue},
        {"startPoint_ToBringMilkShakeBoxInQueue", &W::startPoint_ToBringMilkShakeBoxInQueue},
        {"endPoint__ToBringMilkShakeBoxInQueue", &W::endPoint__ToBringMilkShakeBoxInQueue},
        {"startPoint_ToBringChocolateBoxInQueue", &W::startPoint_ToBringChocolateBoxInQueue},
        {"endPoint__ToBringChocolateBoxInQueue", &W::endPoint__ToBringChocolateBoxInQueue},
        {"startPoint_ToBringMeatInTruck", &W::startPoint_ToBringMeatInTruck},
        {"startPoint_ToBringSkinInTruck", &W::startPoint_ToBringSkinInTruck},
        {"startPoint_ToBringMilkBoxInTruck", &W::startPoint_ToBringMilkBoxInTruck},
        {"startPoint_ToBringLeatherBoxInTruck", &W::startPoint_ToBringLeatherBoxInTruck},
        {"startPoint_ToBringCheeseBoxInTruck", &W::startPoint_ToBringCheeseBoxInTruck},
        {"startPoint_ToBringIceCreamBoxInTruck", &W::startPoint_ToBringIceCreamBoxInTruck},
        {"startPoint_ToBringMilkShakeBoxInTruck", &W::startPoint_ToBringMilkShakeBoxInTruck},
        {"startPoint_ToBringChocolateBoxInTruck", &W::startPoint_ToBringChocolateBoxInTruck},
    }};
    for (const auto& [name, field] : kPoints) workers.*field = Point(scene, name);
    workers.workerParent = FindReference(scene, "workerParent");
    workers.walkTime_ToBringMeatInQueue = settings.walkTime_ToBringMeatInQueue;
}

void WireFarmController(engine::Scene& scene) {
    CharacterHandler* handler = scene.FindObjectOfType<CharacterHandler>(true);
    if (!handler) {
        engine::Log::Error("the cows are wired before the farm controller is attached");
        return;
    }
    CharacterHandler& h = *handler;
    using H = CharacterHandler;
    static constexpr std::array<std::pair<std::string_view, engine::GameObject * H::*>, 8> kQueueParents{{
        {"meatQueue_objectParent", &H::meatQueue_objectParent},
        {"skinQueue_objectParent", &H::skinQueue_objectParent},
        {"milkBoxQueue_objectParent", &H::milkBoxQueue_objectParent},
        {"leatherBoxQueue_objectParent", &H::leatherBoxQueue_objectParent},
        {"cheeseBoxQueue_objectParent", &H::cheeseBoxQueue_objectParent},
        {"iceCreamBoxQueue_objectParent", &H::iceCreamBoxQueue_objectParent},
        {"milkShakeBoxQueue_objectParent", &H::milkShakeBoxQueue_objectParent},
        {"chocolateBoxQueue_objectParent", &H::chocolateBoxQueue_objectParent},
    }};
    for (const auto& [name, field] : kQueueParents) h.*field = FindReference(scene, name);
    h.breedingCameraRef = Point(scene, "breedingCameraRef");
}

}  // namespace

void WireCows(engine::Scene& scene, const MainSceneAssets& assets) {
    WireTemplates();
    WireWorkers(scene, assets.farm.settings);
    WireFarmController(scene);
}

}  // namespace dalvony
