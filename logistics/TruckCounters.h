#pragma once
// Keeps the farm's truck counters and loading flags in step with the trucks that exist, at start after
// the fleet is read: units booked as on the road for a truck that is gone go back to where they were
// booked from (reserved milk and skins are released, milk aboard returns to the container, skins and
// boxes aboard return to their queue as far as it has room and are delivered otherwise); a truck that
// claims more than the counters hold keeps only what they hold; a loading flag follows whether its
// route has a truck on its way to load. Each change is logged.

#include <vector>

#include "logistics/TruckData.h"

namespace dalvony {

class CharacterHandler;

void BalanceTruckCounters(CharacterHandler& farm, std::vector<TruckRecord>& trucks);

}  // namespace dalvony
