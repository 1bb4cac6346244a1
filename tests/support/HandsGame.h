#pragma once
// The real main scene, booted headless on a data folder with the game's own wiring. A journal holds what
// the game played, vibrated and reported ("tap", "confetti", "haptic 2", "factory_unlock factory_name
// milking") and its calls into classes that are not built yet. A second game on the same
// folder is a restart: the first one quits (its save points run) when it goes.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "farm/TutorialPanel.h"
#include "logistics/ExportTruckHandler.h"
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
#include "presentation/UIHandler.h"
#include "progression/UpgradeHandler.h"
#include "scene/MainScene.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
#include "tests/support/SoundsHeard.h"
#include "tests/support/UnbuiltCalls.h"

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
    dalvony::ExportTruckHandler& Fleet() { return *dalvony::ExportTruckHandler::Instance(); }
    // Whether the fleet has a truck of this route (with this load, unless -1).
    bool HasTruck(dalvony::ExportTruckType type, int load = -1) {
        for (const auto& truck : Fleet().allTruckInfo.truckList)
            if (truck->truckType == type && (load < 0 || truck->loadedQuantity == load)) return true;
        return false;
    }
    dalvony::DragCamera2D& CameraController() {
        return *Find("OrtrhoCamera").GetComponent<dalvony::DragCamera2D>();
    }
    engine::Camera& Camera() { return *Find("OrtrhoCamera/Main Camera").GetComponent<engine::Camera>(); }
    engine::GameObject& Find(std::string_view path);
    bool Shown(std::string_view path);
    Journal& Calls() {
        sounds_.Collect(calls_.lines);
        return calls_.lines;
    }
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

    mutable UnbuiltCalls calls_;
    mutable SoundsHeard sounds_;
    HapticsFelt haptics_{calls_.lines};
    std::unique_ptr<dalvony::GameSession> session_;
    bool booted_ = false;
};

inline HandsGame::HandsGame(const std::filesystem::path& folder, std::uint64_t seed) {
    dalvony::RegisterGameSetups();
    session_ = std::make_unique<dalvony::GameSession>(dalvony::SessionOptions{
        .dataRoot = folder, .seed = seed, .frozenClockStart = dalvony::DefaultFrozenClockStart()});
    RecordCalls();
    booted_ = session_->Boot();
    if (!booted_) return;
    Step();  // every component has started: the game runs
}

inline HandsGame::~HandsGame() {
    session_->Quit();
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

inline void HandsGame::RecordCalls() {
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

inline engine::GameObject& HandsGame::Find(std::string_view path) {
    engine::GameObject* object = Scene().Find(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

inline bool HandsGame::Shown(std::string_view path) {
    return Find(path).ActiveInHierarchy();
}

inline bool HandsGame::Called(std::string_view line) const {
    sounds_.Collect(calls_.lines);
    return std::find(calls_.lines.begin(), calls_.lines.end(), line) != calls_.lines.end();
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
