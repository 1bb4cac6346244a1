#pragma once
// The real main scene, booted headless on a data folder with the game's own wiring, with or without
// the living farm (supply trucks, ambient figures), for tests that watch them or compare the two.

#include <filesystem>
#include <memory>
#include <vector>

#include "farm/CharacterHandler.h"
#include "logistics/FeedingAreaRandomMovment.h"
#include "logistics/MilkingAreaRondomMovement.h"
#include "logistics/MilkingPointsCowHandler.h"
#include "logistics/MovingTruck.h"
#include "logistics/TruckHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scene/MainScene.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"

namespace dalvony_test {

class LivingFarmGame {
public:
    enum class Living { On, Off };

    explicit LivingFarmGame(const std::filesystem::path& folder, Living living = Living::On,
                            std::uint64_t seed = 1) {
        dalvony::RegisterGameSetups();
        if (living == Living::Off)
            dalvony::AddMainSceneSetup("living farm", [](engine::Scene&, const dalvony::MainSceneAssets&) {});
        session_ = std::make_unique<dalvony::GameSession>(dalvony::SessionOptions{
            .dataRoot = folder, .seed = seed, .frozenClockStart = dalvony::DefaultFrozenClockStart()});
        booted_ = session_->Boot();
        if (booted_) Step();
    }
    ~LivingFarmGame() {
        session_->Quit();
        dalvony::RegisterGameSetups();  // the next game has the living farm again
    }

    bool Booted() const { return booted_; }
    dalvony::GameSession& Session() { return *session_; }
    engine::Scene& Scene() { return session_->Engine().CurrentScene(); }
    dalvony::CharacterHandler& Farm() { return *dalvony::CharacterHandler::Instance(); }
    dalvony::TruckHandler& Supply() { return *dalvony::TruckHandler::Instance(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) session_->Step(1.0f / 60.0f);
    }
    void RunSeconds(float seconds) { Step(int(seconds * 60.0f + 0.5f)); }
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Live objects with this component (those about to go left out).
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> live;
        for (T* found : Scene().FindObjectsOfType<T>())
            if (!found->gameObject().IsPendingDestroy()) live.push_back(found);
        return live;
    }
    std::vector<dalvony::MovingTruck*> Trucks(dalvony::TruckType type) {
        std::vector<dalvony::MovingTruck*> trucks;
        for (dalvony::MovingTruck* truck : Live<dalvony::MovingTruck>())
            if (truck->truckType == type) trucks.push_back(truck);
        return trucks;
    }

private:
    std::unique_ptr<dalvony::GameSession> session_;
    bool booted_ = false;
};

}  // namespace dalvony_test
