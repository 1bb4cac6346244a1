// The milk container: milk from the cows, its level, and the import trucks that take it to the milk
// factories; the skin trucks to the leather factory.

#include <algorithm>

#include "farm/CharacterHandler.h"
#include "farm/FarmQueues.h"
#include "platform/core/Scene.h"

namespace dalvony {
namespace {

constexpr float kMilkLevelSeconds = 5;
constexpr float kMilkContainerManagerSeconds = 10;

}  // namespace

// The place where the container's capacity is enforced: when it is full the new milk is lost and
// nothing is booked.
void CharacterHandler::IncreaseMilk() {
    if (CheckIfMilkContainerIsEmpty()) UpdateCount_In(CharacterType::MilkAtMilkContainer);
}

float CharacterHandler::MapMilk() const {
    const auto capacity = float(CapacityAmount(FarmStation::MilkContainer).RealValue());
    // Written as a negation so that a capacity that is not a number also ends here, along with 0
    // and below. Otherwise the result is the filled share: 5 milk of 20 gives 0.25.
    if (!(capacity > 0)) return 0;
    return float(countData.milkQuantityAt_MilkContainer) / capacity;
}

void CharacterHandler::SetMilkLevel() {
    if (!milkBody || !milkBody->ActiveInHierarchy()) return;
    // The running tween is stopped first, so that two of them never pull at the same scale. The
    // new one starts from whatever height the body has reached.
    milkLevelTween_.Kill();
    engine::Vec3 scale = milkBody->transform().LocalScale();
    scale.y = MapMilk();
    milkLevelTween_ = scene().Tweens().ScaleTo(*milkBody, scale, kMilkLevelSeconds);
}

int CharacterHandler::GetMilkAtContainerAfterLoadEmptyTruck() const {
    return countData.MilkNotBookedForTrucks();
}

// Books as much milk as both sides allow. With a room of 10, 2 reserved and 3 on the way, the
// space is 5; if only 4 milk are free, the truck gets 4.
bool CharacterHandler::RequestMilkTruck(const MilkRoute& route) {
    const int room = route.wholeCapacity ? Capacity(route.factory) : FreeSpace(route.factory);
    const int space = room - countData.*route.reservation - countData.*route.onWay;
    const int freeMilk = GetMilkAtContainerAfterLoadEmptyTruck();
    const int quantity = std::min(space, freeMilk);
    if (quantity < 1) return false;
    if (freeMilk >= Capacity(FarmStation::MilkContainer)) --managerRequirementCount;  // it was full
    // Cancelling first restarts the ten seconds. A call left over from an earlier truck would end
    // the animation too soon.
    CancelInvoke("DisableMilkContainerManager");
    Invoke("DisableMilkContainerManager", kMilkContainerManagerSeconds);
    isNeedMilkContainerManagerAnimation = true;
    // Reserved before the truck is created, so the next request already sees less space.
    // MilkLoaded later turns it into load on its way, one by one.
    countData.*route.reservation += quantity;
    if (ExportTruckHandler* fleet = ExportTruckHandler::Instance()) (fleet->*route.truck)(quantity);
    return true;
}

// Despite their names these methods act: true means that milk has been reserved.
bool CharacterHandler::CanGenerateMilkaTruckTomilkpackaging() {
    return RequestMilkTruck(kToMilkPackaging);
}
bool CharacterHandler::CanGenerateMilkTruckToCheeseFactory() {
    return RequestMilkTruck(kToCheeseFactory);
}
bool CharacterHandler::CanGenerateMilkShakeTruck() {
    return RequestMilkTruck(kToMilkShakeFactory);
}
bool CharacterHandler::CanGenerateMilkTruckToIcecreamFactory() {
    return RequestMilkTruck(kToIceCreamFactory);
}
bool CharacterHandler::CanGenerateChocolateTruck() {
    return RequestMilkTruck(kToChocolateFactory);
}

void CharacterHandler::OnTapMilkContainer() {
    if (countData.milkQuantityAt_MilkContainer < 2) return;
    // One tap sends at most one truck, to the first unlocked factory that has room.
    const bool sent = (Unlocked(IsMilkPackagingUnlock) && CanGenerateMilkaTruckTomilkpackaging()) ||
                      (Unlocked(IsCheeseFactoryUnlock) && CanGenerateMilkTruckToCheeseFactory()) ||
                      (Unlocked(IsMilkShakeFactoryUnlock) && CanGenerateMilkShakeTruck());
    if (sent) isFillingTruckAtMilkContainer = true;
}

void CharacterHandler::DisableMilkContainerManager() {
    isNeedMilkContainerManagerAnimation = false;
}

bool CharacterHandler::CanGenerateSkinTruck() {
    // Reserved and travelling skins are taken off the free space: 5 free less 1 and 1 leaves 3, so
    // 6 queued skins yield a truck for 3. The skins stay in the queue until each is booked out.
    const int space = FreeSpace(FarmStation::LeatherFactory) - countData.emptytruck_StartedForLeatherFactory -
                      countData.leatherQuantity_StartedForLeatherFactory;
    const int quantity = std::min(countData.skinIn_MeatFactoryQueue, space);
    if (quantity <= 0) return false;
    countData.emptytruck_StartedForLeatherFactory += quantity;
    if (ExportTruckHandler* fleet = ExportTruckHandler::Instance())
        fleet->CreateSkinExportTruckWithQuantity(quantity);
    return true;
}

}  // namespace dalvony
