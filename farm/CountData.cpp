#include "farm/CountData.h"

namespace dalvony {

int CountData::GetNumberOfManagerWhichNeedToTap(int milkContainerCapacity,
                                                bool anyMilkFactoryUnlocked) const {
    constexpr int kFullQueue = 10;
    int stalled = milkQuantityAt_MilkContainer == milkContainerCapacity && anyMilkFactoryUnlocked ? 1 : 0;
    for (int queue : {meatBoxIn_MeatFactoryQueue, skinIn_MeatFactoryQueue, milkBoxIn_PackagingQueue,
                      leatherBoxIn_LeatherFactoryQueue, cheeseBoxIn_Queue, milkShakeBoxIn_Queue})
        if (queue == kFullQueue) ++stalled;
    return stalled;
}

}  // namespace dalvony
