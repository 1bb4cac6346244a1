// Booking of arrivals and departures, and the capacity rules that read nothing but the counters.
// Counters are not clamped: a departure booked without its arrival drives one below 0 and the rules
// then simply see more room.

#include "farm/CharacterHandler.h"
#include "farm/FarmQueues.h"
#include "presentation/UIHandler.h"
#include "progression/StoreHandler.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// One item moves from one place's counter to the next.
void Move(StoredInt& from, StoredInt& to) {
    // This overload serves the stored counters and the next one the plain numbers in countData.
    // Both take one off the source and put one on the target, so the sum of the two places stays
    // the same. The capacity rules rely on that, since they add the items on their way to those
    // already there.
    from.Add(-1);
    to.Add(1);
}
// The source is lowered without looking at its value, so callers must pass the pair that belongs
// together; a source of 0 becomes -1 while the target still gains its item.
void Move(std::int32_t& from, std::int32_t& to) {
    --from;
    ++to;
}

}  // namespace

// ---- A: arrivals --------------------------------------------------------------------------------

void CharacterHandler::UpdateCount_In(CharacterType type) {
    CountData& c = countData;
    // Each case settles what an earlier departure booked: the item comes off the counter of those
    // on their way and goes onto the counter of the place reached. Cows and queued boxes always
    // arrive, while deliveries by truck depend on the lock of their target.
    switch (type) {
        // The walking cow was already part of the sum that ChechIfCowCanGenerateFromBreeding
        // compares with the capacity, so its arrival neither takes nor frees room. With 3 walking
        // and 5 inside the sum is 8; afterwards it is 2 and 6.
        case Type::CowAtFeeding:
            Move(CowCount_WhoStartForFeeding, CowInFeeding);
            break;
        case Type::CowAtFeeding_InQueue:
            Move(CowCount_WhoStartForFeeding_Queue, CowInFeeding_Queue);
            break;
        case Type::CowAtMilking:
            Move(CowCount_WhoStartedForMilking, CowInMilking);
            break;
        case Type::CowAtMilking_InQueue:
            Move(CowCount_WhoStartedForMilkingQueue, CowInMilking_Queue);
            break;
        case Type::CowAtMeatFactory:
            Move(CowCount_WhoStartedForMeatFactory, CowInMeatFactory);
            break;
        case Type::MeatBoxAtMeatFactory_InQueue:
            QueueArrival(kMeatQueue);
            break;
        // The result of Deliver is ignored because a box in the supermarket is only a number;
        // unlike milk reaching a factory, it gets no walking record.
        case Type::MeatBoxAtSuperMarket:
            Deliver(&CountData::meatBoxCount_StartedForSuperMarket, &CountData::meatBoxCount_AtSuperMarket,
                    IsSuperMarketUnlock);
            break;
        // A skin has no counter for being on its way here, so it is simply added. The new record
        // and item then carry it through the factory until UpdateCount_Out moves it towards the
        // skin queue.
        case Type::SkinAtMeatFactory:
            ++c.skinCountIn_MeatFactory;
            GenerateDataForObjectAfterMeatFactory(type);
            break;
        case Type::Skin_InQueue_AtMeatfactory:
            QueueArrival(kSkinQueue);
            break;
        case Type::MilkAtMilkContainer:
            MilkArrives();
            break;
        // Each milk that reaches an unlocked factory becomes a product item of its own with a
        // record, which is why these cases pass the type along as well as the two counters.
        case Type::MilkAtPackaging:
            DeliverToFactory(&CountData::milkQuantity_StartedForMilkPackaging,
                             &CountData::milkQuantityAt_Packaging, IsMilkPackagingUnlock, type);
            break;
        case Type::MilkBox_InQueue:
            QueueArrival(kMilkBoxQueue);
            break;
        case Type::MilkBox_AtSuperMarket:
            Deliver(&CountData::milkBoxCount_StartedForPackagingToSM, &CountData::milkBoxCount_AtSuperMarket,
                    IsSuperMarketUnlock);
            break;
        case Type::SkinAtLeatherFactory:
            SkinArrivesAtLeatherFactory();
            break;
        case Type::LeatherBox_InQueue:
            QueueArrival(kLeatherQueue);
            break;
        case Type::LeatherBox_AtSuperMarkt:
            // Delivered like every other box, so that the count of those on their way comes down again.
            Deliver(&CountData::leatherBoxCount_StartedForLeatherFactoryToSM,
                    &CountData::leatherBoxCount_AtSuperMarket, IsSuperMarketUnlock);
            break;
        case Type::MilkAtCheeceFactory:
            DeliverToFactory(&CountData::milkQuantity_StartedForCheeseFactory,
                             &CountData::milkQuantityAt_CheeseFactory, IsCheeseFactoryUnlock, type);
            break;
        case Type::CheeseBox_InQueue:
            QueueArrival(kCheeseQueue);
            break;
        case Type::CheeseBox_AtSuperMarket:
            Deliver(&CountData::cheeseBoxCount_StartedFromCheeseFactoryToSM,
                    &CountData::cheeseBoxCount_AtSuperMarket, IsSuperMarketUnlock);
            break;
        case Type::MilkAtIceCreamFactory:
            DeliverToFactory(&CountData::milkQuantity_StartedForIceCreamFactory,
                             &CountData::milkQuantityAt_IceCreamFactory, IsIceCreamFactoryUnlock, type);
            break;
        case Type::IceCreamBox_InQueue:
            QueueArrival(kIceCreamQueue);
            break;
        case Type::IceCreamBox_AtSuperMArket:
            Deliver(&CountData::iceCreamBoxCount_StartedFromIceCreamFactoryToSM,
                    &CountData::iceCreamBoxCount_AtSuperMarket, IsSuperMarketUnlock);
            break;
        case Type::MilkAtMilkShakeFactory:
            DeliverToFactory(&CountData::milkQuantity_StartedForMilkShakeFactory,
                             &CountData::milkQuantityAt_MilkShakeFactory, IsMilkShakeFactoryUnlock, type);
            break;
        case Type::MilkShakeBox_InQueue:
            QueueArrival(kMilkShakeQueue);
            break;
        case Type::MilkShakeBox_AtSuperMarket:
            Deliver(&CountData::milkShakeBoxCount_StartedFromMilkShakeFactoryToSM,
                    &CountData::milkShakeBoxCount_AtSuperMarket, IsSuperMarketUnlock);
            break;
        case Type::MilkAtChocolateFactory:
            DeliverToFactory(&CountData::milkQuantity_StartedForChocolateFactory,
                             &CountData::milkQuantityAt_ChocolateFactory, IsChocolateFactoryUnlock, type);
            break;
        case Type::ChocolateBox_InQueue:
            QueueArrival(kChocolateQueue);
            break;
        case Type::ChocolateBox_AtSuperMarket:
            Deliver(&CountData::chocolateBoxCount_StartedFromIceCreamFactoryToSM,
                    &CountData::chocolateBoxCount_AtSuperMarket, IsSuperMarketUnlock);
            break;
        default:
            break;  // the kinds with no arrival change nothing
    }
}

