#pragma once
// The thirteen truck routes and the three legs of a truck's trip, stored as their numbers.

#include <cstdint>

namespace dalvony {

enum class ExportTruckType : std::int32_t {
    MilkContainer_To_MilkPackaging = 0,
    MilkContainer_To_CheeseFactory = 1,
    MilkContainer_To_IceCreamFactory = 2,
    MilkContainer_To_MilkShakeFactory = 3,
    MilkContainer_To_ChocolateFactory = 4,
    LeatherImport = 5,
    MeatExport = 6,
    LeatherBoxExport = 7,
    MilkPackaging_To_SuperMarket = 8,
    CheeseFactory_To_SuperMarket = 9,
    IceCreamFactory_To_SuperMarket = 10,
    MilkShakeFactory_To_SuperMarket = 11,
    ChocolateFactory_To_SuperMarket = 12,
};

inline constexpr int kTruckRouteCount = 13;

enum class PathStage : std::int32_t {
    Stage1 = 0,  // from the start of the route to the loading point
    Stage2 = 1,  // from the loading point to the destination
    Stage3 = 2,  // from the destination away; the truck is removed at its end
};

inline constexpr bool IsKnownRoute(ExportTruckType type) {
    return std::int32_t(type) >= 0 && std::int32_t(type) < kTruckRouteCount;
}

}  // namespace dalvony
