/*
 * Binds each box queue and milk route to its members through member pointers, so that one piece of
 * code can serve all of them. The constants hold no farm state: a caller applies a pointer to a
 * CountData, CharacterHandler or ExportTruckHandler object to reach the actual value.
 * farm/SavedFarmRanges.cpp, for example, loops over the eight queues and reads both counts of each
 * from the record being checked. As inline constants they are single objects across the program,
 * so their addresses can be kept in tables.
 */
#pragma once
// The eight box queues and the five milk import routes, as data: which counters, flag, stack and truck
// each one uses. Internal to the farm controller's files.

#include <cstdint>

#include "farm/CharacterHandler.h"
#include "farm/FarmStation.h"
#include "logistics/ExportTruckHandler.h"

namespace dalvony {

// The first two members have the same type, so an initializer that swaps them still compiles;
// carried comes first, then inQueue.
struct BoxQueue {
    std::int32_t CountData::*carried;  // boxes on their way from the factory to the queue
    // Boxes standing in the queue. Those on their way take up places too: carried plus inQueue is
    // what the saved-file check holds against CharacterHandler::kQueueLimit.
    std::int32_t CountData::*inQueue;
    StoredFlag CharacterHandler::*filling;  // an export truck is loading this queue
    // Points to a field that is itself an object pointer, so applying it to a CharacterHandler
    // gives the stack's current GameObject pointer.
    engine::GameObject* CharacterHandler::*stack;
};

inline constexpr BoxQueue kMeatQueue{&CountData::meatBoxCount_StartedFor_MeatFactoryQueue,
                                     &CountData::meatBoxIn_MeatFactoryQueue,
                                     &CharacterHandler::isFillingMeatTruck, &CharacterHandler::meatBoxParent};
// Both this queue and the meat queue stand at the meat factory, but each has its own counts,
// filling flag and stack.
inline constexpr BoxQueue kSkinQueue{&CountData::skinCount_StartedFor_MeatFactoryQueue,
                                     &CountData::skinIn_MeatFactoryQueue,
                                     &CharacterHandler::isFillingSkinTruck, &CharacterHandler::skinParent};
inline constexpr BoxQueue kMilkBoxQueue{
    &CountData::milkBox_StartedFor_MilkPackaging_Queue, &CountData::milkBoxIn_PackagingQueue,
    &CharacterHandler::isFillingMilkBoxTruck, &CharacterHandler::milkBoxParent};
inline constexpr BoxQueue kLeatherQueue{
    &CountData::leatherBox_StartedFor_LeatherFactory_Queue, &CountData::leatherBoxIn_LeatherFactoryQueue,
    &CharacterHandler::isFillingLeatherBoxTruck, &CharacterHandler::leatherBoxParent};
inline constexpr BoxQueue kCheeseQueue{
    &CountData::cheeseBox_StartedFor_CheeseFactory_Queue, &CountData::cheeseBoxIn_Queue,
    &CharacterHandler::isFillingCheeseBoxTruck, &CharacterHandler::cheeseBoxParent};
// Paired by product, not by position in CountData, where the ice cream and milkshake counters
// interleave.
inline constexpr BoxQueue kIceCreamQueue{
    &CountData::iceCreamBox_StartedFor_IceCreamFactory_Queue, &CountData::iceCreamBoxIn_Queue,
    &CharacterHandler::isFillingIceCreamBoxTruck, &CharacterHandler::iceCreamBoxParent};
inline constexpr BoxQueue kMilkShakeQueue{
    &CountData::milkShakeBox_StartedFor_MilkShakeFactory_Queue, &CountData::milkShakeBoxIn_Queue,
    &CharacterHandler::isFillingMilkShakeBoxTruck, &CharacterHandler::milkShakeBoxParent};
inline constexpr BoxQueue kChocolateQueue{
    &CountData::chocolateBox_StartedFor_ChocolateFactory_Queue, &CountData::chocolateBoxIn_Queue,
    &CharacterHandler::isFillingChocolateBoxTruck, &CharacterHandler::chocolateBoxParent};

struct MilkRoute {
    FarmStation factory;
    // The chocolate route sizes its trucks by the factory's whole packing capacity.
    bool wholeCapacity;
    // Reservation and onWay have the same type, so swapping them compiles but would count loaded
    // milk as booked and leave real bookings out of MilkNotBookedForTrucks().
    std::int32_t CountData::*reservation;  // milk reserved by trucks not yet loaded
    std::int32_t CountData::*onWay;        // milk loaded and on its way
    // Needs an ExportTruckHandler object to be called on, as in (handler.*route.truck)(quantity).
    void (ExportTruckHandler::*truck)(int quantity);
};

inline constexpr MilkRoute kToMilkPackaging{FarmStation::MilkPackaging, false,
                                            &CountData::emptytruck_StartedForMilkPackaging,
                                            &CountData::milkQuantity_StartedForMilkPackaging,
                                            &ExportTruckHandler::CreateMilkContainerToMilkPackagingTruck};
inline constexpr MilkRoute kToCheeseFactory{FarmStation::CheeseFactory, false,
                                            &CountData::emptytruck_StartedForCheeseFactory,
                                            &CountData::milkQuantity_StartedForCheeseFactory,
                                            &ExportTruckHandler::CreateMilkContainerToCheeseFactoryTruck};
inline constexpr MilkRoute kToMilkShakeFactory{
    FarmStation::MilkShakeFactory, false, &CountData::emptytruck_StartedForMilkShakeFactory,
    &CountData::milkQuantity_StartedForMilkShakeFactory,
    &ExportTruckHandler::CreateMilkContainerToMilkShakeFactoryTruck};
inline constexpr MilkRoute kToIceCreamFactory{FarmStation::IceCreamFactory, false,
                                              &CountData::emptytruck_StartedForIceCreamFactory,
                                              &CountData::milkQuantity_StartedForIceCreamFactory,
                                              &ExportTruckHandler::CreateMilkContainerToIceCreamFactoryTruck};
// The one route with wholeCapacity set; the other four pass false.
inline constexpr MilkRoute kToChocolateFactory{
    FarmStation::ChocolateFactory, true, &CountData::emptytruck_StartedForChocolateFactory,
    &CountData::milkQuantity_StartedForChocolateFactory,
    &ExportTruckHandler::CreateMilkContainerToChocolateFactoryTruck};

}  // namespace dalvony
