#pragma once
// What code outside the farm reads of it, without the farm controller's header: the opening phase and
// the farm's counters, read-only. Without a farm controller every reading is that of a new farm (false,
// 0, null).

#include "farm/CountData.h"
#include "farm/WalkingCharacterData.h"

namespace dalvony {

// False while the opening phase runs (until the tenth calf): the camera stays still, world taps do
// nothing and the settings button only clicks.
bool OpeningPhaseOver();
// Calves bred since the game was installed.
int CalvesBred();
// What is booked at each place of the chain.
const CountData* FarmCounts();
// The records of every cow and product item on the farm.
const WalkingCharacterData* WalkingRecords();
// How many places have stalled and call for a manager.
int ManagerRequirementCount();

}  // namespace dalvony
