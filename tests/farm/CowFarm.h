#pragma once
// The real main scene, booted headless on a data folder, with the data store, the farm controller and
// the cows, items, milkers and workers wired by their own setup steps (the HUD is left out: its calls
// stay empty). A second farm on the same folder is a restart: the first one quits (its save points
// run) when it goes.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/DataStructure.h"
#include "economy/WireEconomy.h"
#include "farm/CharacterHandler.h"
#include "farm/Character_AfterMeatFActory.h"
#include "farm/Character_Navmesh.h"
#include "farm/WireCows.h"
#include "farm/WireFarm.h"
#include "logistics/WorkerHandler.h"
#include "platform/core/Scene.h"
#include "presentation/WireHud.h"
#include "presentation/WireSettings.h"
#include "scene/MainScene.h"
#include "services/GameSession.h"

namespace dalvony_test {

struct FarmOptions {
    std::uint64_t seed = 1;
    // Station times of a first start, in seconds (0 keeps the scene's base values).
    int feedingTime = 0;
    int milkingTime = 0;
    int meatTime = 0;
    // With the HUD, camera and sound controllers, which breeding calls.
    bool hud = false;
};

class CowFarm {
public:
    CowFarm(const std::filesystem::path& folder, FarmOptions options = {}) : options_(options) {
        dalvony::ClearMainSceneSetups();
        dalvony::AddMainSceneSetup("economy", [this](engine::Scene& scene, const dalvony::MainSceneAssets&) {
            dalvony::WireEconomy(scene);
            SetStationTimes(scene);
        });
        dalvony::AddMainSceneSetup("farm", dalvony::WireFarm);
        dalvony::AddMainSceneSetup("cows", dalvony::WireCows);
        if (options.hud) {
            dalvony::AddMainSceneSetup("hud", dalvony::WireHud);
            dalvony::AddMainSceneSetup("settings", dalvony::WireSettings);
        }
        session_ = std::make_unique<dalvony::GameSession>(
            dalvony::SessionOptions{.dataRoot = folder,
                                    .seed = options.seed,
                                    .frozenClockStart = dalvony::DefaultFrozenClockStart()});
        booted_ = session_->Boot();
        dalvony::ClearMainSceneSetups();
        if (booted_) Step();  // every component has started: the farm runs
    }
    ~CowFarm() { session_->Quit(); }

    bool Booted() const { return booted_; }
    engine::Engine& Engine() { return session_->Engine(); }
    engine::Scene& Scene() { return Engine().CurrentScene(); }
    dalvony::CharacterHandler& Handler() { return *dalvony::CharacterHandler::Instance(); }
    dalvony::DataStructure& Store() { return *dalvony::DataStructure::Instance(); }
    dalvony::WorkerHandler& Workers() { return *dalvony::WorkerHandler::Instance(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            session_->Step(1.0f / 60.0f);
            if (everyFrame) everyFrame();
        }
    }
    void RunSeconds(float seconds) { Step(int(seconds * 60.0f + 0.5f)); }
    // Steps until the condition holds (true) or the time is up (false).
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    std::vector<dalvony::Character_Navmesh*> Cows() {
        return Scene().FindObjectsOfType<dalvony::Character_Navmesh>(true);
    }
    std::vector<dalvony::Character_AfterMeatFActory*> Items() {
        return Scene().FindObjectsOfType<dalvony::Character_AfterMeatFActory>(true);
    }
    std::vector<dalvony::Character_Navmesh*> CowsOfKind(dalvony::CharacterType type) {
        std::vector<dalvony::Character_Navmesh*> found;
        for (auto* cow : Cows())
            if (cow->thisCharacterType == type) found.push_back(cow);
        return found;
    }
    std::vector<dalvony::Character_AfterMeatFActory*> ItemsOfKind(dalvony::CharacterType type) {
        std::vector<dalvony::Character_AfterMeatFActory*> found;
        for (auto* item : Items())
            if (item->thisCharacterType == type) found.push_back(item);
        return found;
    }
    int Money() { return int(Store().gameCurrency.RealValue()); }
    float Now() { return float(Engine().Time().time); }

    // Breeds a calf and returns it (null when none was bred).
    dalvony::Character_Navmesh* BreedCalf() {
        const std::size_t before = Cows().size();
        Handler().CreateBlackCow();
        auto cows = Cows();
        return cows.size() > before ? cows.back() : nullptr;
    }
    // Walks a calf on until it has the kind (true), within the time.
    bool RunUntilKind(dalvony::Character_Navmesh& cow, dalvony::CharacterType type, float maxSeconds) {
        return RunUntil([&] { return cow.thisCharacterType == type; }, maxSeconds);
    }

    // Opens milking and the meat factory (as bought) and ends the opening phase.
    void OpenTheFarm() {
        Handler().IsMilkingUnlock.Set(1);
        Handler().IsMeatFactoryUnlock.Set(1);
        Handler().IsFirstLaunch.Set(1);
    }

    // Runs after every frame (the invariant checks).
    std::function<void()> everyFrame;

private:
    // The times a first start gives the stations (later starts read them from the save file).
    void SetStationTimes(engine::Scene& scene) const {
        auto* store = scene.FindObjectOfType<dalvony::DataStructure>(true);
        if (!store) return;
        if (options_.feedingTime) store->baseValue.timeToStay_Feeding = options_.feedingTime;
        if (options_.milkingTime) store->baseValue.timeToStay_Milking = options_.milkingTime;
        if (options_.meatTime) store->baseValue.timeToStay_MeatFactory = options_.meatTime;
    }

    FarmOptions options_;
    std::unique_ptr<dalvony::GameSession> session_;
    bool booted_ = false;
};

}  // namespace dalvony_test
