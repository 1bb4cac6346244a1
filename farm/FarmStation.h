#pragma once
// The stations whose records the farm reads (capacity, station time, free space), by name.

#include <cstdint>

namespace dalvony {

enum class FarmStation : std::uint8_t {
    Feeding,
    Milking,
    MilkContainer,
    MeatFactory,
    MilkPackaging,
    LeatherFactory,
    CheeseFactory,
    IceCreamFactory,
    MilkShakeFactory,
    ChocolateFactory,
};

}  // namespace dalvony
