/*
 * Reconciles saved counters with saved truck records, one route at a time. For each route the
 * loads are summed first, then the reservation is corrected, then the units aboard, and the
 * loading flag last. The order matters: what counts as aboard is all loads less the corrected
 * reservation. Counters that are too high are lowered, and loads that are too high are cut, so
 * neither side is raised to meet the other.
 */
#include "logistics/TruckCounters.h"

#include <algorithm>
#include <string>

#include "farm/CharacterHandler.h"
#include "logistics/TruckRoutes.h"
#include "platform/core/Log.h"

namespace dalvony {
namespace {

bool WaitsToLoad(const TruckData& truck) {
    return truck.pathStage == PathStage::Stage1 || truck.isLoading;
}

std::string Name(const TruckRoute& route) {
    return "route " + std::to_string(int(route.type));
}

// Takes `excess` units off the loads of the route's trucks that `pick` selects, newest first.
template <class Pick>
void ShrinkLoads(std::vector<TruckData*>& trucks, int excess, Pick pick, const TruckRoute& route) {
    // With loads 5, 4, 6 from oldest to newest and an excess of 8, the newest drops to 0 and the
    // middle one to 2; the oldest keeps 5.
    for (auto it = trucks.rbegin(); it != trucks.rend() && excess > 0; ++it) {
        if (!pick(**it)) continue;
        const int cut = std::min(excess, (*it)->loadedQuantity);
        if (cut <= 0) continue;
        (*it)->loadedQuantity -= cut;
        excess -= cut;
        engine::Log::Warning("trucks: a truck of " + Name(route) + " claimed " + std::to_string(cut) +
                             " units the farm does not count; its load is now " +
                             std::to_string((*it)->loadedQuantity));
    }
}

// One unit aboard a truck that is gone goes back to where it was booked from.
void ReturnUnit(CharacterHandler& farm, const TruckRoute& route) {
    CountData& c = farm.countData;
    --(c.*route.onWay);
    if (route.group == RouteGroup::Milk) {
        ++c.milkQuantityAt_MilkContainer;
        return;
    }
    // Units still being carried to the queue count as well, since they will take places in it.
    const bool room = c.*route.inQueue + c.*route.carriedToQueue < CharacterHandler::kQueueLimit;
    if (!room) {
        // The queue has filled again since: the unit is delivered (booked, not paid).
        ++(c.*route.onWay);
        farm.UpdateCount_In(route.arrival);
        return;
    }
    // The carried count goes up before UpdateCount_In is told of the arrival, just as onWay is
    // restored before the call in the branch above.
    ++(c.*route.carriedToQueue);
    farm.UpdateCount_In(route.queueKind);
    farm.GenerateDataForObjectAfterMeatFactory(route.queueKind);
}

void BalanceRoute(CharacterHandler& farm, const TruckRoute& route, std::vector<TruckData*>& trucks) {
    CountData& c = farm.countData;
    int stage1Loads = 0, waitingLoads = 0, allLoads = 0;
    for (TruckData* truck : trucks) {
        // A negative load would lower the sums and hide units that other trucks claim.
        if (truck->loadedQuantity < 0) truck->loadedQuantity = 0;
        if (truck->pathStage == PathStage::Stage1) stage1Loads += truck->loadedQuantity;
        if (WaitsToLoad(*truck)) waitingLoads += truck->loadedQuantity;
        allLoads += truck->loadedQuantity;
    }
    int reserved = 0;
    if (route.reservation) {
        int& counter = c.*route.reservation;
        // With 3 units on waiting trucks, a counter of 5 becomes 3, and so does a counter of -1.
        if (counter > waitingLoads || counter < 0) {
            engine::Log::Warning("trucks: " + std::to_string(counter - waitingLoads) +
                                 " units reserved for " + Name(route) + " trucks that are gone are released");
            counter = std::max(0, waitingLoads);
        }
        // The counter may lie between the two sums, because a truck being loaded can have its
        // units reserved or already aboard. Only loads still in Stage1 must be covered in full.
        if (counter < stage1Loads) {
            ShrinkLoads(
                trucks, stage1Loads - counter,
                [](const TruckData& t) { return t.pathStage == PathStage::Stage1; }, route);
            allLoads -= stage1Loads - counter;
        }
        reserved = counter;
    }
    // Loads of 4 in Stage1, 3 at loading and 5 beyond make 12; with 7 reserved, 5 should be
    // aboard.
    const int aboard = allLoads - reserved;
    int& onWay = c.*route.onWay;
    if (onWay > aboard) {
        // The loop below ends only if each ReturnUnit leaves onWay lower; with a full queue that
        // depends on UpdateCount_In. The milk level is refreshed once, after the last unit.
        engine::Log::Warning("trucks: " + std::to_string(onWay - aboard) + " units aboard " + Name(route) +
                             " trucks that are gone go back");
        while (onWay > aboard) ReturnUnit(farm, route);
        if (route.group == RouteGroup::Milk) farm.SetMilkLevel();
    } else if (onWay < aboard) {
        ShrinkLoads(
            trucks, aboard - onWay, [](const TruckData& t) { return t.pathStage != PathStage::Stage1; },
            route);
    }
    // Milk rows have no loading flag, so their pointer is null and must not be followed.
    if (!route.flag) return;
    StoredFlag& flag = farm.*route.flag;
    const bool waiting =
        std::any_of(trucks.begin(), trucks.end(), [](TruckData* t) { return WaitsToLoad(*t); });
    if (flag.Get() != waiting) {
        engine::Log::Warning(
            std::string("trucks: the loading flag of ") + Name(route) +
            (waiting ? " is set again: its truck is on the way" : " is cleared: no truck is on the way"));
        flag.Set(waiting);
    }
}

}  // namespace

void BalanceTruckCounters(CharacterHandler& farm, std::vector<TruckRecord>& trucks) {
    // Holds borrowed pointers into the shared records, so a load cut here changes the fleet's own
    // list.
    std::vector<TruckData*> ofRoute;
    for (const TruckRoute& route : kTruckRoutes) {
        ofRoute.clear();
        for (const TruckRecord& truck : trucks)
            if (truck->truckType == route.type) ofRoute.push_back(truck.get());
        BalanceRoute(farm, route, ofRoute);
    }
}

}  // namespace dalvony
