#pragma once
// The real game (tests/support/RealGame.h) seen from the living farm: the supply trucks of a route.
// Tests that compare a farm with and without it ask for GameSteps::livingFarm.

#include <vector>

#include "logistics/FeedingAreaRandomMovment.h"
#include "logistics/MilkingAreaRondomMovement.h"
#include "logistics/MilkingPointsCowHandler.h"
#include "logistics/MovingTruck.h"
#include "tests/support/RealGame.h"

namespace dalvony_test {

class LivingFarmGame : public RealGame {
public:
    using RealGame::RealGame;

    std::vector<dalvony::MovingTruck*> Trucks(dalvony::TruckType type) {
        std::vector<dalvony::MovingTruck*> trucks;
        for (dalvony::MovingTruck* truck : Live<dalvony::MovingTruck>())
            if (truck->truckType == type) trucks.push_back(truck);
        return trucks;
    }
};

}  // namespace dalvony_test
