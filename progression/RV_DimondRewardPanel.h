#pragma once
// The gem offer: a few gems for a video.

#include <string_view>

#include "progression/RvRewardPanel.h"

namespace dalvony {

class RV_DimondRewardPanel : public RvRewardPanel<RV_DimondRewardPanel> {
public:
    static constexpr std::string_view kUnit = " gems";
    static constexpr std::string_view kPlacement = "flying_rv_gems";
    static constexpr bool kPlaysTapSound = false;
    static void Pay(DataStructure& store, const IdleCurrency& amount) { store.UpdateGems(amount, false); }
};

}  // namespace dalvony
