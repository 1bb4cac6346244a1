/*
 * Derives two figures from the counters without changing them: the container's unbooked milk and,
 * using that, how many places have stalled.
 */
#include "farm/CountData.h"

namespace dalvony {

int CountData::GetNumberOfManagerWhichNeedToTap(int milkContainerCapacity,
                                                bool anyMilkFactoryUnlocked) const {
    constexpr int kFullQueue = 10;
    // With a capacity of 20, 20 units held and 5 booked, 15 are free, so the container is not
    // counted as stalled.
    int stalled = MilkNotBookedForTrucks() == milkContainerCapacity && anyMilkFactoryUnlocked ? 1 : 0;
    for (int queue : {meatBoxIn_MeatFactoryQueue, skinIn_MeatFactoryQueue, milkBoxIn_PackagingQueue,
                      leatherBoxIn_LeatherFactoryQueue, cheeseBoxIn_Queue, milkShakeBoxIn_Queue})
        if (queue == kFullQueue) ++stalled;
    return stalled;
}

int CountData::MilkNotBookedForTrucks() const {
    const int booked = emptytruck_StartedForMilkPackaging + emptytruck_StartedForCheeseFactory +
                       emptytruck_StartedForMilkShakeFactory + emptytruck_StartedForIceCreamFactory +
                       emptytruck_StartedForChocolateFactory;
    // Bookings above the stock give 0: 12 held with 15 booked is not -3.
    return booked < milkQuantityAt_MilkContainer ? milkQuantityAt_MilkContainer - booked : 0;
}

}  // namespace dalvony
