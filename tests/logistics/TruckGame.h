#pragma once
// The real game (tests/support/RealGame.h) seen from the truck fleet: the stations opened, boxes queued
// as a carrier brings them, and the trucks on the road. Truck tests ask for the fleet started
// (GameSteps::fleetStarted).

#include <vector>

#include "farm/CharacterHandler.h"
#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckRoutes.h"
#include "tests/support/RealGame.h"

namespace dalvony_test {

class TruckGame : public RealGame {
public:
    using RealGame::RealGame;

    dalvony::CountData& Counts() { return Farm().countData; }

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
};

}  // namespace dalvony_test