// The queue descriptor holds pointers to members, so this one body serves every product: it names
// the counter of boxes carried to the queue, the counter of boxes in it and the stack that
// displays them.
void CharacterHandler::QueueArrival(const BoxQueue& queue) {
    // Read before the move, because the old count is the index of the box to show. Going from 3 to
    // 4 boxes passes 3, and QueueDeparture passes 3 as well when the count falls from 4 to 3, so
    // both address the same box.
    const int before = countData.*queue.inQueue;
    Move(countData.*queue.carried, countData.*queue.inQueue);
    // The test is for equality, so a queue calls for the manager once, on the box that brings it
    // to the limit, and not again for a count beyond it. If it drops below the limit and fills
    // again, it is counted again.
    if (countData.*queue.inQueue == kQueueLimit) ++managerRequirementCount;
    ShowBox(this->*queue.stack, before, true);
}

// Takes the two counters as members of CountData and the lock flag of the target, and tells the
// caller whether the item really arrived.
bool CharacterHandler::Deliver(std::int32_t CountData::*onWay, std::int32_t CountData::*arrived,
                               const StoredInt& unlocked) {
    // The item leaves the road before the lock is tested. A dropped item must come off this
    // counter too, or it would go on taking room in the calculations that subtract the load on its
    // way.
    --(countData.*onWay);
    if (!Unlocked(unlocked)) return false;  // dropped: nothing arrives at a locked place
    // No capacity is tested here. The room was set aside when the load was booked, as
    // RequestMilkTruck does by subtracting both reservations and milk on its way.
    ++(countData.*arrived);
    return true;
}

