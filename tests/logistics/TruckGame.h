#pragma once
// The real main scene, booted headless on a data folder with the game's own wiring, one second on so
// that the truck fleet has started. A second game on the same folder is a restart: the first one quits
// (its save points run) when it goes.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckRoutes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"

namespace dalvony_test {

class TruckGame {
public:
    explicit TruckGame(const std::filesystem::path& folder, std::uint64_t seed = 1) {
        dalvony::RegisterGameSetups();
        session_ = std::make_unique<dalvony::GameSession>(dalvony::SessionOptions{
            .dataRoot = folder, .seed = seed, .frozenClockStart = dalvony::DefaultFrozenClockStart()});
        booted_ = session_->Boot();
        if (booted_) RunSeconds(1.1f);  // the data store starts the fleet one second in
    }
    ~TruckGame() { session_->Quit(); }

    bool Booted() const { return booted_; }
    engine::Engine& Engine() { return session_->Engine(); }
    engine::Scene& Scene() { return session_->Engine().CurrentScene(); }
    dalvony::CharacterHandler& Farm() { return *dalvony::CharacterHandler::Instance(); }
    dalvony::DataStructure& Store() { return *dalvony::DataStructure::Instance(); }
    dalvony::ExportTruckHandler& Fleet() { return *dalvony::ExportTruckHandler::Instance(); }
    dalvony::CountData& Counts() { return Farm().countData; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) session_->Step(1.0f / 60.0f);
    }
    void RunSeconds(float seconds) { Step(int(seconds * 60.0f + 0.5f)); }
    // Steps until `done` holds or `seconds` of game time have passed; whether it held.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Every station bought and the opening phase over, as a player well into the game.
    void OpenEveryStation() {
        dalvony::CharacterHandler& farm = Farm();
        for (dalvony::StoredInt* flag :
             {&farm.IsMilkingUnlock, &farm.IsMeatFactoryUnlock, &farm.IsMilkPackagingUnlock,
              &farm.IsLeatherFactoryUnlock, &farm.IsCheeseFactoryUnlock, &farm.IsMilkShakeFactoryUnlock,
              &farm.IsSuperMarketUnlock, &farm.IsFirstLaunch})
            flag->Set(1);
    }

    // `count` boxes (or skins) join the route's queue as a carrier would bring them.
    void AddToQueue(dalvony::ExportTruckType type, int count) {
        const dalvony::TruckRoute& route = *dalvony::FindTruckRoute(type);
        for (int i = 0; i < count; ++i) {
            ++(Counts().*route.carriedToQueue);
            Farm().UpdateCount_In(route.queueKind);
            Farm().GenerateDataForObjectAfterMeatFactory(route.queueKind);
        }
    }
    engine::GameObject& QueueItems(dalvony::ExportTruckType type) {
        return *(Farm().*dalvony::FindTruckRoute(type)->itemParent);
    }

    // The trucks on the road, oldest first.
    std::vector<dalvony::ExportTruck*> Trucks() {
        std::vector<dalvony::ExportTruck*> trucks;
        engine::GameObject* parent = Fleet().truckParent;
        for (int i = 0; parent && i < parent->ChildCount(); ++i)
            if (!parent->Child(i).IsPendingDestroy())
                if (auto* truck = parent->Child(i).GetComponent<dalvony::ExportTruck>())
                    trucks.push_back(truck);
        return trucks;
    }
    const std::vector<dalvony::TruckRecord>& Records() { return Fleet().allTruckInfo.truckList; }
    double Money() { return Store().gameCurrency.RealValue(); }

private:
    std::unique_ptr<dalvony::GameSession> session_;
    bool booted_ = false;
};

}  // namespace dalvony_test
