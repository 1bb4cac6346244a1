/*
 * Describes each truck route as one constant row of member pointers, so that shared code can serve
 * all routes without a branch for each. A row holds no state: it names fields, and the caller
 * applies them to a live object, as in farm.*route.flag. Two helpers build the milk and box rows
 * and fill in what is the same for the whole group, while the skin row is written out in full.
 * Rows are found by position, so the table's order is part of its meaning.
 */
#pragma once
// The thirteen routes as data: what each one loads where, who loads it, what arrives where it unloads,
// who pays for it, and which farm counters and flag stand for its units on the road. Internal to the
// fleet and the truck.

#include <array>
#include <cstdint>

#include "economy/DataStructure.h"
#include "economy/IdleCurrency.h"
#include "farm/CharacterHandler.h"
#include "farm/CharacterType.h"
#include "farm/CountData.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/ExportTruckType.h"
#include "logistics/WorkerHandler.h"

namespace dalvony {

// The group tells which pointers of a row may be followed. Milk rows lack the loading queue, Box
// rows lack a reservation, and the Skin row has both.
enum class RouteGroup : std::uint8_t { Milk, Skin, Box };

// The helpers and the skin row fill this struct by position, so a field added, removed or moved
// here must be changed in all three places. Neighbouring fields of one type, such as inQueue and
// carriedToQueue, can be swapped without an error from the compiler.
struct TruckRoute {
    // Must equal the row's index in kTruckRoutes, because FindTruckRoute indexes by it;
    // BalanceTruckCounters matches trucks to rows by this value.
    ExportTruckType type;
    RouteGroup group;
    // Not unique to a route: skin import and leather box export use the same template and differ
    // in their path.
    const engine::GameObject* ExportTruckHandler::*truckTemplate;
    engine::Transform* ExportTruckHandler::*path;

    // Loading. Milk: one departure of `milkLoaded` per unit. Skin and boxes: two loaders take the
    // queue's items (under `itemParent`, walking to the slots of `slotParent`) while `flag` is set.
    CharacterType milkLoaded;
    // Null for milk, as are all the loading fields from here to returnPoint. Test it before use.
    StoredFlag CharacterHandler::*flag;
    // Added to carriedToQueue when room is sought for a returned unit, so that the two together
    // stay within kQueueLimit.
    std::int32_t CountData::*inQueue;
    std::int32_t CountData::*carriedToQueue;
    engine::GameObject* CharacterHandler::*itemParent;
    engine::GameObject* CharacterHandler::*slotParent;
    // A member function, called on a WorkerHandler as (workers.*route.loader)().
    engine::GameObject* (WorkerHandler::*loader)();
    engine::Transform* WorkerHandler::*returnPoint;

    // Unloading: one arrival of `arrival` per unit, one every half second when `paced`; paid only when
    // `unlocked` is 1 and the route pays, `entryEarning` ÷ 10 × load × `factor`.
    CharacterType arrival;
    // True for skin and for milk to packaging, cheese and milk shake; false for milk to ice cream
    // and chocolate and for boxes.
    bool paced;
    // Milk and skin rows name the receiving factory's own unlock; box rows name the supermarket's.
    StoredInt CharacterHandler::*unlocked;
    // A function and not a member pointer, because the earning lies inside a nested info struct,
    // which a single member pointer cannot reach. The reference points into the DataStructure
    // passed in and lives no longer than it does.
    const IdleCurrency& (*entryEarning)(const DataStructure&);
    // False only for milk to ice cream and to chocolate, which bring units without payment.
    bool pays;
    // True for box rows only.
    bool supermarket;  // the 1.3 supermarket factor

