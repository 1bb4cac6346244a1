/*
 * Compiles the shared panel template's member definitions for the gem offer.
 */
#include "progression/RV_DimondRewardPanel.h"

#include "progression/RvRewardPanelImpl.h"

namespace dalvony {

template class RvRewardPanel<RV_DimondRewardPanel>;

}  // namespace dalvony
