#pragma once
// The two kinds of supply truck; each truck template carries its own.

namespace dalvony {

enum class TruckType : int {
    MilkTruck = 0,
    GrassTruck = 1,
};

}  // namespace dalvony
