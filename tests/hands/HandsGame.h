#pragma once
// The real main scene, booted headless on a data folder, with the data store and the farm controller
// attached where the scene does not attach them yet (the store's start-up wired to the farm), the cows
// wired and the HUD wired. Calls the HUD and the farm make into parts that are not built yet are written
// to a journal ("tap", "haptic 2", "OnClickUpgrade 1", "factory_unlock factory_name milking"...). A
// second game on the same folder is a restart: the first one quits (its save points run) when it goes.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "farm/TutorialPanel.h"
#include "farm/WireCows.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/persistence/JsonRecord.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/UIHandler.h"
#include "presentation/WireHud.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"
#include "services/GameSession.h"

namespace dalvony_test {

using Journal = std::vector<std::string>;

class HandsGame {
public:
    explicit HandsGame(const std::filesystem::path& folder, std::uint64_t seed = 1);
    ~HandsGame();

    bool Booted() const { return booted_; }
    engine::Engine& Engine() { return session_->Engine(); }
    engine::Scene& Scene() { return Engine().CurrentScene(); }
    dalvony::CharacterHandler& Farm() { return *dalvony::CharacterHandler::Instance(); }
    dalvony::DataStructure& Store() { return *dalvony::DataStructure::Instance(); }
    dalvony::UIHandler& Hud() { return *dalvony::UIHandler::Instance(); }
    dalvony::DragCamera2D& CameraController() {
        return *Find("OrtrhoCamera").GetComponent<dalvony::DragCamera2D>();
    }
    engine::Camera& Camera() { return *Find("OrtrhoCamera/Main Camera").GetComponent<engine::Camera>(); }
    engine::GameObject& Find(std::string_view path);
    bool Shown(std::string_view path);
    Journal& Calls() { return journal_; }
    bool Called(std::string_view line) const;

    void Step(int frames = 1);
    void RunSeconds(float seconds) { Step(int(seconds * 60.0f + 0.5f)); }

    // A player who has been through the first-run panel before.
    void SkipFirstRun();
    // Ends the opening phase as the tenth calf would, without breeding.
    void EndOpeningPhase() { Farm().IsFirstLaunch.Set(1); }
    void SetMoney(const dalvony::IdleCurrency& amount);

    // A finger pressed and released where the object shows on screen (a world object through the
    // camera, a UI object at its rectangle's centre); `slide` moves it by that many pixels first.
    void Tap(engine::Vec2 screenPoint, engine::Vec2 slide = {});
    engine::Vec2 ScreenPointOf(engine::Vec3 world);
    engine::Vec2 ScreenPointOfUi(std::string_view path);

private:
    void RecordCalls();