void CharacterHandler::DeliverToFactory(std::int32_t CountData::*onWay, std::int32_t CountData::*arrived,
                                        const StoredInt& unlocked, CharacterType type) {
    // The record is created only for milk that was counted in. A record for dropped milk would
    // stand for an item that no counter holds, and RebuildCountersFromRecords would later add it
    // to the factory.
    if (Deliver(onWay, arrived, unlocked)) GenerateDataForObjectAfterMeatFactory(type);
}

// Milk comes straight from the cows and has no counter for being on its way, so there is only an
// increment. Whether there is room is decided beforehand by IncreaseMilk.
void CharacterHandler::MilkArrives() {
    ++countData.milkQuantityAt_MilkContainer;
    // The test uses the amount after the increment, so the milk that fills the container is the
    // one that raises the count. With a capacity of 20 the step from 19 to 20 does it.
    // RequestMilkTruck takes the count down again when it books milk from a full container.
    if (countData.milkQuantityAt_MilkContainer >= Capacity(FarmStation::MilkContainer) &&
        AnyMilkFactoryUnlocked())
        ++managerRequirementCount;
    // Must follow the increment, because MapMilk works out the new height from the counter.
    SetMilkLevel();
}

void CharacterHandler::SkinArrivesAtLeatherFactory() {
    // As in Deliver, the skin comes off the road whether or not it is accepted. It does not use
    // Deliver because the room test has to sit between the two bookings.
    --countData.leatherQuantity_StartedForLeatherFactory;
    // Only the leather factory tests its room on arrival; a skin that finds none is dropped.
    if (!Unlocked(IsLeatherFactoryUnlock) ||
        countData.leatherQuantityAt_LeatherFactory >= Capacity(FarmStation::LeatherFactory))
        return;
    ++countData.leatherQuantityAt_LeatherFactory;
    GenerateDataForObjectAfterMeatFactory(CharacterType::SkinAtLeatherFactory);
}

// ---- B: departures ------------------------------------------------------------------------------

