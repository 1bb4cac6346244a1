#pragma once
// The kind and place of every cow and product item. An item that is carried on to the next place of the
// chain becomes the next value, so agents add 1 on arrival. 10 to 20 are unused: 21 follows 9.

#include <cstdint>

namespace dalvony {

enum class CharacterType : std::int32_t {
    Calf = 0,
    CowAtFeeding = 1,
    CowAtFeeding_InQueue = 2,
    CowAtMilking = 3,
    CowAtMilking_InQueue = 4,
    CowAtMeatFactory = 5,
    MeatBoxAtMeatFactory_InQueue = 6,
    MeatBoxAtSuperMarket = 7,
    SkinAtMeatFactory = 8,
    Skin_InQueue_AtMeatfactory = 9,
    MilkAtMilkContainer = 21,
    EmptyTruckStartedFor_MilkPackaging = 22,
    MilkQuantityStartedFor_MilkPackaging = 23,
    MilkAtPackaging = 24,
    MilkBox_InQueue = 25,
    MilkBox_AtSuperMarket = 26,
    SkinQuantityStartedFor_LeatherFactory = 27,
    SkinAtLeatherFactory = 28,
    LeatherBox_InQueue = 29,
    LeatherBox_AtSuperMarkt = 30,
    MilkQuantityStartedFor_Cheesefactory = 31,
    MilkAtCheeceFactory = 32,
    CheeseBox_InQueue = 33,
    CheeseBox_AtSuperMarket = 34,
    MilkQuantityStartedFor_IceCreamFactory = 35,
    MilkAtIceCreamFactory = 36,
    IceCreamBox_InQueue = 37,
    IceCreamBox_AtSuperMArket = 38,
    MilkQuantityStartedFor_MilkShakefactory = 39,
    MilkAtMilkShakeFactory = 40,
    MilkShakeBox_InQueue = 41,
    MilkShakeBox_AtSuperMarket = 42,
    MilkQuantityStartedFor_ChocolateFactory = 43,
    MilkAtChocolateFactory = 44,
    ChocolateBox_InQueue = 45,
    ChocolateBox_AtSuperMarket = 46,
};

// Cows are the kinds up to the milking wait area; everything from the meat factory on is a product item.
constexpr bool IsCowKind(CharacterType type) {
    return std::int32_t(type) >= 0 && type <= CharacterType::CowAtMilking_InQueue;
}

}  // namespace dalvony
