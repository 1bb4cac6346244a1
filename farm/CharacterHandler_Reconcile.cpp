// After a restore the walking records are the truth about what walks and stays. The counters of the
// preference store are written at every booking but the records only at save points, so a stop between
// two save points (or a walking file set aside) leaves counters that claim cows and items which no
// longer exist; this puts every counter that records stand for back in step with them.

#include <array>
#include <cstdint>
#include <string>

#include "farm/CharacterHandler.h"
#include "platform/core/Log.h"

namespace dalvony {
namespace {

using H = CharacterHandler;
using Type = CharacterType;

// A counter that only walking records stand for: a cow counter of the preference store or a counter of
// countData.
struct RecordCounter {
    StoredInt H::*stored = nullptr;
    std::int32_t CountData::*counted = nullptr;
    std::string_view name = {};  // of a countData counter (a stored one has its key)
};

enum Counter : int {
    kWhoStartForFeeding,
    kInFeeding,
    kWhoStartForFeedingQueue,
    kInFeedingQueue,
    kWhoStartedForMilking,
    kInMilking,
    kWhoStartedForMilkingQueue,
    kInMilkingQueue,
    kWhoStartedForMeatFactory,
    kInMeatFactory,
    kMeatCarried,
    kMeatInQueue,
    kSkinInMeatFactory,
    kSkinCarried,
    kSkinInQueue,
    kMilkAtPackaging,
    kMilkBoxCarried,
    kMilkBoxInQueue,
    kSkinAtLeatherFactory,
    kLeatherBoxCarried,
    kLeatherBoxInQueue,
    kMilkAtCheeseFactory,
    kCheeseBoxCarried,
    kCheeseBoxInQueue,
    kMilkAtIceCreamFactory,
    kIceCreamBoxCarried,
    kIceCreamBoxInQueue,
    kMilkAtMilkShakeFactory,
    kMilkShakeBoxCarried,
    kMilkShakeBoxInQueue,
    kMilkAtChocolateFactory,
    kChocolateBoxCarried,
    kChocolateBoxInQueue,
    kCounters,
    kNoCounter = -1,
};

using C = CountData;
constexpr std::array<RecordCounter, kCounters> kRecordCounters{{
    {&H::CowCount_WhoStartForFeeding},
    {&H::CowInFeeding},
    {&H::CowCount_WhoStartForFeeding_Queue},
    {&H::CowInFeeding_Queue},
    {&H::CowCount_WhoStartedForMilking},
    {&H::CowInMilking},
    {&H::CowCount_WhoStartedForMilkingQueue},
    {&H::CowInMilking_Queue},
    {&H::CowCount_WhoStartedForMeatFactory},
    {&H::CowInMeatFactory},
    {nullptr, &C::meatBoxCount_StartedFor_MeatFactoryQueue, "meatBoxCount_StartedFor_MeatFactoryQueue"},
    {nullptr, &C::meatBoxIn_MeatFactoryQueue, "meatBoxIn_MeatFactoryQueue"},
    {nullptr, &C::skinCountIn_MeatFactory, "skinCountIn_MeatFactory"},
    {nullptr, &C::skinCount_StartedFor_MeatFactoryQueue, "skinCount_StartedFor_MeatFactoryQueue"},
    {nullptr, &C::skinIn_MeatFactoryQueue, "skinIn_MeatFactoryQueue"},
    {nullptr, &C::milkQuantityAt_Packaging, "milkQuantityAt_Packaging"},
    {nullptr, &C::milkBox_StartedFor_MilkPackaging_Queue, "milkBox_StartedFor_MilkPackaging_Queue"},
    {nullptr, &C::milkBoxIn_PackagingQueue, "milkBoxIn_PackagingQueue"},
    {nullptr, &C::leatherQuantityAt_LeatherFactory, "leatherQuantityAt_LeatherFactory"},
    {nullptr, &C::leatherBox_StartedFor_LeatherFactory_Queue, "leatherBox_StartedFor_LeatherFactory_Queue"},
    {nullptr, &C::leatherBoxIn_LeatherFactoryQueue, "leatherBoxIn_LeatherFactoryQueue"},
    {nullptr, &C::milkQuantityAt_CheeseFactory, "milkQuantityAt_CheeseFactory"},
    {nullptr, &C::cheeseBox_StartedFor_CheeseFactory_Queue, "cheeseBox_StartedFor_CheeseFactory_Queue"},
    {nullptr, &C::cheeseBoxIn_Queue, "cheeseBoxIn_Queue"},
    {nullptr, &C::milkQuantityAt_IceCreamFactory, "milkQuantityAt_IceCreamFactory"},
    {nullptr, &C::iceCreamBox_StartedFor_IceCreamFactory_Queue,
     "iceCreamBox_StartedFor_IceCreamFactory_Queue"},
    {nullptr, &C::iceCreamBoxIn_Queue, "iceCreamBoxIn_Queue"},
    {nullptr, &C::milkQuantityAt_MilkShakeFactory, "milkQuantityAt_MilkShakeFactory"},
    {nullptr, &C::milkShakeBox_StartedFor_MilkShakeFactory_Queue,
     "milkShakeBox_StartedFor_MilkShakeFactory_Queue"},
    {nullptr, &C::milkShakeBoxIn_Queue, "milkShakeBoxIn_Queue"},
    {nullptr, &C::milkQuantityAt_ChocolateFactory, "milkQuantityAt_ChocolateFactory"},
    {nullptr, &C::chocolateBox_StartedFor_ChocolateFactory_Queue,
     "chocolateBox_StartedFor_ChocolateFactory_Queue"},
    {nullptr, &C::chocolateBoxIn_Queue, "chocolateBoxIn_Queue"},
}};

// The counter a record stands in, by its kind and where it is: staying at its place, or on its way to
// the next (booked there already when it left). Kinds carried by trucks have no record of their own.
Counter CounterOf(const CharacterPathData& r) {
    const bool onWay = r.isOnPath;
    switch (r.characterType) {
        case Type::Calf:
            return kWhoStartForFeeding;
        case Type::CowAtFeeding:
            return onWay ? kWhoStartForFeedingQueue : kInFeeding;
        case Type::CowAtFeeding_InQueue:
            return onWay ? kWhoStartedForMilking : kInFeedingQueue;
        case Type::CowAtMilking:
            // A cow walking to its stand is in milking already.
            return !onWay || r.isGoingToMilkStand ? kInMilking : kWhoStartedForMilkingQueue;
        case Type::CowAtMilking_InQueue:
            return onWay ? kWhoStartedForMeatFactory : kInMilkingQueue;
        case Type::CowAtMeatFactory:
            return onWay ? kMeatCarried : kInMeatFactory;
        case Type::MeatBoxAtMeatFactory_InQueue:
            return kMeatInQueue;
        case Type::SkinAtMeatFactory:
            return onWay ? kSkinCarried : kSkinInMeatFactory;
        case Type::Skin_InQueue_AtMeatfactory:
            return kSkinInQueue;
        case Type::MilkAtPackaging:
            return onWay ? kMilkBoxCarried : kMilkAtPackaging;
        case Type::MilkBox_InQueue:
            return kMilkBoxInQueue;
        case Type::SkinAtLeatherFactory:
            return onWay ? kLeatherBoxCarried : kSkinAtLeatherFactory;
        case Type::LeatherBox_InQueue:
            return kLeatherBoxInQueue;
        case Type::MilkAtCheeceFactory:
            return onWay ? kCheeseBoxCarried : kMilkAtCheeseFactory;
        case Type::CheeseBox_InQueue:
            return kCheeseBoxInQueue;
        case Type::MilkAtIceCreamFactory:
            return onWay ? kIceCreamBoxCarried : kMilkAtIceCreamFactory;
        case Type::IceCreamBox_InQueue:
            return kIceCreamBoxInQueue;
        case Type::MilkAtMilkShakeFactory:
            return onWay ? kMilkShakeBoxCarried : kMilkAtMilkShakeFactory;
        case Type::MilkShakeBox_InQueue:
            return kMilkShakeBoxInQueue;
        case Type::MilkAtChocolateFactory:
            return onWay ? kChocolateBoxCarried : kMilkAtChocolateFactory;
        case Type::ChocolateBox_InQueue:
            return kChocolateBoxInQueue;
        default:
            return kNoCounter;
    }
}

}  // namespace

void CharacterHandler::RebuildCountersFromRecords() {
    std::array<int, kCounters> said{};
    for (const CharacterRecord& record : walkingCharacterData.walkingCharacterList)
        if (const Counter counter = CounterOf(*record); counter != kNoCounter) ++said[counter];
    for (int i = 0; i < kCounters; ++i) {
        const RecordCounter& counter = kRecordCounters[std::size_t(i)];
        const int held = counter.stored ? (this->*counter.stored).Get() : countData.*counter.counted;
        if (held == said[std::size_t(i)]) continue;
        const std::string_view name = counter.stored ? (this->*counter.stored).Key() : counter.name;
        engine::Log::Warning(std::string(name) + " was " + std::to_string(held) +
                             " but the walking records say " + std::to_string(said[std::size_t(i)]) +
                             ": corrected");
        if (counter.stored)
            (this->*counter.stored).Set(said[std::size_t(i)]);
        else
            countData.*counter.counted = said[std::size_t(i)];
    }
}

}  // namespace dalvony
