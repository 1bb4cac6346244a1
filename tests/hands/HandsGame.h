#pragma once
// The real main scene, booted headless on a data folder, with the data store and the farm controller
// attached (and the store's start-up wired to the farm), the cows wired and the HUD wired. Calls the
// HUD and the farm make into parts that are not built yet are written to a journal ("tap",
// "haptic 2", "OnClickUpgrade 1", "factory_unlock factory_name milking"...). A second game on the same
// folder is a restart: the first one quits (its save points run) when it goes.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/UIHandler.h"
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

}  // namespace dalvony_test
