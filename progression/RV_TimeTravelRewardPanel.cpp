/*
 * Compiles the shared panel template's member definitions for the time-travel offer.
 */
#include "progression/RV_TimeTravelRewardPanel.h"

#include "progression/RvRewardPanelImpl.h"

namespace dalvony {

template class RvRewardPanel<RV_TimeTravelRewardPanel>;

}  // namespace dalvony
