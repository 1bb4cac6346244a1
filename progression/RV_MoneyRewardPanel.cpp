/*
 * Compiles the shared panel template's member definitions for the money offer.
 */
#include "progression/RV_MoneyRewardPanel.h"

#include "progression/RvRewardPanelImpl.h"

namespace dalvony {

template class RvRewardPanel<RV_MoneyRewardPanel>;

}  // namespace dalvony
