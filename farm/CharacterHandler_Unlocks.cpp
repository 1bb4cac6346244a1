// Buying the stations with money, one after another in their chain (the query and the act over one
// table of the lockable stations, which the lock labels read too); building parts that drop into place
// for every level bought, or appear at once at start-up; the camera pans to the stations' managers.

#include <array>
#include <string_view>

#include "economy/DataStructure.h"
#include "economy/Purchase.h"
#include "farm/CharacterHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/DragCamera2D.h"
#include "presentation/SoundController.h"
#include "presentation/UIHandler.h"
#include "presentation/UpgradeType.h"
#include "progression/UpgradeHandler.h"
#include "services/CorvaneKitAnalytics.h"

namespace dalvony {
namespace {

// Seconds between a purchase and the hiding of its confetti.
constexpr float kConfettiTime = 6;
// Building parts fall from this far above their place.
constexpr float kPartDropHeight = 25;
// Seconds the camera takes to move to a dropping part. Stations that zoom first use the same time
// for the zoom, so both end together there.
constexpr float kPartCameraMove = 0.5f;
constexpr float kPartZoomSize = 25;
constexpr float kManagerPan = 0.5f;

}  // namespace

// One lockable station: its lock, its price and, for the stations of the chain, what buying it does.
struct CharacterHandler::StationUnlock {
    // The key that CanUnlock(FarmStation) searches by, so each entry of kLockable needs its own
    // value: of two equal ones only the first would be found.
    FarmStation station;
    // Pointers to members rather than to objects: the table is built without a handler or a store,
    // and UnlockPrice, CanUnlock and Unlock bind them when they run.
    IdleCurrency UpgradableItem::*price;
    StoredInt CharacterHandler::*flag;
    engine::GameObject* CharacterHandler::*lock;
    LockCost CharacterHandler::*cost;
    StoredInt CharacterHandler::*prerequisite = nullptr;  // null: the first station of the chain
    // Milk packaging names its missing prerequisite before it looks at the money.
    bool prerequisiteFirst = false;
    // An entry with a prerequisite must set this too, since Unlock calls it unchecked once
    // CanUnlock returns MissingPrerequisite.
    void (CharacterHandler::*missingPrerequisiteHint)() = nullptr;
    // Sent as factory_name in the analytics event, so a changed text would report the station
    // under a new name.
    std::string_view factoryName = {};
    engine::GameObject* CharacterHandler::*confetti = nullptr;
    // Its children are the building parts in level order, child 0 being the one that comes with
    // the purchase. Its parent is shown by Unlock.
    engine::GameObject* CharacterHandler::*root = nullptr;
    // Unlock calls dropPart without a null check, and topButton too when there is an
    // UpgradeHandler, so an entry passed to it must fill in both.
    void (CharacterHandler::*dropPart)(int) = nullptr;
    void (UpgradeHandler::*topButton)() = nullptr;
    std::array<engine::Animator * CharacterHandler::*, 2> managers{};  // shown once bought
    void (CharacterHandler::*bought)() = nullptr;                      // the station's own extra steps

