#include "farm/WireFarm.h"

#include <array>
#include <string_view>
#include <utility>

#include "farm/CharacterHandler.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"

namespace dalvony {
namespace {

using H = CharacterHandler;

// Fields that share their name with the scene's reference table.
constexpr std::array<std::pair<std::string_view, engine::GameObject * H::*>, 40> kObjects{{
    {"feedingRoot", &H::feedingRoot},
    {"milkingRoot", &H::milkingRoot},
    {"meatFactoryRoot", &H::meatFactoryRoot},
    {"milkPackagingRoot", &H::milkPackagingRoot},
    {"leatherFactoryRoot", &H::leatherFactoryRoot},
    {"cheeseFactoryRoot", &H::cheeseFactoryRoot},
    {"milkShakeFactoryRoot", &H::milkShakeFactoryRoot},
    {"milkingLock", &H::milkingLock},
    {"meatFactoryLock", &H::meatFactoryLock},
    {"milkPackagingLock", &H::milkPackagingLock},
    {"leatherFactoryLock", &H::leatherFactoryLock},
    {"cheeseFactoryLock", &H::cheeseFactoryLock},
    {"iceCreamFactoryLock", &H::iceCreamFactoryLock},
    {"milkShakeFactoryLock", &H::milkShakeFactoryLock},
    {"chocolateFactoryLock", &H::chocolateFactoryLock},
    {"popUp_ForFeedingWaitArea_Anim", &H::popUp_ForFeedingWaitArea_Anim},
    {"popUp_ForMilkingWaitArea_Anim", &H::popUp_ForMilkingWaitArea_Anim},
    {"popUp_ForMilkContainer_Anim", &H::popUp_ForMilkContainer_Anim},
    {"popUp_ForMeatTruck_Anim", &H::popUp_ForMeatTruck_Anim},
    {"popUp_ForSkinAtMeatFactory_Anim", &H::popUp_ForSkinAtMeatFactory_Anim},
    {"popUp_ForMilkPackaging_Anim", &H::popUp_ForMilkPackaging_Anim},
    {"popUp_ForLeatherFactory_Anim", &H::popUp_ForLeatherFactory_Anim},
    {"popUp_ForCheeseFactory_Anim", &H::popUp_ForCheeseFactory_Anim},
    {"popUp_ForMilkShakeFactory_Anim", &H::popUp_ForMilkShakeFactory_Anim},
    {"meatBoxParent", &H::meatBoxParent},
    {"skinParent", &H::skinParent},
    {"milkBoxParent", &H::milkBoxParent},
    {"leatherBoxParent", &H::leatherBoxParent},
    {"cheeseBoxParent", &H::cheeseBoxParent},
    {"iceCreamBoxParent", &H::iceCreamBoxParent},
    {"milkShakeBoxParent", &H::milkShakeBoxParent},
    {"chocolateBoxParent", &H::chocolateBoxParent},
    {"characterParent", &H::characterParent},
    {"feedingQueue_characterParent", &H::feedingQueue_characterParent},
    {"milkingQueue_characterParent", &H::milkingQueue_characterParent},
    {"milkBody", &H::milkBody},
    {"upgradeButton", &H::upgradeButton},
    {"settingButton", &H::settingButton},
    {"managerRequireButton", &H::managerRequireButton},
    {"dragCamera2D", &H::dragCamera2D},
}};

constexpr std::array<std::pair<std::string_view, engine::Animator * H::*>, 7> kManagers{{
    {"manager_ForMilkContainer_Anim", &H::manager_ForMilkContainer_Anim},
    {"manager_ForMeatTruck_Anim", &H::manager_ForMeatTruck_Anim},
    {"manager_ForSkinAtMeatFactory_Anim", &H::manager_ForSkinAtMeatFactory_Anim},
    {"manager_ForMilkPackaging_Anim", &H::manager_ForMilkPackaging_Anim},
    {"manager_ForLeatherFactory_Anim", &H::manager_ForLeatherFactory_Anim},
    {"manager_ForCheeseFactory_Anim", &H::manager_ForCheeseFactory_Anim},
    {"manager_ForMilkShakeFactory_Anim", &H::manager_ForMilkShakeFactory_Anim},
}};

constexpr std::array<std::pair<std::string_view, engine::Transform * H::*>, 12> kPoints{{
    {"cowInstantiatingPoint", &H::cowInstantiatingPoint},
    {"randomMidPoints", &H::randomMidPoints},
    {"feeding_targetParent", &H::feeding_targetParent},
    {"feeding_Queue_targetParent", &H::feeding_Queue_targetParent},
    {"milking_targetParent", &H::milking_targetParent},
    {"milking_Queue_targetParent", &H::milking_Queue_targetParent},
    {"meatFactory_targetParent", &H::meatFactory_targetParent},
    {"stage1_Local_targetParent", &H::stage1_Local_targetParent},
    {"stage2_Local_targetParent", &H::stage2_Local_targetParent},
    {"milkingPoints", &H::milkingPoints},
    {"milkmenPoints", &H::milkmenPoints},
    {"cowBoyOfficePoint", &H::cowBoyOfficePoint},
}};

constexpr std::array<std::pair<std::string_view, engine::Text * H::*>, 11> kTexts{{
    {"feedingCountLabel", &H::feedingCountLabel},
    {"milkingCountLabel", &H::milkingCountLabel},
    {"milkContainerCountLabel", &H::milkContainerCountLabel},
    {"meatFactoryCountLabel", &H::meatFactoryCountLabel},
    {"milkPackagingCountLabel", &H::milkPackagingCountLabel},
    {"leatherFactoryCountLabel", &H::leatherFactoryCountLabel},
    {"cheeseFactoryCountLabel", &H::cheeseFactoryCountLabel},
    {"iceCreamFactoryCountLabel", &H::iceCreamFactoryCountLabel},
    {"milkShakeFactoryCountLabel", &H::milkShakeFactoryCountLabel},
    {"chocolateFactoryCountLabel", &H::chocolateFactoryCountLabel},
    {"requireManagerToClick", &H::requireManagerToClick},
}};

// Each bar's reference is its fill image; the timer label sits beside it in the bar.
constexpr std::array<std::pair<std::string_view, H::ProgressBar H::*>, 8> kBars{{
    {"feedingProgressBar", &H::feedingProgressBar},
    {"meatFactoryProgressBar", &H::meatFactoryProgressBar},
    {"milkPackagingProgressBar", &H::milkPackagingProgressBar},
    {"leatherFactoryProgressBar", &H::leatherFactoryProgressBar},
    {"cheeseFactoryProgressBar", &H::cheeseFactoryProgressBar},
    {"milkShakeFactoryProgressBar", &H::milkShakeFactoryProgressBar},
    {"iceCreamFactoryProgressBar", &H::iceCreamFactoryProgressBar},
    {"chocolateFactoryProgressBar", &H::chocolateFactoryProgressBar},
}};

// Each lock carries its cost label at "Canvas/CostBg/CostText" on the background "Canvas/CostBg".
constexpr std::array<std::pair<engine::GameObject * H::*, H::LockCost H::*>, 8> kLockCosts{{
    {&H::milkingLock, &H::milkingLockCost},
    {&H::meatFactoryLock, &H::meatFactoryLockCost},
    {&H::milkPackagingLock, &H::milkPackagingLockCost},
    {&H::leatherFactoryLock, &H::leatherFactoryLockCost},
    {&H::cheeseFactoryLock, &H::cheeseFactoryLockCost},
    {&H::iceCreamFactoryLock, &H::iceCreamFactoryLockCost},
    {&H::milkShakeFactoryLock, &H::milkShakeFactoryLockCost},
    {&H::chocolateFactoryLock, &H::chocolateFactoryLockCost},
}};

template <class T>
T* ComponentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* object = root ? (path.empty() ? root : root->Find(path)) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

constexpr std::array<std::pair<std::string_view, const engine::GameObject * H::*>, 7> kTemplates{{
    {"CowCharacter", &H::cowTemplate},
    {"ProductItem", &H::productItemTemplate},
    {"Milker", &H::milkerTemplate},
    {"EntryEarning", &H::entryEarningTemplate},
    {"dustParticle", &H::dustParticle},
    {"KindergartenChild", &H::feedingAmbientChildTemplate},
    {"SchoolChild", &H::milkingAmbientChildTemplate},
}};

}  // namespace

void WireFarm(engine::Scene& scene, const MainSceneAssets& assets) {
    engine::GameObject* home = FindReference(scene, "CharacterHandler");
    if (!home) {
        engine::Log::Error("the scene has no place for the farm controller");
        return;
    }
    auto& h = home->AddComponent<H>();
    for (const auto& [name, field] : kObjects) h.*field = FindReference(scene, name);
    for (const auto& [name, field] : kManagers)
        if (engine::GameObject* manager = FindReference(scene, name))
            h.*field = manager->GetComponent<engine::Animator>();
    for (const auto& [name, field] : kPoints)
        if (engine::GameObject* point = FindReference(scene, name)) h.*field = &point->transform();
    for (const auto& [name, field] : kTexts)
        h.*field = ComponentAt<engine::Text>(FindReference(scene, name), "");
    for (const auto& [name, field] : kBars) {
        engine::GameObject* fill = FindReference(scene, name);
        (h.*field).fill = ComponentAt<engine::Image>(fill, "");
        (h.*field).timer =
            fill && fill->Parent() ? ComponentAt<engine::Text>(fill->Parent(), "TimerText") : nullptr;
    }
    for (const auto& [lock, cost] : kLockCosts) {
        (h.*cost).label = ComponentAt<engine::Text>(h.*lock, "Canvas/CostBg/CostText");
        (h.*cost).background = ComponentAt<engine::Image>(h.*lock, "Canvas/CostBg");
    }
    if (engine::GameObject* camera = FindReference(scene, "_3dcamera"))
        h._3dcamera = camera->GetComponent<engine::Camera>();
    if (h.dragCamera2D) h.cameraParentInitialPosition = h.dragCamera2D->transform().LocalPosition();
    const engine::Resources& resources = engine::Engine::Current().Resources();
    for (const auto& [name, field] : kTemplates) h.*field = resources.FindTemplate(name);

    const FarmSettings& settings = assets.farm.settings;
    h.agentSpeed = settings.agentSpeed;
    h.useLowPoly = settings.useLowPoly;
    h.defaultFOV = settings.defaultFOV;
    h.focusFOV = settings.focusFOV;
    h.enableColor = settings.enableColor;
    h.disableColor = settings.disableColor;
}

}  // namespace dalvony
