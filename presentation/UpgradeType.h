#pragma once
// The stations whose levels the player buys, as the upgrade panel, the HUD's hints and the camera's
// taps on station buildings name them.

#include <cstdint>

namespace dalvony {

enum class UpgradeType : std::int32_t {
    Breeding = 0,
    Feeding = 1,
    Milking = 2,
    MeatFactory = 3,
    MilkPackaging = 4,
    MilkContainer = 5,
    LeatherFactory = 6,
    CheeseFactory = 7,
    MilkShakeFactory = 8,
    IceCreamFactory = 9,
    ChocolateFactory = 10,
    SuperMarket = 11,
};

}  // namespace dalvony
