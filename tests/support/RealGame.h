#pragma once
// The real main scene, booted headless with the game's own boot and wiring, for every test of the
// whole game. A test asks for the steps it wants (GameSteps): which of the game's setup steps wire the
// scene, the station times of a first start, how long it runs after the boot, and how far the player
// has come (Progress). A journal holds what the game played, vibrated and reported ("tap", "confetti",
// "haptic 2", "factory_unlock factory_name milking"). A second game on the same folder is a restart:
// the first one quits (its save points run) when it goes.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "farm/TutorialPanel.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckHandler.h"
#include "logistics/WorkerHandler.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/ServiceKits.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/SoundController.h"
#include "presentation/TopHUD.h"
#include "presentation/UIHandler.h"
#include "progression/UpgradeHandler.h"
#include "scene/LoadingScene.h"
#include "scene/MainScene.h"
#include "scene/SetupSteps.h"
#include "services/CorvaneKitAnalytics.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
#include "tests/support/SoundsHeard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnbuiltCalls.h"

namespace dalvony_test {

using Journal = std::vector<std::string>;

// Which of the game's own setup steps wire the main scene.
enum class Wiring {
    WholeGame,
    // The data store, the farm controller and the cows, items, milkers and workers only.
    TheFarm,
    // The farm with the HUD, camera and sound controllers and the settings, which breeding calls.
    TheFarmAndHud,
};

// How far the player has come, reached right after the boot (or later, by Reach).
struct Progress {
    // The first-run panel closed, as by a player who has been through it before.
    bool firstRunClosed = false;
    int calvesBred = 0;
    // The opening phase over, as the tenth calf ends it (without breeding).
    bool openingOver = false;
    // The bars' secondary buttons and the upgrade button shown, as the farm shows them past the opening.
    bool secondaryButtonsShown = false;
    bool upgradeButtonShown = false;
    // The top bar's passive income; stopped, balances move only by what a test does.
    bool passiveIncome = true;
};

struct GameSteps {
    std::uint64_t seed = 1;
    Wiring wiring = Wiring::WholeGame;
    // The supply trucks and the ambient figures.
    bool livingFarm = true;
    // Station times of a first start, in seconds (0 keeps the scene's base values).
    int feedingTime = 0;
    int milkingTime = 0;
    int meatTime = 0;
    // After the boot's frame, a second more: the data store starts the truck fleet one second in.
    bool fleetStarted = false;
    Progress progress{};
    // The outside services: the remote configuration's source, whether consent rules apply.
    engine::ServiceKitOptions kits{};
    // How long the boot waits for the remote configuration (0: the loading scene's own time).
    float fetchTimeoutSeconds = 0;
    // The game waits for the test's Boot call, so that the test can set up its session first.
    bool bootedByTest = false;
};

class RealGame {
public:
    // On a data folder of the test's (a restart boots again on the same one).
    explicit RealGame(const std::filesystem::path& folder, const GameSteps& steps = {}) {
        Start(folder, steps);
    }
    // On a data folder of its own, removed with the game.
    explicit RealGame(const GameSteps& steps) { Start(ownFolder_.emplace().Path(), steps); }
    ~RealGame();
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // Boots and takes the steps that follow the boot; whether the main scene runs.
    bool Boot();
    bool Booted() const { return booted_; }
    dalvony::GameSession& Session() { return *session_; }
    engine::Engine& Engine() { return session_->Engine(); }
    engine::Scene& Scene() { return Engine().CurrentScene(); }
    dalvony::CharacterHandler& Farm() { return *dalvony::CharacterHandler::Instance(); }
    dalvony::DataStructure& Store() { return *dalvony::DataStructure::Instance(); }
    dalvony::UIHandler& Hud() { return *dalvony::UIHandler::Instance(); }
    dalvony::ExportTruckHandler& Fleet() { return *dalvony::ExportTruckHandler::Instance(); }
    dalvony::TruckHandler& Supply() { return *dalvony::TruckHandler::Instance(); }
    dalvony::WorkerHandler& Workers() { return *dalvony::WorkerHandler::Instance(); }
    dalvony::DragCamera2D& CameraController() {
        return *Find("OrtrhoCamera").GetComponent<dalvony::DragCamera2D>();
    }
    engine::Camera& Camera() { return *Find("OrtrhoCamera/Main Camera").GetComponent<engine::Camera>(); }
    engine::GameObject& Find(std::string_view path);
    bool Shown(std::string_view path) { return Find(path).ActiveInHierarchy(); }
    // Live objects with this component (those about to go left out).
    template <class T>
    std::vector<T*> Live();
    // Whether the fleet has a truck of this route (with this load, unless -1).
    bool HasTruck(dalvony::ExportTruckType type, int load = -1);

