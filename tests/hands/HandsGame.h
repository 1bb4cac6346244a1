#pragma once
// The real main scene, booted headless on a data folder with the game's own wiring. Calls the
// game makes into classes that are not built yet are written to a journal ("tap", "haptic 2",
// "OnClickUpgrade 1", "factory_unlock factory_name milking"...). A second game on the same folder is a
// restart: the first one quits (its save points run) when it goes.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "farm/TutorialPanel.h"
#include "logistics/ExportTruckHandler.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/UIHandler.h"
#include "progression/UpgradeHandler.h"
#include "scene/MainScene.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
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
    Journal& Calls() { return calls_.lines; }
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

    UnbuiltCalls calls_;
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

inline void HandsGame::RecordCalls() {
    namespace unbuilt = dalvony::unbuilt;
    UnbuiltCalls& c = calls_;
    c.Note(unbuilt::SoundController.PlaySound, "tap");
    c.NoteWith(unbuilt::SoundController.PlayCowSound_WithoutTap, [](unbuilt::Sound sound) {
        return sound == unbuilt::Sound::confettie ? "confetti" : "cow sound";
    });
    const std::pair<unbuilt::Slot<void()>*, int> haptics[] = {
        {&unbuilt::HapticTouchManager.FirstHapticTouch, 1},
        {&unbuilt::HapticTouchManager.SecondHapticTouch, 2},
        {&unbuilt::HapticTouchManager.ThirdHapticTouch, 3},
        {&unbuilt::HapticTouchManager.ForthHapticTouch, 4},
        {&unbuilt::HapticTouchManager.FifthHapticTouch, 5},
        {&unbuilt::HapticTouchManager.SixthHapticTouch, 6},
        {&unbuilt::HapticTouchManager.SeventhHapticTouch, 7},
    };
    for (const auto& [slot, strength] : haptics) c.Note(*slot, "haptic " + std::to_string(strength));
    // The offers refreshed by the HUD ("InitStore", as the HUD has always called it) and the store's
    // one-time set-up at start.
    c.Note(unbuilt::StoreHandler.Init, "InitStore");
    c.Note(unbuilt::StoreHandler.InitStore, "StoreHandler.InitStore");
    c.NoteWith(unbuilt::AnalyticsManager.LogEvent,
               [](std::string_view event, std::string_view parameter, std::string_view value) {
                   return std::string(event) + " " + std::string(parameter) + " " + std::string(value);
               });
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
