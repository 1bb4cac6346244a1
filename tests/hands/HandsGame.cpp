/*
 * Boots a game session for the tests, with the farm controller and the store attached to the main
 * scene by hand and the outgoing calls written to a journal in place of sounds, haptics and
 * trucks. The constructor registers scene setups, boots the session, which runs them, then
 * replaces the hooks and runs one frame. After that a test drives the game through Step, Tap and
 * SetMoney, and looks at it through Find, Shown and Called. Store and farm know each other only
 * through hooks that look the farm up when they are called. A test has to check that the boot
 * succeeded before it uses the scene.
 */
#include "tests/hands/HandsGame.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "farm/TutorialPanel.h"
#include "farm/WireCows.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/persistence/JsonRecord.h"
#include "presentation/WireHud.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"

namespace dalvony_test {
namespace {

using H = dalvony::CharacterHandler;

// The base values come from the asset in the source tree and not from the test's data folder, so
// the tests reckon with the same prices and capacities as the game.
dalvony::UpgradableItem AssetBaseValues() {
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

// Each name leads to an object, and its Animator is what the field keeps. The array size has to
// match the rows: a larger number would leave entries with an empty name and a null member pointer
// for the loop in AttachFarm to trip over.
constexpr std::array<std::pair<std::string_view, engine::Animator * H::*>, 7> kManagers{{
    {"manager_ForMilkContainer_Anim", &H::manager_ForMilkContainer_Anim},
    {"manager_ForMeatTruck_Anim", &H::manager_ForMeatTruck_Anim},
    {"manager_ForSkinAtMeatFactory_Anim", &H::manager_ForSkinAtMeatFactory_Anim},
    {"manager_ForMilkPackaging_Anim", &H::manager_ForMilkPackaging_Anim},
    {"manager_ForLeatherFactory_Anim", &H::manager_ForLeatherFactory_Anim},
    {"manager_ForCheeseFactory_Anim", &H::manager_ForCheeseFactory_Anim},
    {"manager_ForMilkShakeFactory_Anim", &H::manager_ForMilkShakeFactory_Anim},
}};

// Like the managers, but the field takes the address of the object's transform, which belongs to
// the scene; the controller only points to it.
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

// Adds the controller and fills in its references, which the three tables name. Those that do not
// fit a table, because the name, type or source differs, are set one by one below.
void AttachFarm(engine::Scene& scene, const dalvony::MainSceneAssets& assets) {
    auto& h = dalvony::FindReference(scene, "CharacterHandler")->AddComponent<H>();
    // A name that the scene does not have leaves null in the field here, whereas the two loops
    // below skip it and keep the field's initial value.
    for (const auto& [name, field] : kObjects) h.*field = dalvony::FindReference(scene, name);
    for (const auto& [name, field] : kManagers)
        if (engine::GameObject* manager = dalvony::FindReference(scene, name))
            h.*field = manager->GetComponent<engine::Animator>();
    for (const auto& [name, field] : kPoints)
        if (engine::GameObject* point = dalvony::FindReference(scene, name)) h.*field = &point->transform();
    h._3dcamera = dalvony::FindReference(scene, "_3dcamera")->GetComponent<engine::Camera>();
    // Has to come after the first loop, which sets dragCamera2D. It keeps the place where the
    // camera's parent stands before anything has moved it.
    h.cameraParentInitialPosition = h.dragCamera2D->transform().LocalPosition();
    h.defaultFOV = assets.farm.settings.defaultFOV;
    h.focusFOV = assets.farm.settings.focusFOV;
    // The templates come from the engine that is current while the scene is being set up, so this
    // has to run during the boot.
    engine::Resources& resources = engine::Engine::Current().Resources();
    h.cowTemplate = resources.FindTemplate("CowCharacter");
    h.productItemTemplate = resources.FindTemplate("ProductItem");
    h.milkerTemplate = resources.FindTemplate("Milker");
    h.entryEarningTemplate = resources.FindTemplate("EntryEarning");
    h.dustParticle = resources.FindTemplate("dustParticle");
}

// The store's start-up reaches the farm controller through its hooks.
void AttachStore(engine::Scene& scene) {
    auto& store = dalvony::FindReference(scene, "DataStructure")->AddComponent<dalvony::DataStructure>();
    // Set while the scene is still being built, so the values are there when the store starts up.
    store.baseValue = AssetBaseValues();
    dalvony::FarmHooks& f = store.hooks.farm;
    // The farm is looked up at each call and not stored here: this setup runs before AttachFarm,
    // so there is no controller yet to point to.
    auto farm = [] { return dalvony::CharacterHandler::Instance(); };
    f.InitializaMilkingStandData = [farm] { farm()->InitializaMilkingStandData(); };
    f.ReadLevelData = [farm] { farm()->ReadLevelData(); };
    f.Init = [farm] { farm()->Init(); };
    // Returns the number itself, so the store does not need to know the controller's stored types.
    f.CowCreatedFromBreeding = [farm] { return farm()->CowCreatedFromBreeding.Get(); };
    f.SetMilkLevel = [farm] { farm()->SetMilkLevel(); };
    using Level = std::function<void(int)> dalvony::FarmHooks::*;
    // These hooks all take one level and go to the method of the same name, so a table pairs them:
    // calling the store's UpgradeFeeding hook with 2 ends in the farm's UpgradeFeeding(2). A new
    // hook of this shape needs only a row.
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
    // The method pointer is copied into each lambda, because the table is local and the hooks live
    // on after this function.
    for (const auto& [hook, operation] : levels)
        f.*hook = [farm, op = operation](int level) { (farm()->*op)(level); };
}

}  // namespace

HandsGame::HandsGame(const std::filesystem::path& folder, std::uint64_t seed) {
    // The setups are kept outside any one game, so those left by another are dropped first;
    // otherwise the controllers could be attached twice.
    dalvony::ClearMainSceneSetups();
    // Store and farm share one setup, which fixes their order: the store comes first, and its
    // hooks find the farm later.
    dalvony::AddMainSceneSetup("controllers",
                               [](engine::Scene& scene, const dalvony::MainSceneAssets& assets) {
                                   AttachStore(scene);
                                   AttachFarm(scene, assets);
                               });
    dalvony::AddMainSceneSetup("cows", dalvony::WireCows);
    dalvony::AddMainSceneSetup("hud", dalvony::WireHud);
    // The seed and the frozen clock make a run repeatable: neither chance nor the time of day
    // changes what a test sees.
    session_ = std::make_unique<dalvony::GameSession>(dalvony::SessionOptions{
        .dataRoot = folder, .seed = seed, .frozenClockStart = dalvony::DefaultFrozenClockStart()});
    booted_ = session_->Boot();
    // Done before the result is looked at, so the setups are removed after a failed boot as well.
    dalvony::ClearMainSceneSetups();
    // After a failed boot the hooks stay as they were and no frame is run; the caller finds out
    // through the stored result.
    if (!booted_) return;
    // Has to follow the boot, because the controllers whose hooks it replaces exist only then. It
    // comes before the first frame, so calls made in that frame are in the journal, while those
    // made during the boot are not.
    RecordCalls();
    Step();  // every component has started: the game runs
}

// The session is created before the constructor can return early, so there is one to quit even
// when the boot failed.
HandsGame::~HandsGame() {
    session_->Quit();
}

// Each hook is replaced by one that only adds a line of text, so a test can ask for a call by its
// exact words. What a hook did before no longer happens.
void HandsGame::RecordCalls() {
    // The lambda holds a pointer to this object and is copied into the hooks, so the game must
    // stay at its address as long as they can be called.
    auto note = [this](std::string line) { journal_.push_back(std::move(line)); };
    dalvony::HudHooks& hooks = Hud().hooks;
    hooks.PlayTapSound = [note] { note("tap"); };
    hooks.PlayConfettiSound = [note] { note("confetti"); };
    // Arguments become part of the line: a strength of 2 gives "haptic 2".
    hooks.Haptic = [note](int strength) { note("haptic " + std::to_string(strength)); };
    // The page is written as its number in the enum, so reordering UpgradeType changes the lines
    // that tests look for.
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
    // The name is copied into a string of its own, so the hook does not depend on the table, which
    // ends with this function.
    for (const auto& [hook, name] : trucks) hooks.*hook = [note, name = std::string(name)] { note(name); };
    // Event, parameter and value are joined by single spaces, for example "factory_unlock
    // factory_name milking". The views are copied at once, since the text behind them may not
    // outlast the call.
    Store().hooks.LogEvent = [note](std::string_view event, std::string_view parameter,
                                    std::string_view value) {
        note(std::string(event) + " " + std::string(parameter) + " " + std::string(value));
    };
    // This hook belongs to the farm and carries the amount of milk, so a load of 12 ends the line
    // with 12.
    Farm().hooks.CreateMilkContainerToMilkPackagingTruck = [note](int quantity) {
        note("CreateMilkContainerToMilkPackagingTruck " + std::to_string(quantity));
    };
}

engine::GameObject& HandsGame::Find(std::string_view path) {
    engine::GameObject* object = Scene().Find(path);
    // A wrong path ends the test with the path in the message, so callers can use the result
    // without a null check.
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

bool HandsGame::Shown(std::string_view path) {
    // An active object below a hidden parent does not count as shown. As Find throws, a misspelt
    // path cannot pass for a hidden object.
    return Find(path).ActiveInHierarchy();
}

bool HandsGame::Called(std::string_view line) const {
    // The whole line has to match: "haptic" does not find "haptic 2". How often or in what order
    // calls came is not asked.
    return std::find(journal_.begin(), journal_.end(), line) != journal_.end();
}

void HandsGame::Step(int frames) {
    // Every frame lasts a sixtieth of a second, however long it really takes, so 60 frames are one
    // second of game time. Zero frames do nothing.
    for (int i = 0; i < frames; ++i) session_->Step(1.0f / 60.0f);
}

void HandsGame::SkipFirstRun() {
    // Looks the panel up in the scene directly and not through Find, because a scene without it is
    // fine here and must not throw.
    if (engine::GameObject* panel = Scene().Find("Canvas/Panels/TutorialPanel"))
        panel->GetComponent<dalvony::TutorialPanel>()->CloseTutorial();
    // One frame for the closing to take effect; it also runs when there was no panel.
    Step();
}

void HandsGame::SetMoney(const dalvony::IdleCurrency& amount) {
    // Takes the whole balance away first, then adds the amount wanted: from 3000 to 3001 goes by
    // way of 0. Both steps use the store's own update, so whatever hangs on a change of money
    // happens as in play.
    Store().UpdateGameCurrency(Store().gameCurrency, true);
    Store().UpdateGameCurrency(amount, false);
}

void HandsGame::Tap(engine::Vec2 screenPoint, engine::Vec2 slide) {
    engine::Input& input = engine::Input::Get();
    input.InjectPointerDown(screenPoint);
    // Press, slide and release each get a frame of their own, so the game sees the finger down
    // before it is lifted. A plain tap takes two frames, one with a slide three.
    Step();
    if (slide.x != 0 || slide.y != 0) {
        input.InjectPointerMove(screenPoint + slide);
        Step();
    }
    // Lifted at the end of the slide; with no slide this is the point where it was pressed.
    input.InjectPointerUp(screenPoint + slide);
    Step();
}

engine::Vec2 HandsGame::ScreenPointOf(engine::Vec3 world) {
    // Holds only for the camera's present position and zoom, so the point has to be asked for
    // again after either changes. The depth is dropped, as a tap needs only x and y.
    const engine::Vec3 p = Camera().WorldToScreenPoint(world);
    return {p.x, p.y};
}

engine::Vec2 HandsGame::ScreenPointOfUi(std::string_view path) {
    // Works for interface objects only: the object must have a RectTransform with a screen
    // rectangle. The centre is used so that a tap there lands well inside it.
    return Find(path).GetComponent<engine::RectTransform>()->ScreenRect()->Center();
}

}  // namespace dalvony_test