void CharacterHandler::UpdateCount_Out(CharacterType type) {
    CountData& c = countData;
    // A departure books the item at once on the counter of those heading for the next place, and
    // that reserves its room while it travels. Nothing is tested here; the rules are in
    // CanOutFromHere and in the truck requests, so they have to be asked before the departure is
    // booked.
    switch (type) {
        case Type::Calf:
            CalfBred();
            break;
        case Type::CowAtFeeding:
            CowLeavesFeeding();
            break;
        // The cow goes from the feeding queue onto the milking side of the books. From here on it
        // counts in the sum that ChechIfCowCanStartForMilking compares with the milking capacity,
        // although it is still walking.
        case Type::CowAtFeeding_InQueue:
            Move(CowInFeeding_Queue, CowCount_WhoStartedForMilking);
            break;
        case Type::CowAtMilking:
            Move(CowInMilking, CowCount_WhoStartedForMilkingQueue);
            break;
        case Type::CowAtMilking_InQueue:
            Move(CowInMilking_Queue, CowCount_WhoStartedForMeatFactory);
            break;
        // The cow ends here and one meat box sets out for the queue. The cow counter is a stored
        // one and the box counter a plain number, so neither form of Move fits and the two halves
        // are written out.
        case Type::CowAtMeatFactory:
            CowInMeatFactory.Add(-1);
            ++c.meatBoxCount_StartedFor_MeatFactoryQueue;
            break;
        case Type::MeatBoxAtMeatFactory_InQueue:
            QueueDeparture(kMeatQueue, &CountData::meatBoxCount_StartedForSuperMarket);
            break;
        case Type::SkinAtMeatFactory:
            Move(c.skinCountIn_MeatFactory, c.skinCount_StartedFor_MeatFactoryQueue);
            break;
        // The skin was reserved for a truck by CanGenerateSkinTruck. One reservation is given up
        // as the skin becomes load on its way, so the space worked out there does not change while
        // the truck is being filled.
        case Type::Skin_InQueue_AtMeatfactory:
            --c.emptytruck_StartedForLeatherFactory;
            QueueDeparture(kSkinQueue, &CountData::leatherQuantity_StartedForLeatherFactory);
            break;
        // This kind stands for one milk loaded at the container, not for a whole truck. A truck
        // that reserved 4 milk therefore needs this booking 4 times before its reservation is used
        // up.
        case Type::MilkQuantityStartedFor_MilkPackaging:
            MilkLoaded(&CountData::emptytruck_StartedForMilkPackaging,
                       &CountData::milkQuantity_StartedForMilkPackaging);
            break;
        // One milk becomes one box: it leaves the factory counter, which frees room there, and is
        // counted as carried to the queue, where CanMake already includes it.
        case Type::MilkAtPackaging:
            Move(c.milkQuantityAt_Packaging, c.milkBox_StartedFor_MilkPackaging_Queue);
            break;
        case Type::MilkBox_InQueue:
            QueueDeparture(kMilkBoxQueue, &CountData::milkBoxCount_StartedForPackagingToSM);
            break;
        case Type::SkinAtLeatherFactory:
            Move(c.leatherQuantityAt_LeatherFactory, c.leatherBox_StartedFor_LeatherFactory_Queue);
            break;
        case Type::LeatherBox_InQueue:
            QueueDeparture(kLeatherQueue, &CountData::leatherBoxCount_StartedForLeatherFactoryToSM);
            break;
        case Type::MilkQuantityStartedFor_Cheesefactory:
            MilkLoaded(&CountData::emptytruck_StartedForCheeseFactory,
                       &CountData::milkQuantity_StartedForCheeseFactory);
            break;
        case Type::MilkAtCheeceFactory:
            Move(c.milkQuantityAt_CheeseFactory, c.cheeseBox_StartedFor_CheeseFactory_Queue);
            break;
        case Type::CheeseBox_InQueue:
            QueueDeparture(kCheeseQueue, &CountData::cheeseBoxCount_StartedFromCheeseFactoryToSM);
            break;
        case Type::MilkQuantityStartedFor_IceCreamFactory:
            MilkLoaded(&CountData::emptytruck_StartedForIceCreamFactory,
                       &CountData::milkQuantity_StartedForIceCreamFactory);
            break;
        case Type::MilkAtIceCreamFactory:
            Move(c.milkQuantityAt_IceCreamFactory, c.iceCreamBox_StartedFor_IceCreamFactory_Queue);
            break;
        case Type::IceCreamBox_InQueue:
            QueueDeparture(kIceCreamQueue, &CountData::iceCreamBoxCount_StartedFromIceCreamFactoryToSM);
            break;
        case Type::MilkQuantityStartedFor_MilkShakefactory:
            MilkLoaded(&CountData::emptytruck_StartedForMilkShakeFactory,
                       &CountData::milkQuantity_StartedForMilkShakeFactory);
            break;
        case Type::MilkAtMilkShakeFactory:
            Move(c.milkQuantityAt_MilkShakeFactory, c.milkShakeBox_StartedFor_MilkShakeFactory_Queue);
            break;
        case Type::MilkShakeBox_InQueue:
            QueueDeparture(kMilkShakeQueue, &CountData::milkShakeBoxCount_StartedFromMilkShakeFactoryToSM);
            break;
        case Type::MilkQuantityStartedFor_ChocolateFactory:
            MilkLoaded(&CountData::emptytruck_StartedForChocolateFactory,
                       &CountData::milkQuantity_StartedForChocolateFactory);
            break;
        case Type::MilkAtChocolateFactory:
            Move(c.milkQuantityAt_ChocolateFactory, c.chocolateBox_StartedFor_ChocolateFactory_Queue);
            break;
        case Type::ChocolateBox_InQueue:
            QueueDeparture(kChocolateQueue, &CountData::chocolateBoxCount_StartedFromIceCreamFactoryToSM);
            break;
        default:
            break;
    }
}