    Journal& Calls() {
        sounds_.Collect(calls_.lines);
        return calls_.lines;
    }
    bool Called(std::string_view line) const;

    void Step(int frames = 1);
    void RunSeconds(float seconds) { Step(int(seconds * 60.0f + 0.5f)); }
    // Steps until `done` holds or `seconds` of game time have passed; whether it held.
    template <class F>
    bool RunUntil(F done, float seconds);
    // Runs after every frame (the invariant checks).
    std::function<void()> everyFrame;

    void Reach(const Progress& progress);
    void SkipFirstRun();
    void EndOpeningPhase() { Farm().IsFirstLaunch.Set(1); }
    void SetMoney(const dalvony::IdleCurrency& amount);
    // The player leaves the game (a pause) for `seconds` of the clock, and comes back.
    void AwayFor(double seconds) {
        Engine().Pause(true);
        Engine().Clock().Advance(seconds);
        Engine().Pause(false);
    }

    // A finger pressed and released where the object shows on screen (a world object through the
    // camera, a UI object at its rectangle's centre); `slide` moves it by that many pixels first.
    void Tap(engine::Vec2 screenPoint, engine::Vec2 slide = {});
    engine::Vec2 ScreenPointOf(engine::Vec3 world);
    engine::Vec2 ScreenPointOfUi(std::string_view path);

private:
    void Start(const std::filesystem::path& folder, const GameSteps& steps);
    static void RegisterSteps(const GameSteps& steps);
    static bool Wires(const GameSteps& steps, std::string_view step);
    void SetFetchTimeOut();
    static void SetStationTimes(engine::Scene& scene, const GameSteps& steps);
    void RecordCalls();

    std::optional<TempFolder> ownFolder_;
    mutable UnbuiltCalls calls_;
    mutable SoundsHeard sounds_;
    HapticsFelt haptics_{calls_.lines};
    GameSteps steps_;
    std::unique_ptr<dalvony::GameSession> session_;
    bool booted_ = false;
};

inline void RealGame::Start(const std::filesystem::path& folder, const GameSteps& steps) {
    steps_ = steps;
    RegisterSteps(steps);
    session_ = std::make_unique<dalvony::GameSession>(
        dalvony::SessionOptions{
            .dataRoot = folder, .seed = steps.seed, .frozenClockStart = dalvony::DefaultFrozenClockStart()},
        steps.kits);
    SetFetchTimeOut();
    RecordCalls();
    if (!steps.bootedByTest) Boot();
}

inline RealGame::~RealGame() {
    session_->Quit();
    if (steps_.fetchTimeoutSeconds > 0) dalvony::ClearLoadingSceneSetups();  // the next session adds its boot
}

inline bool RealGame::Boot() {
    booted_ = session_->Boot();
    RegisterSteps({});  // the next boot (or a reload) wires the whole game with its own times
    if (!booted_) return false;
    if (steps_.fleetStarted)
        RunSeconds(1.1f);
    else
        Step();  // every component has started: the game runs
    Reach(steps_.progress);
    return true;
}

// After the session's own boot step, so that it changes what the boot set.
inline void RealGame::SetFetchTimeOut() {
    if (!(steps_.fetchTimeoutSeconds > 0)) return;
    dalvony::AddLoadingSceneSetup(
        "test fetch time-out",
        [seconds = steps_.fetchTimeoutSeconds](engine::Scene& scene, const dalvony::LoadingSceneAssets&) {
            for (auto* boot : scene.FindObjectsOfType<dalvony::CorvaneKitAnalytics>(true))
                boot->fetchTimeoutSeconds = seconds;
        });
}

// The game's own setup steps, but those the test leaves out, and the station times after them.
inline void RealGame::RegisterSteps(const GameSteps& steps) {
    dalvony::RegisterGameSetups();
    for (std::string_view step : dalvony::kMainSceneSteps)
        if (!Wires(steps, step))
            dalvony::AddMainSceneSetup(step, [](engine::Scene&, const dalvony::MainSceneAssets&) {});
    dalvony::AddMainSceneSetup(
        "test station times",
        [steps](engine::Scene& scene, const dalvony::MainSceneAssets&) { SetStationTimes(scene, steps); });
}

// Whether the game's setup step of that name runs for these steps.
inline bool RealGame::Wires(const GameSteps& steps, std::string_view step) {
    static constexpr std::string_view kFarm[] = {"economy", "farm", "cows"};
    static constexpr std::string_view kFarmAndHud[] = {"economy", "farm", "cows", "hud", "settings"};
    auto in = [step](const auto& kept) {
        return std::find(std::begin(kept), std::end(kept), step) != std::end(kept);
    };
    switch (steps.wiring) {
        case Wiring::TheFarm:
            return in(kFarm);
        case Wiring::TheFarmAndHud:
            return in(kFarmAndHud);
        case Wiring::WholeGame:
            break;
    }
    return steps.livingFarm || step != "living farm";
}

// The times a first start gives the stations (later starts read them from the save file).
inline void RealGame::SetStationTimes(engine::Scene& scene, const GameSteps& steps) {
    auto* store = scene.FindObjectOfType<dalvony::DataStructure>(true);
    if (!store) return;
    if (steps.feedingTime) store->baseValue.timeToStay_Feeding = steps.feedingTime;
    if (steps.milkingTime) store->baseValue.timeToStay_Milking = steps.milkingTime;
    if (steps.meatTime) store->baseValue.timeToStay_MeatFactory = steps.meatTime;
}

// An analytics value as text.
inline std::string ValueText(const engine::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, std::monostate>)
                return "";
            else
                return std::to_string(v);
        },
        value);
}

