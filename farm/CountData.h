/*
 * Holds the farm's stock as flat counters that all start at 0, and derives two figures from them.
 * farm/FarmQueues.h reaches the counters through member pointers, pairing each box queue's carried
 * and waiting counts and each milk route's reservation and load. farm/SavedFarmRanges.cpp reads a
 * saved record and walks the field list at the end of this header to check every value before the
 * record is accepted. A new counter therefore needs an entry in both the struct and that list.
 */
#pragma once
// How many product items are at each factory, queue and route. The field order is the order of the keys
// in the saved file; the ice cream and milkshake groups interleave and are always used by name.

#include <cstdint>

#include "platform/persistence/JsonRecord.h"

namespace dalvony {

struct CountData {
    // Pairs with meatBoxIn_MeatFactoryQueue. In a saved file neither may be negative and their sum
    // may not pass CharacterHandler::kQueueLimit, or the whole record is refused.
    std::int32_t meatBoxCount_StartedFor_MeatFactoryQueue = 0;
    std::int32_t meatBoxIn_MeatFactoryQueue = 0;
    std::int32_t meatBoxCount_StartedForSuperMarket = 0;
    std::int32_t meatBoxCount_AtSuperMarket = 0;
    std::int32_t skinCountIn_MeatFactory = 0;
    // Skins have a queue of their own beside the meat boxes: this count and
    // skinIn_MeatFactoryQueue are held to the queue limit separately from the meat pair.
    std::int32_t skinCount_StartedFor_MeatFactoryQueue = 0;
    std::int32_t skinIn_MeatFactoryQueue = 0;
    // Still includes the milk that trucks have booked; MilkNotBookedForTrucks() takes the five
    // milk reservations off it. With 30 here and 12 booked in all, 18 units are free.
    std::int32_t milkQuantityAt_MilkContainer = 0;
    // Shares its prefix with the milk reservations but is not one of them: it is left out of the
    // sum in MilkNotBookedForTrucks().
    std::int32_t emptytruck_StartedForLeatherFactory = 0;
    std::int32_t leatherQuantity_StartedForLeatherFactory = 0;
    std::int32_t leatherQuantityAt_LeatherFactory = 0;
    std::int32_t leatherBox_StartedFor_LeatherFactory_Queue = 0;
    std::int32_t leatherBoxIn_LeatherFactoryQueue = 0;
    std::int32_t leatherBoxCount_StartedForLeatherFactoryToSM = 0;
    std::int32_t leatherBoxCount_AtSuperMarket = 0;
    // A quantity of milk reserved by trucks that have not loaded yet, not a number of trucks. It
    // lowers the free milk while the container's own count stays as it is.
    std::int32_t emptytruck_StartedForMilkPackaging = 0;
    // Milk already loaded for this route. It is not subtracted from the container's count when the
    // free milk is worked out, since only the reservations are.
    std::int32_t milkQuantity_StartedForMilkPackaging = 0;
    std::int32_t milkQuantityAt_Packaging = 0;
    std::int32_t milkBox_StartedFor_MilkPackaging_Queue = 0;
    std::int32_t milkBoxIn_PackagingQueue = 0;
    std::int32_t milkBoxCount_StartedForPackagingToSM = 0;
    std::int32_t milkBoxCount_AtSuperMarket = 0;
    std::int32_t emptytruck_StartedForCheeseFactory = 0;
    std::int32_t milkQuantity_StartedForCheeseFactory = 0;
    std::int32_t milkQuantityAt_CheeseFactory = 0;
    std::int32_t cheeseBox_StartedFor_CheeseFactory_Queue = 0;
    std::int32_t cheeseBoxIn_Queue = 0;
    std::int32_t cheeseBoxCount_StartedFromCheeseFactoryToSM = 0;
    std::int32_t cheeseBoxCount_AtSuperMarket = 0;
    std::int32_t emptytruck_StartedForIceCreamFactory = 0;
    std::int32_t milkQuantity_StartedForIceCreamFactory = 0;
    // Belongs with milkQuantity_StartedForMilkShakeFactory, six fields further down, and not with
    // the ice cream field just above it.
    std::int32_t milkQuantityAt_MilkShakeFactory = 0;
    std::int32_t iceCreamBox_StartedFor_IceCreamFactory_Queue = 0;
    // Its carried count is milkShakeBox_StartedFor_MilkShakeFactory_Queue, in the next group;
    // kMilkShakeQueue joins the two, so the neighbouring ice cream field must not be taken for its
    // partner.
    std::int32_t milkShakeBoxIn_Queue = 0;
    std::int32_t milkShakeBoxCount_StartedFromMilkShakeFactoryToSM = 0;
    std::int32_t milkShakeBoxCount_AtSuperMarket = 0;
    std::int32_t emptytruck_StartedForMilkShakeFactory = 0;
    std::int32_t milkQuantity_StartedForMilkShakeFactory = 0;
    std::int32_t milkQuantityAt_IceCreamFactory = 0;
    std::int32_t milkShakeBox_StartedFor_MilkShakeFactory_Queue = 0;
    // Its carried count is iceCreamBox_StartedFor_IceCreamFactory_Queue, eight fields up;
    // kIceCreamQueue joins the two.
    std::int32_t iceCreamBoxIn_Queue = 0;
    std::int32_t iceCreamBoxCount_StartedFromIceCreamFactoryToSM = 0;
    std::int32_t iceCreamBoxCount_AtSuperMarket = 0;
    std::int32_t emptytruck_StartedForChocolateFactory = 0;
    std::int32_t milkQuantity_StartedForChocolateFactory = 0;
    std::int32_t milkQuantityAt_ChocolateFactory = 0;
    std::int32_t chocolateBox_StartedFor_ChocolateFactory_Queue = 0;
    std::int32_t chocolateBoxIn_Queue = 0;
    std::int32_t chocolateBoxCount_StartedFromIceCreamFactoryToSM = 0;
    std::int32_t chocolateBoxCount_AtSuperMarket = 0;

