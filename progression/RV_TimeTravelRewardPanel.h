#pragma once
// The time-travel offer: several minutes of the farm's earnings, paid as money, for a video.

#include <string_view>

#include "progression/RvRewardPanel.h"

namespace dalvony {

class RV_TimeTravelRewardPanel : public RvRewardPanel<RV_TimeTravelRewardPanel> {
public:
    static constexpr std::string_view kUnit = " money";
    static constexpr std::string_view kPlacement = "flying_rv_timetravel";
    static constexpr bool kPlaysTapSound = true;
    static void Pay(DataStructure& store, const IdleCurrency& amount) {
        store.UpdateGameCurrency(amount, false);
    }
};

}  // namespace dalvony