// The next counter is a parameter because it is the one part of a departure that the queue
// descriptor does not supply here: where the truck takes the box.
void CharacterHandler::QueueDeparture(const BoxQueue& queue, std::int32_t CountData::*next) {
    Move(countData.*queue.inQueue, countData.*next);
    // The count is read after the move on purpose. Leaving 3 of 4 boxes gives index 3, the last
    // box shown, so the stack empties from its end.
    ShowBox(this->*queue.stack, countData.*queue.inQueue, false);
}

// Moves one milk from the container onto a truck. The reservation falls as the load on its way
// rises, so the space in RequestMilkTruck stays put: a room of 10 less 3 reserved and 2 on the way
// is 5, and so is 10 less 2 and 3.
void CharacterHandler::MilkLoaded(std::int32_t CountData::*reservation, std::int32_t CountData::*onWay) {
    --countData.milkQuantityAt_MilkContainer;
    Move(countData.*reservation, countData.*onWay);
    SetMilkLevel();
}

// The calf is counted as heading for feeding as soon as it is bred, so the next breeding check
// already sees the place it will take.
void CharacterHandler::CalfBred() {
    CowCreatedFromBreeding.Add(1);
    CowCount_WhoStartForFeeding.Add(1);
    // Tested after the increment, so it holds for the first calf only, as long as the stored total
    // keeps growing. Without a store instance the step is skipped and later calves do not repeat
    // it.
    if (CowCreatedFromBreeding.Get() == 1)
        if (StoreHandler* store = StoreHandler::Instance()) store->InitStore();
}

void CharacterHandler::CowLeavesFeeding() {
    // Comes before the sum below, so that the leaving cow no longer counts as occupying feeding.
    Move(CowInFeeding, CowCount_WhoStartForFeeding_Queue);
    // Feeding is running low: point the player at the breeding buttons.
    const double occupied = CowInFeeding.Get() + CowCount_WhoStartForFeeding.Get();
    UIHandler* ui = UIHandler::Instance();
    // The hint appears when fewer than 40 percent of the places are taken. With a capacity of 10
    // the limit is 4: 3 cows inside or on their way trigger it, 4 do not.
    if (0.4 * CapacityAmount(FarmStation::Feeding).RealValue() > occupied && ui) ui->EnableHandOnBaby();
}

// ---- C: may an item leave its place? ----------------------------------------------------------------

bool CharacterHandler::CanOutFromHere(CharacterType type) {
    // Asks whether the next place can take the item, not whether one is ready to go. The call can
    // have a visible effect: the two cases for queued cows play an upgrade tutorial when they
    // refuse, which is why this method is not const.
    switch (type) {
        case Type::Calf:
            return true;
        // Cows already walking to the queue take up places as well. Counting only those standing
        // in it would let more cows set out than the queue can hold.
        case Type::CowAtFeeding:
            return CowCount_WhoStartForFeeding_Queue.Get() + CowInFeeding_Queue.Get() < kQueueLimit;
        case Type::CowAtFeeding_InQueue:
            return ChechIfCowCanStartForMilking();
        case Type::CowAtMilking:
            return CowCount_WhoStartedForMilkingQueue.Get() + CowInMilking_Queue.Get() < kQueueLimit;
        case Type::CowAtMilking_InQueue:
            return ChechIfCowCanStartFroMeatFactory();
        case Type::CowAtMeatFactory:
            return ChechIfWeCanMakeMeat();
        case Type::SkinAtMeatFactory:
            return ChechIfWeCanMakeSkin();
        // True means that the container can still take milk, despite the wording of the method
        // called.
        case Type::MilkAtMilkContainer:
            return CheckIfMilkContainerIsEmpty();
        case Type::MilkAtPackaging:
            return ChechIfWeCanMakeMilkBox();
        case Type::SkinAtLeatherFactory:
            return ChechIfWeCanMakeLeatherBox();
        case Type::MilkAtCheeceFactory:
            return ChechIfWeCanMakeCheeseBox();
        case Type::MilkAtIceCreamFactory:
            return ChechIfWeCanMakeIceCreamBox();
        case Type::MilkAtMilkShakeFactory:
            return ChechIfWeCanMakeMilkShakeBox();
        case Type::MilkAtChocolateFactory:
            return ChechIfWeCanMakeChocolateBox();
        default:
            return false;  // boxes in a queue leave only on a truck
    }
}