    // Places that have stalled and wait for a tap: a full milk container (only when a milk factory can
    // take its milk, and counting only milk no truck has booked yet, which a tap could still order) and
    // each box queue holding exactly ten.
    int GetNumberOfManagerWhichNeedToTap(int milkContainerCapacity, bool anyMilkFactoryUnlocked) const;
    // Milk units in the container not yet booked by import trucks (at least 0).
    int MilkNotBookedForTrucks() const;
};

// OutOfRange() and FieldName() visit the counters through this list, so a counter missing from it
// would escape the range check on loading and have no name in the error text.
DALVONY_RECORD(CountData, meatBoxCount_StartedFor_MeatFactoryQueue, meatBoxIn_MeatFactoryQueue,
               meatBoxCount_StartedForSuperMarket, meatBoxCount_AtSuperMarket, skinCountIn_MeatFactory,
               skinCount_StartedFor_MeatFactoryQueue, skinIn_MeatFactoryQueue, milkQuantityAt_MilkContainer,
               emptytruck_StartedForLeatherFactory, leatherQuantity_StartedForLeatherFactory,
               leatherQuantityAt_LeatherFactory, leatherBox_StartedFor_LeatherFactory_Queue,
               leatherBoxIn_LeatherFactoryQueue, leatherBoxCount_StartedForLeatherFactoryToSM,
               leatherBoxCount_AtSuperMarket, emptytruck_StartedForMilkPackaging,
               milkQuantity_StartedForMilkPackaging, milkQuantityAt_Packaging,
               milkBox_StartedFor_MilkPackaging_Queue, milkBoxIn_PackagingQueue,
               milkBoxCount_StartedForPackagingToSM, milkBoxCount_AtSuperMarket,
               emptytruck_StartedForCheeseFactory, milkQuantity_StartedForCheeseFactory,
               milkQuantityAt_CheeseFactory, cheeseBox_StartedFor_CheeseFactory_Queue, cheeseBoxIn_Queue,
               cheeseBoxCount_StartedFromCheeseFactoryToSM, cheeseBoxCount_AtSuperMarket,
               emptytruck_StartedForIceCreamFactory, milkQuantity_StartedForIceCreamFactory,
               milkQuantityAt_MilkShakeFactory, iceCreamBox_StartedFor_IceCreamFactory_Queue,
               milkShakeBoxIn_Queue, milkShakeBoxCount_StartedFromMilkShakeFactoryToSM,
               milkShakeBoxCount_AtSuperMarket, emptytruck_StartedForMilkShakeFactory,
               milkQuantity_StartedForMilkShakeFactory, milkQuantityAt_IceCreamFactory,
               milkShakeBox_StartedFor_MilkShakeFactory_Queue, iceCreamBoxIn_Queue,
               iceCreamBoxCount_StartedFromIceCreamFactoryToSM, iceCreamBoxCount_AtSuperMarket,
               emptytruck_StartedForChocolateFactory, milkQuantity_StartedForChocolateFactory,
               milkQuantityAt_ChocolateFactory, chocolateBox_StartedFor_ChocolateFactory_Queue,
               chocolateBoxIn_Queue, chocolateBoxCount_StartedFromIceCreamFactoryToSM,
               chocolateBoxCount_AtSuperMarket)

}  // namespace dalvony
