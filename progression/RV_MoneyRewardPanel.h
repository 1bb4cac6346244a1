#pragma once
// The money offer: the scene's sum of money for a video.

#include <string_view>

#include "progression/RvRewardPanel.h"

namespace dalvony {

class RV_MoneyRewardPanel : public RvRewardPanel<RV_MoneyRewardPanel> {
public:
    static constexpr std::string_view kUnit = " money";
    static constexpr std::string_view kPlacement = "flying_rv_gamecurrency";
    static constexpr bool kPlaysTapSound = true;
    static void Pay(DataStructure& store, const IdleCurrency& amount) {
        store.UpdateGameCurrency(amount, false);
    }
};

}  // namespace dalvony