// Calves on their way count like cows inside. With a capacity of 10, 7 inside and 2 walking allow
// one more calf; 7 and 3 do not.
bool CharacterHandler::ChechIfCowCanGenerateFromBreeding() const {
    return CowCount_WhoStartForFeeding.Get() + CowInFeeding.Get() < Capacity(FarmStation::Feeding);
}

// The queued cow asking is not yet in either counter, so the comparison is strict: there must be
// one free place left for it.
bool CharacterHandler::ChechIfCowCanStartForMilking() {
    if (CowCount_WhoStartedForMilking.Get() + CowInMilking.Get() < Capacity(FarmStation::Milking))
        return true;
    // Reached only when milking is full, so the refusal itself starts the hint about upgrading.
    // Code that merely wants to look at the room should not call this method.
    PlayMilkingUpgradeTutorial();
    return false;
}

// The same rule as for milking, one station further: walking and present cows together must stay
// below the capacity, and a refusal plays the tutorial for this station.
bool CharacterHandler::ChechIfCowCanStartFroMeatFactory() {
    if (CowCount_WhoStartedForMeatFactory.Get() + CowInMeatFactory.Get() < Capacity(FarmStation::MeatFactory))
        return true;
    PlayMeatFactoryUpgradeTutorial();
    return false;
}

// Tells whether there is room, not whether the container is empty: with a capacity of 20 it is
// true at 0 and at 19 and false at 20. The comparison is made between IdleCurrency amounts, so the
// capacity is not cut down to an int first.
bool CharacterHandler::CheckIfMilkContainerIsEmpty() const {
    return IdleCurrency(countData.milkQuantityAt_MilkContainer) < CapacityAmount(FarmStation::MilkContainer);
}

// The rule for all boxes: a station may finish one only if the queue has a place for it and the
// filling flag of that queue is not set.
bool CharacterHandler::CanMake(const BoxQueue& queue) const {
    // Boxes still being carried are included, since each will need a place when it arrives. The
    // last one allowed brings the sum exactly to the limit.
    const int queued = countData.*queue.carried + countData.*queue.inQueue;
    return queued <= kQueueLimit - 1 && !(this->*queue.filling).Get();
}

// This and the checks below tie the shared rule to one queue each, and CanOutFromHere picks among
// them by the kind of item.
bool CharacterHandler::ChechIfWeCanMakeMeat() const {
    return CanMake(kMeatQueue);
}
// Meat and skin come from the same factory but are judged by separate queues, so a full skin queue
// does not hold back the meat.
bool CharacterHandler::ChechIfWeCanMakeSkin() const {
    return CanMake(kSkinQueue);
}
bool CharacterHandler::ChechIfWeCanMakeMilkBox() const {
    return CanMake(kMilkBoxQueue);
}
bool CharacterHandler::ChechIfWeCanMakeLeatherBox() const {
    return CanMake(kLeatherQueue);
}
bool CharacterHandler::ChechIfWeCanMakeCheeseBox() const {
    return CanMake(kCheeseQueue);
}
bool CharacterHandler::ChechIfWeCanMakeIceCreamBox() const {
    return CanMake(kIceCreamQueue);
}
bool CharacterHandler::ChechIfWeCanMakeMilkShakeBox() const {
    return CanMake(kMilkShakeQueue);
}
bool CharacterHandler::ChechIfWeCanMakeChocolateBox() const {
    return CanMake(kChocolateQueue);
}

// Looks at the same three factories that OnTapMilkContainer can serve. A full container calls for
// the manager only if one of them is open, as a tap could not send the milk anywhere otherwise.
bool CharacterHandler::AnyMilkFactoryUnlocked() const {
    return Unlocked(IsMilkPackagingUnlock) || Unlocked(IsCheeseFactoryUnlock) ||
           Unlocked(IsMilkShakeFactoryUnlock);
}

}  // namespace dalvony
