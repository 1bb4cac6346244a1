#pragma once
// The kinds of hint the farm shows a player who is stuck; each kind owns its hint objects, and only one
// kind's objects are visible at a time (CharacterHandler::DisableAllTutorial).

#include <cstdint>

namespace dalvony {

enum class TutorialType : std::int32_t {
    TapOnBreeding = 0,
    TapOnFeeding = 1,
    TapOnMilking = 2,
    TapOnMilkContainer = 3,
    TapOnMeatFactory = 4,
    TapOnMilkPackaging = 5,
    TapOnLeatherFactory = 6,
    TapOnCheeseFactory = 7,
    TapOnMilkShakeFactory = 8,
    NotEnoughMoney = 9,
    VideoNotAvailable = 10,
    ZoomInZoomOut = 11,
};

}  // namespace dalvony