inline void RealGame::RecordCalls() {
    using S = dalvony::SoundController;
    sounds_.Watch(S::TapSound, "tap");
    sounds_.Watch(S::confettie, "confetti");
    engine::RuntimeSystem<engine::Haptics>(Engine()).SetDevice(&haptics_);
    // Each event as "<name> <parameter> <value>".
    auto report = [this](const engine::GameEvent& event) {
        std::string line = event.name;
        for (const auto& [parameter, value] : event.parameters)
            line += " " + parameter + " " + ValueText(value);
        calls_.lines.push_back(line);
    };
    session_->Kits().publisher.Subscribe(engine::AnalyticsStream::General, report);
    session_->Kits().publisher.Subscribe(engine::AnalyticsStream::UserAcquisition, report);
}

inline engine::GameObject& RealGame::Find(std::string_view path) {
    engine::GameObject* object = Scene().Find(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

template <class T>
std::vector<T*> RealGame::Live() {
    std::vector<T*> live;
    for (T* found : Scene().FindObjectsOfType<T>())
        if (!found->gameObject().IsPendingDestroy()) live.push_back(found);
    return live;
}

inline bool RealGame::HasTruck(dalvony::ExportTruckType type, int load) {
    for (const auto& truck : Fleet().allTruckInfo.truckList)
        if (truck->truckType == type && (load < 0 || truck->loadedQuantity == load)) return true;
    return false;
}

inline bool RealGame::Called(std::string_view line) const {
    sounds_.Collect(calls_.lines);
    return std::find(calls_.lines.begin(), calls_.lines.end(), line) != calls_.lines.end();
}

inline void RealGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        session_->Step(1.0f / 60.0f);
        if (everyFrame) everyFrame();
    }
}

template <class F>
bool RealGame::RunUntil(F done, float seconds) {
    for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
        if (done()) return true;
        Step();
    }
    return done();
}

inline void RealGame::Reach(const Progress& progress) {
    if (progress.firstRunClosed) SkipFirstRun();
    if (progress.calvesBred) Farm().CowCreatedFromBreeding.Set(progress.calvesBred);
    if (progress.openingOver) EndOpeningPhase();
    if (progress.secondaryButtonsShown) Hud().ShowSecondaryButtonGroups(true);
    if (progress.upgradeButtonShown)
        if (engine::GameObject* button = Farm().upgradeButton) button->SetActive(true);
    if (!progress.passiveIncome) Find("Canvas/TopHUD").GetComponent<dalvony::TopHUD>()->CancelInvoke();
    // A frame, so that the bars show what changed.
    if (progress.calvesBred || progress.secondaryButtonsShown || progress.upgradeButtonShown ||
        !progress.passiveIncome)
        Step();
}

inline void RealGame::SkipFirstRun() {
    if (engine::GameObject* panel = Scene().Find("Canvas/Panels/TutorialPanel"))
        panel->GetComponent<dalvony::TutorialPanel>()->CloseTutorial();
    Step();
}

inline void RealGame::SetMoney(const dalvony::IdleCurrency& amount) {
    Store().UpdateGameCurrency(Store().gameCurrency, true);
    Store().UpdateGameCurrency(amount, false);
}

inline void RealGame::Tap(engine::Vec2 screenPoint, engine::Vec2 slide) {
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

inline engine::Vec2 RealGame::ScreenPointOf(engine::Vec3 world) {
    const engine::Vec3 p = Camera().WorldToScreenPoint(world);
    return {p.x, p.y};
}

inline engine::Vec2 RealGame::ScreenPointOfUi(std::string_view path) {
    return Find(path).GetComponent<engine::RectTransform>()->ScreenRect()->Center();
}

}  // namespace dalvony_test