    // Units on the road: reserved by trucks not yet loaded (milk and skin) and aboard.
    std::int32_t CountData::*reservation;
    // Set in every row, and BalanceRoute follows it without a test. Units still reserved are
    // counted in reservation and not here: with loads of 12 and 7 reserved, this should be 5.
    std::int32_t CountData::*onWay;
    // Where a unit aboard goes back to when its truck is gone: this queue kind (skin and boxes), or the
    // milk container (milk).
    CharacterType queueKind;
};

// The supermarket pays 1.3 times the factory's earning: 0.13 in single precision, times ten.
inline const IdleCurrency kSuperMarketFactor{double(0.13f), 1};

namespace truck_routes {

using H = CharacterHandler;
using W = WorkerHandler;
using E = ExportTruckHandler;
using C = CountData;
using T = CharacterType;
using R = ExportTruckType;
using G = RouteGroup;
using D = DataStructure;

// These accessors let a row name its earning as a constant while the value is read at the time of
// the call, so a changed earning takes effect without touching the table.
inline const IdleCurrency& MeatEarning(const D& d) {
    return d.MeatFactoryInfo.entryEarning;
}
// Serves both the skin import and the leather box export, so a change to this earning moves the
// pay of both routes.
inline const IdleCurrency& LeatherEarning(const D& d) {
    return d.LeatherFactoryInfo.entryEarning;
}
inline const IdleCurrency& MilkPackagingEarning(const D& d) {
    return d.MilkPackagingInfo.entryEarning;
}
inline const IdleCurrency& CheeseEarning(const D& d) {
    return d.CheeseFactoryInfo.entryEarning;
}
// The milk import row names this too, but does not pay; only the box export to the supermarket
// earns by it.
inline const IdleCurrency& IceCreamEarning(const D& d) {
    return d.IceCreamFactoryInfo.entryEarning;
}
inline const IdleCurrency& MilkShakeEarning(const D& d) {
    return d.MilkShakefactoryInfo.entryEarning;
}
// As with ice cream, only the box export pays by this one.
inline const IdleCurrency& ChocolateEarning(const D& d) {
    return d.ChocolateFactoryInfo.entryEarning;
}

// Takes just what differs between milk routes. The last two arguments have the same type and must
// keep their order: units reserved by empty trucks first, then units aboard.
constexpr TruckRoute Milk(R type, const engine::GameObject* E::*truck, engine::Transform* E::*path, T loaded,
                          T arrival, bool paced, StoredInt H::*unlocked,
                          const IdleCurrency& (*earning)(const D&), bool pays, std::int32_t C::*reservation,
                          std::int32_t C::*onWay) {
    // The seven nulls stand for flag through returnPoint, since milk has no queue or loaders. The
    // container is the same source for all milk rows, so queueKind is fixed.
    return {type,     G::Milk, truck,   path,    loaded,      nullptr, nullptr,
            nullptr,  nullptr, nullptr, nullptr, nullptr,     arrival, paced,
            unlocked, earning, pays,    false,   reservation, onWay,   T::MilkAtMilkContainer};
}

// The caller gives the queue's two counters in the order waiting, then carried. There is no
// argument for payment, pace or unlock, because these are the same for all boxes.
constexpr TruckRoute Box(R type, const engine::GameObject* E::*truck, engine::Transform* E::*path,
                         StoredFlag H::*flag, std::int32_t C::*inQueue, std::int32_t C::*carried,
                         engine::GameObject* H::*items, engine::GameObject* H::*slots,
                         engine::GameObject* (W::*loader)(), engine::Transform* W::*returnPoint, T arrival,
                         const IdleCurrency& (*earning)(const D&), std::int32_t C::*onWay, T queueKind) {
    // T::Calf only fills the place of milkLoaded, which has no use for boxes. The null is the
    // reservation: BalanceRoute then takes reserved as 0 and counts the whole load as aboard.
    return {type,     G::Box,      truck,   path,    T::Calf,
            flag,     inQueue,     carried, items,   slots,
            loader,   returnPoint, arrival, false,   &H::IsSuperMarketUnlock,
            earning,  true,        true,    nullptr, onWay,
            queueKind};
}

}  // namespace truck_routes

// In route order: kTruckRoutes[n] serves route n.
inline constexpr std::array<TruckRoute, kTruckRouteCount> kTruckRoutes = [] {
    using namespace truck_routes;
    // The rows must follow the values of ExportTruckType. A missing row would still compile,
    // leaving a zeroed row with null pointers at the end, while one too many would not. The skin
    // row is spelled out because neither helper fits: it has a reservation like milk, and a flag,
    // queue and loaders like boxes.
    return std::array<TruckRoute, kTruckRouteCount>{{
        Milk(R::MilkContainer_To_MilkPackaging, &E::milkPackagingImportTruckPre, &E::MilkPackagingImport_Path,
             T::MilkQuantityStartedFor_MilkPackaging, T::MilkAtPackaging, true, &H::IsMilkPackagingUnlock,
             &MilkPackagingEarning, true, &C::emptytruck_StartedForMilkPackaging,
             &C::milkQuantity_StartedForMilkPackaging),
        Milk(R::MilkContainer_To_CheeseFactory, &E::CheesefactoryImportTruckPre, &E::CheeseFactoryImport_Path,
             T::MilkQuantityStartedFor_Cheesefactory, T::MilkAtCheeceFactory, true, &H::IsCheeseFactoryUnlock,
             &CheeseEarning, true, &C::emptytruck_StartedForCheeseFactory,
             &C::milkQuantity_StartedForCheeseFactory),
        Milk(R::MilkContainer_To_IceCreamFactory, &E::IceCreamImportTruckPre, &E::IceCreamFactoryImport_Path,
             T::MilkQuantityStartedFor_IceCreamFactory, T::MilkAtIceCreamFactory, false,
             &H::IsIceCreamFactoryUnlock, &IceCreamEarning, false, &C::emptytruck_StartedForIceCreamFactory,
             &C::milkQuantity_StartedForIceCreamFactory),
        Milk(R::MilkContainer_To_MilkShakeFactory, &E::milkShakeImportTruckPre,
             &E::MilkShakeFactoryImport_Path, T::MilkQuantityStartedFor_MilkShakefactory,
             T::MilkAtMilkShakeFactory, true, &H::IsMilkShakeFactoryUnlock, &MilkShakeEarning, true,
             &C::emptytruck_StartedForMilkShakeFactory, &C::milkQuantity_StartedForMilkShakeFactory),
        Milk(R::MilkContainer_To_ChocolateFactory, &E::ChocolateImportTruckPre,
             &E::ChocolateFactoryImport_Path, T::MilkQuantityStartedFor_ChocolateFactory,
             T::MilkAtChocolateFactory, false, &H::IsChocolateFactoryUnlock, &ChocolateEarning, false,
             &C::emptytruck_StartedForChocolateFactory, &C::milkQuantity_StartedForChocolateFactory),
        TruckRoute{R::LeatherImport,
                   G::Skin,
                   &E::LeatherTruckPre,
                   &E::LeatherImportPath,
                   T::Calf,
                   &H::isFillingSkinTruck,
                   &C::skinIn_MeatFactoryQueue,
                   &C::skinCount_StartedFor_MeatFactoryQueue,
                   &H::skinQueue_objectParent,
                   &H::skinParent,
                   &W::GetWorkerToFillSkinTruck,
                   &W::startPoint_ToBringSkinInTruck,
                   T::SkinAtLeatherFactory,
                   true,
                   &H::IsLeatherFactoryUnlock,
                   &LeatherEarning,
                   true,
                   false,
                   &C::emptytruck_StartedForLeatherFactory,
                   &C::leatherQuantity_StartedForLeatherFactory,
                   T::Skin_InQueue_AtMeatfactory},
        Box(R::MeatExport, &E::meatExportTruckPre, &E::MeatExportPath, &H::isFillingMeatTruck,
            &C::meatBoxIn_MeatFactoryQueue, &C::meatBoxCount_StartedFor_MeatFactoryQueue,
            &H::meatQueue_objectParent, &H::meatBoxParent, &W::GetWorkerToFillTruck,
            &W::startPoint_ToBringMeatInTruck, T::MeatBoxAtSuperMarket, &MeatEarning,
            &C::meatBoxCount_StartedForSuperMarket, T::MeatBoxAtMeatFactory_InQueue),
        Box(R::LeatherBoxExport, &E::LeatherTruckPre, &E::LeatherExportPath, &H::isFillingLeatherBoxTruck,
            &C::leatherBoxIn_LeatherFactoryQueue, &C::leatherBox_StartedFor_LeatherFactory_Queue,
            &H::leatherBoxQueue_objectParent, &H::leatherBoxParent, &W::GetWorkerToFillLeatherBoxTruck,
            &W::startPoint_ToBringLeatherBoxInTruck, T::LeatherBox_AtSuperMarkt, &LeatherEarning,
            &C::leatherBoxCount_StartedForLeatherFactoryToSM, T::LeatherBox_InQueue),
        Box(R::MilkPackaging_To_SuperMarket, &E::milkBoxExportTruckPre, &E::MilkPackagingExport_Path,
            &H::isFillingMilkBoxTruck, &C::milkBoxIn_PackagingQueue,
            &C::milkBox_StartedFor_MilkPackaging_Queue, &H::milkBoxQueue_objectParent, &H::milkBoxParent,
            &W::GetWorkerToFillMilkBoxTruck, &W::startPoint_ToBringMilkBoxInTruck, T::MilkBox_AtSuperMarket,
            &MilkPackagingEarning, &C::milkBoxCount_StartedForPackagingToSM, T::MilkBox_InQueue),
        Box(R::CheeseFactory_To_SuperMarket, &E::cheeseBoxExportTruckPre, &E::CheeseFactoryExport_Path,
            &H::isFillingCheeseBoxTruck, &C::cheeseBoxIn_Queue, &C::cheeseBox_StartedFor_CheeseFactory_Queue,
            &H::cheeseBoxQueue_objectParent, &H::cheeseBoxParent, &W::GetWorkerToFillCheeseBoxTruck,
            &W::startPoint_ToBringCheeseBoxInTruck, T::CheeseBox_AtSuperMarket, &CheeseEarning,
            &C::cheeseBoxCount_StartedFromCheeseFactoryToSM, T::CheeseBox_InQueue),
        Box(R::IceCreamFactory_To_SuperMarket, &E::iceCreamBoxExportTruckPre, &E::IceCreamFactoryExport_Path,
            &H::isFillingIceCreamBoxTruck, &C::iceCreamBoxIn_Queue,
            &C::iceCreamBox_StartedFor_IceCreamFactory_Queue, &H::iceCreamBoxQueue_objectParent,
            &H::iceCreamBoxParent, &W::GetWorkerToFillIceCreamBoxTruck,
            &W::startPoint_ToBringIceCreamBoxInTruck, T::IceCreamBox_AtSuperMArket, &IceCreamEarning,
            &C::iceCreamBoxCount_StartedFromIceCreamFactoryToSM, T::IceCreamBox_InQueue),
        Box(R::MilkShakeFactory_To_SuperMarket, &E::milkShakeExportTruckPre, &E::MilkShakeFactoryExport_Path,
            &H::isFillingMilkShakeBoxTruck, &C::milkShakeBoxIn_Queue,
            &C::milkShakeBox_StartedFor_MilkShakeFactory_Queue, &H::milkShakeBoxQueue_objectParent,
            &H::milkShakeBoxParent, &W::GetWorkerToFillMilkShakeTruck,
            &W::startPoint_ToBringMilkShakeBoxInTruck, T::MilkShakeBox_AtSuperMarket, &MilkShakeEarning,
            &C::milkShakeBoxCount_StartedFromMilkShakeFactoryToSM, T::MilkShakeBox_InQueue),
        Box(R::ChocolateFactory_To_SuperMarket, &E::chocolateExportTruckPre, &E::ChocolateFactoryExport_Path,
            &H::isFillingChocolateBoxTruck, &C::chocolateBoxIn_Queue,
            &C::chocolateBox_StartedFor_ChocolateFactory_Queue, &H::chocolateBoxQueue_objectParent,
            &H::chocolateBoxParent, &W::GetWorkerToFillChocolateTruck,
            &W::startPoint_ToBringChocolateBoxInTruck, T::ChocolateBox_AtSuperMarket, &ChocolateEarning,
            &C::chocolateBoxCount_StartedFromIceCreamFactoryToSM, T::ChocolateBox_InQueue),
    }};
}();

// The route's row; null outside the known routes.
inline const TruckRoute* FindTruckRoute(ExportTruckType type) {
    // The range test comes before the index, so a bad value gives null and not a read past the
    // table. It holds as long as IsKnownRoute accepts no value at or above kTruckRouteCount. The
    // pointer refers to the constant table and stays valid for the whole run; the caller must test
    // it for null.
    return IsKnownRoute(type) ? &kTruckRoutes[std::size_t(type)] : nullptr;
}

}  // namespace dalvony