    std::unique_ptr<dalvony::GameSession> session_;
    bool booted_ = false;
    Journal journal_;
};

namespace hands_detail {

using H = dalvony::CharacterHandler;

inline dalvony::UpgradableItem AssetBaseValues() {
    std::ifstream in(std::string(DALVONY_SOURCE_DIR) + "/assets/" +
                     std::string(dalvony::DataStructure::kBaseValuesAsset));
    std::stringstream text;
    text << in.rdbuf();
    dalvony::UpgradableItem base;
    engine::FromJson(text.str(), base);
    return base;
}

// The farm controller's references that share their name with the scene's reference table.
constexpr std::array<std::pair<std::string_view, engine::GameObject * H::*>, 36> kObjects{{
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

inline void AttachFarm(engine::Scene& scene, const dalvony::MainSceneAssets& assets) {
    if (scene.FindObjectOfType<H>(true)) return;  // the scene attaches its own
    auto& h = dalvony::FindReference(scene, "CharacterHandler")->AddComponent<H>();
    for (const auto& [name, field] : kObjects) h.*field = dalvony::FindReference(scene, name);
    for (const auto& [name, field] : kManagers)
        if (engine::GameObject* manager = dalvony::FindReference(scene, name))
            h.*field = manager->GetComponent<engine::Animator>();
    for (const auto& [name, field] : kPoints)
        if (engine::GameObject* point = dalvony::FindReference(scene, name)) h.*field = &point->transform();
    h._3dcamera = dalvony::FindReference(scene, "_3dcamera")->GetComponent<engine::Camera>();
    h.cameraParentInitialPosition = h.dragCamera2D->transform().LocalPosition();
    h.defaultFOV = assets.farm.settings.defaultFOV;
    h.focusFOV = assets.farm.settings.focusFOV;
    engine::Resources& resources = engine::Engine::Current().Resources();
    h.cowTemplate = resources.FindTemplate("CowCharacter");
    h.productItemTemplate = resources.FindTemplate("ProductItem");
    h.milkerTemplate = resources.FindTemplate("Milker");
    h.entryEarningTemplate = resources.FindTemplate("EntryEarning");
    h.dustParticle = resources.FindTemplate("dustParticle");
}

// The store's start-up reaches the farm controller through its hooks.
inline void AttachStore(engine::Scene& scene) {
    if (scene.FindObjectOfType<dalvony::DataStructure>(true)) return;
    auto& store = dalvony::FindReference(scene, "DataStructure")->AddComponent<dalvony::DataStructure>();
    store.baseValue = AssetBaseValues();
    dalvony::FarmHooks& f = store.hooks.farm;
    auto farm = [] { return dalvony::CharacterHandler::Instance(); };
    f.InitializaMilkingStandData = [farm] { farm()->InitializaMilkingStandData(); };
    f.ReadLevelData = [farm] { farm()->ReadLevelData(); };
    f.Init = [farm] { farm()->Init(); };
    f.CowCreatedFromBreeding = [farm] { return farm()->CowCreatedFromBreeding.Get(); };
    f.SetMilkLevel = [farm] { farm()->SetMilkLevel(); };
    using Level = std::function<void(int)> dalvony::FarmHooks::*;
    const std::pair<Level, void (H::*)(int)> levels[] = {
        {&dalvony::FarmHooks::ResetFeeding_UptoUpgrade, &H::ResetFeeding_UptoUpgrade},
        {&dalvony::FarmHooks::ResetMilking_UptoUpgrade, &H::ResetMilking_UptoUpgrade},
        {&dalvony::FarmHooks::ResetMeatFactory_UptoUpgrade, &H::ResetMeatFactory_UptoUpgrade},
        {&dalvony::FarmHooks::ResetMilkPackaging_UptoUpgrade, &H::ResetMilkPackaging_UptoUpgrade},
        {&dalvony::FarmHooks::ResetLeatherFactory_UptoUpgrade, &H::ResetLeatherFactory_UptoUpgrade},
        {&dalvony::FarmHooks::ResetCheeseFactory_UptoUpgrade, &H::ResetCheeseFactory_UptoUpgrade},
        {&dalvony::FarmHooks::ResetMilkShakeFactory_UptoUpgrade, &H::ResetMilkShakeFactory_UptoUpgrade},
        {&dalvony::FarmHooks::UpgradeFeeding, &H::UpgradeFeeding},
        {&dalvony::FarmHooks::UpgradeMilking, &H::UpgradeMilking},
        {&dalvony::FarmHooks::UpgradeMeatFactory, &H::UpgradeMeatFactory},
        {&dalvony::FarmHooks::UpgradeMilkPackaging, &H::UpgradeMilkPackaging},
        {&dalvony::FarmHooks::UpgradeLeatherFactory, &H::UpgradeLeatherFactory},
        {&dalvony::FarmHooks::UpgradeCheeseFactory, &H::UpgradeCheeseFactory},
        {&dalvony::FarmHooks::UpgradeMilkShakeFactory, &H::UpgradeMilkShakeFactory},
    };
    for (const auto& [hook, operation] : levels)
        f.*hook = [farm, op = operation](int level) { (farm()->*op)(level); };
}

}  // namespace hands_detail

inline HandsGame::HandsGame(const std::filesystem::path& folder, std::uint64_t seed) {
    dalvony::AddMainSceneSetup("controllers",
                               [](engine::Scene& scene, const dalvony::MainSceneAssets& assets) {
                                   hands_detail::AttachStore(scene);
                                   hands_detail::AttachFarm(scene, assets);
                               });
    dalvony::AddMainSceneSetup("cows", dalvony::WireCows);
    dalvony::AddMainSceneSetup("hud", dalvony::WireHud);
    session_ = std::make_unique<dalvony::GameSession>(dalvony::SessionOptions{
        .dataRoot = folder, .seed = seed, .frozenClockStart = dalvony::DefaultFrozenClockStart()});
    booted_ = session_->Boot();
    if (!booted_) return;
    RecordCalls();
    Step();  // every component has started: the game runs
}

inline HandsGame::~HandsGame() {
    session_->Quit();
}

inline void HandsGame::RecordCalls() {
    auto note = [this](std::string line) { journal_.push_back(std::move(line)); };
    dalvony::HudHooks& hooks = Hud().hooks;
    hooks.PlayTapSound = [note] { note("tap"); };
    hooks.PlayConfettiSound = [note] { note("confetti"); };
    hooks.Haptic = [note](int strength) { note("haptic " + std::to_string(strength)); };
    hooks.SetUpgradeToOpen = [note](dalvony::UpgradeType t) {
        note("SetUpgradeToOpen " + std::to_string(int(t)));
    };
    hooks.OnClickUpgrade = [note](dalvony::UpgradeType t) {
        note("OnClickUpgrade " + std::to_string(int(t)));
    };
    hooks.OnClickCloseUpgrade = [note] { note("OnClickCloseUpgrade"); };
    hooks.EnableDisableTopButton = [note](dalvony::UpgradeType t) {
        note("TopButton " + std::to_string(int(t)));
    };
    hooks.InitStore = [note] { note("InitStore"); };
    const std::pair<std::function<void()> dalvony::HudHooks::*, const char*> trucks[] = {
        {&dalvony::HudHooks::CreateMeatExportTruck, "CreateMeatExportTruck"},
        {&dalvony::HudHooks::CreateSkinExportTruck, "CreateSkinExportTruck"},
        {&dalvony::HudHooks::CreateMilkExportTruck, "CreateMilkExportTruck"},
        {&dalvony::HudHooks::CreateLeatherExportTruck, "CreateLeatherExportTruck"},
        {&dalvony::HudHooks::CreateCheeseBoxExportTruck, "CreateCheeseBoxExportTruck"},
        {&dalvony::HudHooks::CreateMilkShakeBoxExportTruck, "CreateMilkShakeBoxExportTruck"},
    };
    for (const auto& [hook, name] : trucks) hooks.*hook = [note, name = std::string(name)] { note(name); };
    Store().hooks.LogEvent = [note](std::string_view event, std::string_view parameter,
                                    std::string_view value) {
        note(std::string(event) + " " + std::string(parameter) + " " + std::string(value));
    };
    Farm().hooks.CreateMilkContainerToMilkPackagingTruck = [note](int quantity) {
        note("CreateMilkContainerToMilkPackagingTruck " + std::to_string(quantity));
    };
}

inline engine::GameObject& HandsGame::Find(std::string_view path) {
    engine::GameObject* object = Scene().Find(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

inline bool HandsGame::Shown(std::string_view path) {
    return Find(path).ActiveInHierarchy();
}

inline bool HandsGame::Called(std::string_view line) const {
    return std::find(journal_.begin(), journal_.end(), line) != journal_.end();
}

inline void HandsGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) session_->Step(1.0f / 60.0f);
}

inline void HandsGame::SkipFirstRun() {
    if (engine::GameObject* panel = Scene().Find("Canvas/Panels/TutorialPanel"))
        panel->GetComponent<dalvony::TutorialPanel>()->CloseTutorial();
    Step();
}

inline void HandsGame::SetMoney(const dalvony::IdleCurrency& amount) {
    Store().UpdateGameCurrency(Store().gameCurrency, true);
    Store().UpdateGameCurrency(amount, false);
}

inline void HandsGame::Tap(engine::Vec2 screenPoint, engine::Vec2 slide) {
    engine::Input& input = engine::Input::Get();
    input.InjectPointerDown(screenPoint);
    Step();
    if (slide.x != 0 || slide.y != 0) {
        input.InjectPointerMove(screenPoint + slide);
        Step();
    }
    input.InjectPointerUp(screenPoint + slide);
    Step();
}

inline engine::Vec2 HandsGame::ScreenPointOf(engine::Vec3 world) {
    const engine::Vec3 p = Camera().WorldToScreenPoint(world);
    return {p.x, p.y};
}

inline engine::Vec2 HandsGame::ScreenPointOfUi(std::string_view path) {
    return Find(path).GetComponent<engine::RectTransform>()->ScreenRect()->Center();
}

}  // namespace dalvony_test