    // The chain, in buying order, then the two factories whose locks show a price but are not bought here.
    static const StationUnlock kMilking, kMeatFactory, kMilkPackaging, kLeatherFactory, kCheeseFactory,
        kMilkShakeFactory, kIceCreamFactory, kChocolateFactory;
    // LockedStations and Locks both follow this order, so index i means the same station in both
    // results. A new station needs an entry here and a kLockableStations to match; a missing entry
    // would leave a null pointer at the end for the loops to read.
    static const std::array<const StationUnlock*, kLockableStations> kLockable;
};

using H = CharacterHandler;

// With no prerequisite, only the flag and the money can refuse this station, so it needs no hint.
// The manager it shows is the milk container's, which kMilkPackaging lists again.
const H::StationUnlock H::StationUnlock::kMilking{
    .station = FarmStation::Milking,
    .price = &UpgradableItem::unlock_Cost_milking,
    .flag = &H::IsMilkingUnlock,
    .lock = &H::milkingLock,
    .cost = &H::milkingLockCost,
    .factoryName = "milking",
    .confetti = &H::schoolConfettie,
    .root = &H::milkingRoot,
    .dropPart = &H::UpgradeMilking,
    .topButton = &UpgradeHandler::EnableDisableMilkingTopButton,
    .managers = {&H::manager_ForMilkContainer_Anim},
    .bought = &H::MilkingBought,
};
// Fills both manager slots: one for the meat truck, one for the skins.
const H::StationUnlock H::StationUnlock::kMeatFactory{
    .station = FarmStation::MeatFactory,
    .price = &UpgradableItem::unlock_Cost_meatFactory,
    .flag = &H::IsMeatFactoryUnlock,
    .lock = &H::meatFactoryLock,
    .cost = &H::meatFactoryLockCost,
    .prerequisite = &H::IsMilkingUnlock,
    .missingPrerequisiteHint = &H::PlayMeatFactoryUnlockTutorial,
    .factoryName = "meatfactory",
    .confetti = &H::meatFactoryConfettie,
    .root = &H::meatFactoryRoot,
    .dropPart = &H::UpgradeMeatFactory,
    .topButton = &UpgradeHandler::EnableDisableMeatFactoryTopButton,
    .managers = {&H::manager_ForMeatTruck_Anim, &H::manager_ForSkinAtMeatFactory_Anim},
};
const H::StationUnlock H::StationUnlock::kMilkPackaging{
    .station = FarmStation::MilkPackaging,
    .price = &UpgradableItem::unlock_Cost_milkPackaging,
    .flag = &H::IsMilkPackagingUnlock,
    .lock = &H::milkPackagingLock,
    .cost = &H::milkPackagingLockCost,
    .prerequisite = &H::IsMeatFactoryUnlock,
    .prerequisiteFirst = true,
    .missingPrerequisiteHint = &H::PlayMeatFactoryUnlockTutorial,
    .factoryName = "milkpackaging",
    .confetti = &H::milkPackagingConfettie,
    .root = &H::milkPackagingRoot,
    .dropPart = &H::UpgradeMilkPackaging,
    .topButton = &UpgradeHandler::EnableDisableMilkPackagingTopButton,
    .managers = {&H::manager_ForMilkPackaging_Anim, &H::manager_ForMilkContainer_Anim},
    .bought = &H::MilkPackagingBought,
};
// prerequisiteFirst stays false here and in the later stations of the chain, so a lack of money is
// reported before a missing prerequisite.
const H::StationUnlock H::StationUnlock::kLeatherFactory{
    .station = FarmStation::LeatherFactory,
    .price = &UpgradableItem::unlock_Cost_leatherFactory,
    .flag = &H::IsLeatherFactoryUnlock,
    .lock = &H::leatherFactoryLock,
    .cost = &H::leatherFactoryLockCost,
    .prerequisite = &H::IsMilkPackagingUnlock,
    .missingPrerequisiteHint = &H::PlayMilkPackagingUnlockTutorial,
    .factoryName = "leatherfactory",
    .confetti = &H::leatherFactoryConfettie,
    .root = &H::leatherFactoryRoot,
    .dropPart = &H::UpgradeLeatherFactory,
    .topButton = &UpgradeHandler::EnableDisableLeatherFactoryTopButton,
    .managers = {&H::manager_ForLeatherFactory_Anim},
};
const H::StationUnlock H::StationUnlock::kCheeseFactory{
    .station = FarmStation::CheeseFactory,
    .price = &UpgradableItem::unlock_Cost_cheeseFactory,
    .flag = &H::IsCheeseFactoryUnlock,
    .lock = &H::cheeseFactoryLock,
    .cost = &H::cheeseFactoryLockCost,
    .prerequisite = &H::IsLeatherFactoryUnlock,
    .missingPrerequisiteHint = &H::PlayLeatherFactoryUnlockTutorial,
    .factoryName = "cheesefactory",
    .confetti = &H::cheeseFactoryConfettie,
    .root = &H::cheeseFactoryRoot,
    .dropPart = &H::UpgradeCheeseFactory,
    .topButton = &UpgradeHandler::EnableDisableCheeseFactoryTopButton,
    .managers = {&H::manager_ForCheeseFactory_Anim},
};
// End of the chain: no entry names this station's flag as its prerequisite.
const H::StationUnlock H::StationUnlock::kMilkShakeFactory{
    .station = FarmStation::MilkShakeFactory,
    .price = &UpgradableItem::unlock_Cost_milkShakeFactory,
    .flag = &H::IsMilkShakeFactoryUnlock,
    .lock = &H::milkShakeFactoryLock,
    .cost = &H::milkShakeFactoryLockCost,
    .prerequisite = &H::IsCheeseFactoryUnlock,
    .missingPrerequisiteHint = &H::PlayLeatherFactoryUnlockTutorial,
    .factoryName = "milkshakefactory",
    .confetti = &H::milkShakeFactoryConfettie,
    .root = &H::milkShakeFactoryRoot,
    .dropPart = &H::UpgradeMilkShakeFactory,
    .topButton = &UpgradeHandler::EnableDisableMilkShakeFactoryTopButton,
    .managers = {&H::manager_ForMilkShakeFactory_Anim},
};

// Sets only the fields that the lock and CanUnlock read. dropPart, topButton and the other member
// pointers stay null, so this entry must not be passed to Unlock, which would call through them.
// The price comes from an upgradeCost_ field, unlike the unlock_Cost_ fields above.
const H::StationUnlock H::StationUnlock::kIceCreamFactory{
    .station = FarmStation::IceCreamFactory,
    .price = &UpgradableItem::upgradeCost_IceCreamFactory,
    .flag = &H::IsIceCreamFactoryUnlock,
    .lock = &H::iceCreamFactoryLock,
    .cost = &H::iceCreamFactoryLockCost,
};
// Without a prerequisite, CanUnlock weighs just the flag and the money here; its answer says
// nothing about how far the chain has come.
const H::StationUnlock H::StationUnlock::kChocolateFactory{
    .station = FarmStation::ChocolateFactory,
    .price = &UpgradableItem::upgradeCost_ChocolateFactory,
    .flag = &H::IsChocolateFactoryUnlock,
    .lock = &H::chocolateFactoryLock,
    .cost = &H::chocolateFactoryLockCost,
};
const std::array<const H::StationUnlock*, H::kLockableStations> H::StationUnlock::kLockable{
    &kMilking,       &kMeatFactory,      &kMilkPackaging,   &kLeatherFactory,
    &kCheeseFactory, &kMilkShakeFactory, &kIceCreamFactory, &kChocolateFactory,
};

// Hands out member pointers rather than addresses inside a handler, so the caller applies them to
// the handler it has.
std::array<CharacterHandler::LockedStation, CharacterHandler::kLockableStations>
CharacterHandler::LockedStations() {
    std::array<LockedStation, kLockableStations> locked;
    for (std::size_t i = 0; i < locked.size(); ++i)
        locked[i] = {StationUnlock::kLockable[i]->lock, StationUnlock::kLockable[i]->cost};
    return locked;
}

// The result points into this handler and into the store's prices: later changes show through it
// without another call, but it must not outlive either of them.
std::array<CharacterHandler::StationLock, CharacterHandler::kLockableStations> CharacterHandler::Locks() {
    std::array<StationLock, kLockableStations> locks;
    for (std::size_t i = 0; i < locks.size(); ++i) {
        const StationUnlock& station = *StationUnlock::kLockable[i];
        locks[i] = {&(this->*station.flag), &(this->*station.cost), &UnlockPrice(station)};
    }
    return locks;
}

const IdleCurrency& CharacterHandler::UnlockPrice(const StationUnlock& station) const {
    static const UpgradableItem kNoPrices{};
    // The returned reference leads to the store's own record, so a caller sees later changes of
    // the price. With no store it leads to the static kNoPrices, which stays valid after the
    // return as a local object would not.
    const DataStructure* store = DataStructure::Instance();
    return (store ? &store->baseValue : &kNoPrices)->*station.price;
}

// ---- the query -----------------------------------------------------------------------------------

PurchaseRefusal CharacterHandler::CanUnlock(FarmStation station) const {
    // Covers all of kLockable, so a caller can also ask about the two factories outside the chain.
    for (const StationUnlock* lockable : StationUnlock::kLockable)
        if (lockable->station == station) return CanUnlock(*lockable);
    return PurchaseRefusal::AlreadyBought;  // a station without a lock is there from the start
}

// The order of the tests decides which single reason is given when several apply. With too little
// money and the prerequisite missing, milk packaging answers MissingPrerequisite, while the cheese
// factory answers NotEnoughMoney. With enough money both answer MissingPrerequisite. The
// already-bought test comes before either, so a bought station never asks for money again.
PurchaseRefusal CharacterHandler::CanUnlock(const StationUnlock& station) const {
    if (Unlocked(this->*station.flag)) return PurchaseRefusal::AlreadyBought;
    // The null test has to come first: a null member pointer must not be applied to the handler.
    const bool prerequisiteMet = !station.prerequisite || Unlocked(this->*station.prerequisite);
    if (station.prerequisiteFirst && !prerequisiteMet) return PurchaseRefusal::MissingPrerequisite;
    if (!Affordable(Money(), UnlockPrice(station))) return PurchaseRefusal::NotEnoughMoney;
    if (!prerequisiteMet) return PurchaseRefusal::MissingPrerequisite;
    return PurchaseRefusal::None;
}

// ---- unlocks -------------------------------------------------------------------------------------

void CharacterHandler::UnlockMilking() {
    // These wrappers return nothing: a refused purchase shows only as a hint or a log line. Code
    // that needs the outcome can ask CanUnlock first.
    Unlock(StationUnlock::kMilking);
}
void CharacterHandler::UnlockMeatFactory() {
    Unlock(StationUnlock::kMeatFactory);
}
void CharacterHandler::UnlockMilkPackaging() {
    Unlock(StationUnlock::kMilkPackaging);
}
void CharacterHandler::UnlockLeatherFactory() {
    Unlock(StationUnlock::kLeatherFactory);
}
void CharacterHandler::UnlockCheeseFactory() {
    Unlock(StationUnlock::kCheeseFactory);
}
void CharacterHandler::UnlockMilkShakeFactory() {
    Unlock(StationUnlock::kMilkShakeFactory);
}

// Asks CanUnlock, then either tells the player why not or carries out the whole purchase from the
// table entry. Each refusal returns before the payment and before the flag is set, so a station is
// not left half bought by one.
void CharacterHandler::Unlock(const StationUnlock& station) {
    const PurchaseRefusal refusal = CanUnlock(station);
    // The lock hides at once for a player, but scripts and other callers can still ask: a station is
    // bought (and paid for) once.
    if (refusal == PurchaseRefusal::AlreadyBought) {
        engine::Log::Info(std::string(station.factoryName) + " is bought already: nothing to unlock");
        return;
    }
    // CanUnlock also works without a store, on the default prices of kNoPrices, so its answer
    // alone is not enough to go on. This check ends such a call before the store is used for the
    // payment.
    DataStructure* store = DataStructure::Instance();
    if (!store) {
        engine::Log::Error("no data store: the station cannot be bought");
        return;
    }
    if (refusal == PurchaseRefusal::MissingPrerequisite) return (this->*station.missingPrerequisiteHint)();
    if (refusal == PurchaseRefusal::NotEnoughMoney) {
        DisableAllTutorial(TutorialType::NotEnoughMoney);
        SetShown(notEnoughMoneyTutorialText, true);
        return;
    }
    // A copy, because UnlockPrice returns a reference into the same store that UpdateGameCurrency
    // is about to work on.
    const IdleCurrency price = UnlockPrice(station);

    CorvaneKitAnalytics::LogCustomEvent("factory_unlock", "factory_name", station.factoryName);
    SoundController::PlayCowSound_WithoutTap(SoundController::confettie);
    SetShown(this->*station.confetti, true);
    store->UpdateGameCurrency(price, true);

    engine::GameObject* root = this->*station.root;
    // Part 0 is hidden before the station's parent is shown, so the building does not stand there
    // already while the camera is on its way. The dropPart call with 0 brings it in from above,
    // and PartArrives shows it again.
    if (root && root->ChildCount() > 0) SetShown(&root->Child(0), false);
    if (root) SetShown(root->Parent(), true);
    SetShown(this->*station.lock, false);
    (this->*station.dropPart)(0);
    (this->*station.flag).Set(1);
    // The coroutine keeps its reference to the station over the whole wait. That holds because the
    // table entries are static objects; a local StationUnlock would be gone by then.
    StartCoroutine(HideConfettiLater(station));
    if (UpgradeHandler* upgrades = UpgradeHandler::Instance()) (upgrades->*station.topButton)();

    // Two different nulls are tested. An unused slot, such as the second one of kMilking, is a
    // null member pointer, and a filled slot may still lead to a handler field without an
    // animator. The slot must be tested first.
    for (engine::Animator* CharacterHandler::*manager : station.managers)
        if (manager && this->*manager) SetShown(&(this->*manager)->gameObject(), true);
    // Runs last, with the price paid and the flag set, so the station's own steps find it bought.
    if (station.bought) (this->*station.bought)();
}

// Start-up makes the same SetMilkLevel call through ResetMilking_UptoUpgrade, so the two have to
// be kept in step.
void CharacterHandler::MilkingBought() {
    StopSchoolUnlockTutorial();
    SetMilkLevel();
}

// Adds one at most, since Unlock turns away a station already bought. A container exactly at its
// capacity counts as full.
void CharacterHandler::MilkPackagingBought() {
    // A container already full stalls the farm from now on: it has somewhere to send its milk.
    if (countData.milkQuantityAt_MilkContainer >= Capacity(FarmStation::MilkContainer))
        ++managerRequirementCount;
}

// If the meat factory is bought 4 seconds after milking, its confetti goes at second 6 with
// milking's, not at second 10. The entry is recognised by its address, so a copy of kMilking would
// take the other branch.
engine::Routine CharacterHandler::HideConfettiLater(const StationUnlock& station) {
    co_await engine::WaitForSeconds(kConfettiTime);
    // Milking's timer takes the meat factory's confetti with its own.
    if (&station == &StationUnlock::kMilking)
        DisableSchoolConfettie();
    else
        SetShown(this->*station.confetti, false);
}

void CharacterHandler::DisableSchoolConfettie() {
    SetShown(schoolConfettie, false);
    SetShown(meatFactoryConfettie, false);
}

// ---- building parts ------------------------------------------------------------------------------

void CharacterHandler::UpgradeFeeding(int ind) {
    // The first flag picks the frame in which the part lands, the second the order of camera move
    // and zoom. Feeding and milking land in local coordinates, so the landing place follows the
    // parent if that moves.
    DropPart(feedingRoot, ind, true, false);
}
void CharacterHandler::UpgradeMilking(int ind) {
    DropPart(milkingRoot, ind, true, false);
}
void CharacterHandler::UpgradeMeatFactory(int ind) {
    // Lands in world coordinates, but the camera still starts its move before the zoom.
    DropPart(meatFactoryRoot, ind, false, false);
}
void CharacterHandler::UpgradeMilkPackaging(int ind) {
    // This station and the three after it zoom first and land in world coordinates, so the target
    // of the fall stays put even if the parent moves.
    DropPart(milkPackagingRoot, ind, false, true);
}
void CharacterHandler::UpgradeLeatherFactory(int ind) {
    DropPart(leatherFactoryRoot, ind, false, true);
}
void CharacterHandler::UpgradeCheeseFactory(int ind) {
    DropPart(cheeseFactoryRoot, ind, false, true);
}
void CharacterHandler::UpgradeMilkShakeFactory(int ind) {
    DropPart(milkShakeFactoryRoot, ind, false, true);
}

// Sends the camera to part ind and leaves the fall to PartArrives. The landing place is read from
// where the part stands now, so the part must be at its final place when this is called. An index
// outside the root's children is logged and nothing moves: with 5 children, 0 to 4 are valid.
void CharacterHandler::DropPart(engine::GameObject* root, int ind, bool localFrame, bool zoomFirst) {
    if (!root || ind < 0 || ind >= root->ChildCount()) {
        engine::Log::Error("no building part " + std::to_string(ind) + " to drop");
        return;
    }
    engine::GameObject& part = root->Child(ind);
    const engine::Vec3 landing = localFrame ? part.transform().LocalPosition() : part.transform().Position();
    // Stops the tweens held in dtween and dtween2 before the lines below overwrite these handles;
    // a tween whose handle is lost could not be stopped here any more. Without a camera,
    // PartArrives gets the handle just killed.
    StopFocusOnBabyComingFromHospital();
    DragCamera2D* camera = CameraController();
    // PartArrives waits for the move alone. With zoomFirst, move and zoom both take 0.5 seconds
    // and the part falls when both are done. Otherwise the zoom takes 1 second, and the part
    // starts to fall about halfway through it.
    const float zoomTime = zoomFirst ? kPartCameraMove : 1.0f;
    if (camera && zoomFirst) dtween2 = camera->DoZoomIn(kPartZoomSize, zoomTime);
    if (camera)
        dtween = camera->MoveCameraForCenter(part.transform().Position(), {}, kPartCameraMove, false, true);
    if (camera && !zoomFirst) dtween2 = camera->DoZoomIn(kPartZoomSize, zoomTime);
    StartCoroutine(PartArrives(part.Id(), landing, localFrame, dtween));
}

// Takes the id instead of a pointer because the part may be destroyed during the wait; Resolve
// then gives null and the routine ends. A new drop or pan kills this move through
// StopFocusOnBabyComingFromHospital, which ends the wait early.
engine::Routine CharacterHandler::PartArrives(engine::ObjectId id, engine::Vec3 landing, bool localFrame,
                                              engine::TweenHandle cameraMove) {
    // The part drops once the camera is there, also when something else stopped the camera on its way:
    // a level bought always shows its part.
    co_await engine::WaitUntil([cameraMove] { return !cameraMove.IsPlaying(); });
    engine::GameObject* part = scene().Resolve(id);
    if (!part) co_return;
    // A part that lands at height 2 starts at 27.
    const engine::Vec3 start = landing + engine::Vec3{0, kPartDropHeight, 0};
    engine::TweenSystem& tweens = scene().Tweens();
    if (localFrame)
        part->transform().SetLocalPosition(start);
    else
        part->transform().SetPosition(start);
    // Shown only once it is at its start; before that it would be seen at the landing place first.
    SetShown(part, true);
    engine::TweenHandle drop = localFrame ? tweens.MoveLocal(*part, landing, partFallingTime)
                                          : tweens.Move(*part, landing, partFallingTime);
    // The dust belongs to the impact, so it is made when the fall completes, as a child of the
    // part. Without a dustParticle the part just lands.
    drop.OnComplete([this, part] {
        if (!dustParticle) return;
        engine::GameObject& dust = scene().Instantiate(*dustParticle, part);
        dust.transform().SetLocalPosition({});
        if (auto* effect = dust.GetComponent<engine::ParticleSystem>()) effect->Play();
    });
}

// ---- level reset at start-up ---------------------------------------------------------------------

void CharacterHandler::ShowPartsUpTo(engine::GameObject* root, int ind) {
    if (!root) return;
    // ind is inclusive: 2 shows parts 0, 1 and 2 and hides the rest, and -1 hides them all. The
    // parts appear in place, with no fall and no camera move.
    for (int i = 0; i < root->ChildCount(); ++i) SetShown(&root->Child(i), i <= ind);
}

void CharacterHandler::ShowStack(engine::GameObject* stack, int boxes) {
    // Goes over all kQueueLimit places, not just the filled ones, so boxes from an earlier state
    // are hidden. A count above the limit shows a full stack and no more.
    for (int i = 0; i < kQueueLimit; ++i) ShowBox(stack, i, i < boxes);
}

void CharacterHandler::ResetFeeding_UptoUpgrade(int ind) {
    ShowPartsUpTo(feedingRoot, ind);
}

void CharacterHandler::ResetMilking_UptoUpgrade(int ind) {
    ShowPartsUpTo(milkingRoot, ind);
    SetMilkLevel();
}

void CharacterHandler::ResetMeatFactory_UptoUpgrade(int ind) {
    ShowPartsUpTo(meatFactoryRoot, ind);
    // Drawn from countData as it is now, so the counts must be in place before the resets run.
    ShowStack(meatBoxParent, countData.meatBoxIn_MeatFactoryQueue);
    ShowStack(skinParent, countData.skinIn_MeatFactoryQueue);
}

void CharacterHandler::ResetMilkPackaging_UptoUpgrade(int ind) {
    ShowPartsUpTo(milkPackagingRoot, ind);
    ShowStack(milkBoxParent, countData.milkBoxIn_PackagingQueue);
}

void CharacterHandler::ResetLeatherFactory_UptoUpgrade(int ind) {
    ShowPartsUpTo(leatherFactoryRoot, ind);
    ShowStack(leatherBoxParent, countData.leatherBoxIn_LeatherFactoryQueue);
}

void CharacterHandler::ResetCheeseFactory_UptoUpgrade(int ind) {
    ShowPartsUpTo(cheeseFactoryRoot, ind);
    ShowStack(cheeseBoxParent, countData.cheeseBoxIn_Queue);
}

void CharacterHandler::ResetMilkShakeFactory_UptoUpgrade(int ind) {
    ShowPartsUpTo(milkShakeFactoryRoot, ind);
    ShowStack(milkShakeBoxParent, countData.milkShakeBoxIn_Queue);
}

// ---- camera pans to the stations' managers -------------------------------------------------------

DragCamera2D* CharacterHandler::CameraController() const {
    // Looked up on each call, and null when the object or its component is missing, so callers
    // test the result.
    return dragCamera2D ? dragCamera2D->GetComponent<DragCamera2D>() : nullptr;
}

// Stops the running camera tweens even when there turns out to be no manager to pan to. The new
// move goes into dtween, where the next pan or part drop can stop it in turn.
void CharacterHandler::PanCameraOn(const engine::Animator* manager) {
    StopFocusOnBabyComingFromHospital();
    DragCamera2D* camera = CameraController();
    if (!camera || !manager) return;
    dtween = camera->MoveCameraForCenter(manager->gameObject().transform().Position(), {}, kManagerPan, true,
                                         true);
}

void CharacterHandler::PanCameraOnMilkContainer() {
    PanCameraOn(manager_ForMilkContainer_Anim);
}
void CharacterHandler::PanCameraOnMeatFactory() {
    // The meat factory has two pans, one for each manager: this one goes to the truck's, the next
    // to the skins'.
    PanCameraOn(manager_ForMeatTruck_Anim);
}
void CharacterHandler::PanCameraOnSkin_MeatFactory() {
    PanCameraOn(manager_ForSkinAtMeatFactory_Anim);
}
void CharacterHandler::PanCameraOnMilkPackaging() {
    PanCameraOn(manager_ForMilkPackaging_Anim);
}
void CharacterHandler::PanCameraOnLeatherFactory() {
    PanCameraOn(manager_ForLeatherFactory_Anim);
}
void CharacterHandler::PanCameraOnCheeseFactory() {
    PanCameraOn(manager_ForCheeseFactory_Anim);
}
void CharacterHandler::PanCameraOnMilkShakeFactory() {
    PanCameraOn(manager_ForMilkShakeFactory_Anim);
}

}  // namespace dalvony
