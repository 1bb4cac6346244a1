// Init: the scene state after all saved data is read and the station levels are restored.

#include "economy/Constants.h"
#include "farm/CharacterHandler.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "presentation/UIHandler.h"

namespace dalvony {
namespace {

// Skips a missing manager, because the object to show is reached through the animator itself.
void ShowManager(engine::Animator* manager, bool shown) {
    if (manager) SetShown(&manager->gameObject(), shown);
}

// A station's building is the parent of its root; its lock stands in for it until it is bought.
void ShowBought(bool bought, engine::GameObject* root, engine::GameObject* lock) {
    // The building is read through the root, so the root is tested first. With no root, only the
    // lock is switched.
    if (root) SetShown(root->Parent(), bought);
    // Always the opposite of the building: bought gives building shown and lock hidden, not bought
    // gives the reverse.
    SetShown(lock, !bought);
}

}  // namespace

// Needs countData to be loaded already, since the manager count below is worked out from it. It
// also writes the supermarket's flag as 1 on each run, so that station counts as unlocked whatever
// was stored before.
void CharacterHandler::Init() {
    IsSuperMarketUnlock.Set(1);
    WriteLevelLimits();
    StopBannerPulsing();
    // Depends on the milk container's present capacity and on whether a milk factory is unlocked,
    // so station levels and unlock flags must be in place before this call.
    managerRequirementCount = countData.GetNumberOfManagerWhichNeedToTap(Capacity(FarmStation::MilkContainer),
                                                                         AnyMilkFactoryUnlocked());
    partFallingTime = 0.7f;
    ShowOpeningPhaseOrFarm();
    WriteLockCosts();
    ShowLockedAndBoughtStations();
    // Once the flag is 1 the hand is destroyed, not hidden, so nothing can show it again in this
    // scene. The pop-up around it stays.
    if (FeedingQueueTapTutorial.Get() == 1 && popUp_ForFeedingWaitArea_Anim)
        if (engine::GameObject* hand = popUp_ForFeedingWaitArea_Anim->Find("Hand")) scene().Destroy(*hand);
    SetMilkLevel();
    // Set last, so the flag is true only when each step above has run.
    initialised_ = true;
}

// Breeding and the milk container get a fixed limit of 100. The limits in the table follow the
// scene: a feeding root with 12 children gives MaxLimit_Feeding = 12, so adding or removing a
// child object changes how far the station can be upgraded.
void CharacterHandler::WriteLevelLimits() {
    Constants::MaxLimit_Breeding = 100;
    Constants::MaxLimit_MilkContainer = 100;
    // The other stations have one building part per level.
    const struct {
        // Points at the constant itself, so the loop below writes straight into Constants.
        int* limit;
        engine::GameObject* root;
    } stations[] = {
        {&Constants::MaxLimit_Feeding, feedingRoot},
        {&Constants::MaxLimit_Milking, milkingRoot},
        {&Constants::MaxLimit_MeatFactory, meatFactoryRoot},
        {&Constants::MaxLimit_MilkPackaging, milkPackagingRoot},
        {&Constants::MaxLimit_LeatherFactory, leatherFactoryRoot},
        {&Constants::MaxLimit_CheeseFactory, cheeseFactoryRoot},
        {&Constants::MaxLimit_MilkShakeFactory, milkShakeFactoryRoot},
    };
    // A station without a root keeps whatever limit it had before.
    for (const auto& station : stations)
        if (station.root) *station.limit = station.root->ChildCount();
}

void CharacterHandler::StopBannerPulsing() {
    // The operation is called by its name, so the banners need no common type beyond
    // engine::Component. Renaming it on the banner's side would not show up as a compile error
    // here.
    for (engine::Component* banner : {feedingBanner, milkingBanner, meatFactoryBanner, milkPackagingBanner,
                                      leatherFactoryBanner, cheeseFactoryBanner, milkShakeFactoryBanner})
        if (banner) banner->CallOperation("StopAnimation", 4);
}

// Splits on IsFirstLaunch, which reads against its name: 0 means the opening phase is still
// running, and any other value means it is over.
void CharacterHandler::ShowOpeningPhaseOrFarm() {
    const bool openingOver = IsFirstLaunch.Get() != 0;
    if (openingOver) {
        ResetCamera(0);
        StartCoroutine(PlayCowSound());
    } else {
        // The opening phase keeps the camera on the overview and points at the breeding buttons.
        if (dragCamera2D) dragCamera2D->transform().SetLocalPosition(cameraParentInitialPosition);
        if (_3dcamera) _3dcamera->orthographicSize = defaultFOV;
        if (UIHandler* ui = UIHandler::Instance()) ui->EnableHandOnBaby();
    }
    // Both outcomes are written explicitly, so the buttons end up right however the scene was
    // left: hidden during the opening phase, shown after it.
    for (engine::GameObject* button : {settingButton, upgradeButton, managerRequireButton})
        SetShown(button, openingOver);
    if (UIHandler* ui = UIHandler::Instance()) ui->ShowSecondaryButtonGroups(openingOver);
}

// Remembers the notation in force before writing the labels, so lockCostNotation_ tells which
// notation the lock prices are currently written in. A lock without a label is passed over, but
// each entry of Locks() must have its cost and price set, as both are dereferenced.
void CharacterHandler::WriteLockCosts() {
    lockCostNotation_ = CurrentNotation();
    for (const StationLock& lock : Locks()) {
        if (lock.cost->label) lock.cost->label->text = AmountText(*lock.price);
    }
}

// Walks one table so that building, lock and managers of a station always follow the same flag.
// With the meat factory unlocked, for example, its building and both its managers appear and its
// lock disappears.
void CharacterHandler::ShowLockedAndBoughtStations() {
    const struct {
        const StoredInt& flag;
        engine::GameObject* root;
        engine::GameObject* lock;
        // The lists live as long as the table because they are written in its initialiser. A row
        // copied out to outlive the table would be left with a dangling list.
        std::initializer_list<engine::Animator*> managers;
    } stations[] = {
        {IsMilkingUnlock, milkingRoot, milkingLock, {}},
        {IsMeatFactoryUnlock,
         meatFactoryRoot,
         meatFactoryLock,
         {manager_ForMeatTruck_Anim, manager_ForSkinAtMeatFactory_Anim}},
        {IsMilkPackagingUnlock, milkPackagingRoot, milkPackagingLock, {manager_ForMilkPackaging_Anim}},
        {IsLeatherFactoryUnlock, leatherFactoryRoot, leatherFactoryLock, {manager_ForLeatherFactory_Anim}},
        {IsCheeseFactoryUnlock, cheeseFactoryRoot, cheeseFactoryLock, {manager_ForCheeseFactory_Anim}},
        {IsMilkShakeFactoryUnlock,
         milkShakeFactoryRoot,
         milkShakeFactoryLock,
         {manager_ForMilkShakeFactory_Anim}},
    };
    for (const auto& station : stations) {
        const bool bought = Unlocked(station.flag);
        ShowBought(bought, station.root, station.lock);
        for (engine::Animator* manager : station.managers) ShowManager(manager, bought);
    }
    // The milk container's manager sends milk to milk packaging, so he needs both.
    ShowManager(manager_ForMilkContainer_Anim, Unlocked(IsMilkingUnlock) && Unlocked(IsMilkPackagingUnlock));
    // The ice cream and chocolate factories keep whatever the scene shows.
}

// Calls Forget on each listed value. The lists are kept by hand, so a new stored member that
// should be forgotten with the others has to be entered here too. The flags need a second loop
// because StoredFlag and StoredInt cannot share one initialiser list.
void CharacterHandler::ReloadStoredValues() {
    for (StoredInt* value : {&CowCreatedFromBreeding,
                             &CowCount_WhoStartForFeeding,
                             &CowInFeeding,
                             &CowCount_WhoStartForFeeding_Queue,
                             &CowInFeeding_Queue,
                             &CowCount_WhoStartedForMilking,
                             &CowInMilking,
                             &CowCount_WhoStartedForMilkingQueue,
                             &CowInMilking_Queue,
                             &CowCount_WhoStartedForMeatFactory,
                             &CowInMeatFactory,
                             &IsMilkingUnlock,
                             &IsMeatFactoryUnlock,
                             &IsMilkPackagingUnlock,
                             &IsLeatherFactoryUnlock,
                             &IsCheeseFactoryUnlock,
                             &IsIceCreamFactoryUnlock,
                             &IsMilkShakeFactoryUnlock,
                             &IsChocolateFactoryUnlock,
                             &IsSuperMarketUnlock,
                             &IsFirstLaunch,
                             &FeedingQueueTapTutorial,
                             &Hospital_TapTutorial,
                             &KinderHome_TapTutorial})
        value->Forget();
    for (StoredFlag* flag : {&isFillingMeatTruck, &isFillingSkinTruck, &isFillingMilkBoxTruck,
                             &isFillingLeatherBoxTruck, &isFillingCheeseBoxTruck, &isFillingIceCreamBoxTruck,
                             &isFillingMilkShakeBoxTruck, &isFillingChocolateBoxTruck})
        flag->Forget();
}

// Ties each name to a method so that it can be called by string. The string is the contract: a
// method may be renamed freely, but a changed string no longer matches callers using the old one.
// The hint, unlock and upgrade operations are added by DeclareHandsOperations.
void CharacterHandler::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&CharacterHandler::DisableMilkContainerManager>("DisableMilkContainerManager");
    ops.Add<&CharacterHandler::OnTapMilkContainer>("OnTapMilkContainer");
    ops.Add<&CharacterHandler::SendAllCowToMilking>("SendAllCowToMilking");
    ops.Add<&CharacterHandler::SendAllCowToMeatFactory>("SendAllCowToMeatFactory");
    ops.Add<&CharacterHandler::IncreaseMilk>("IncreaseMilk");
    ops.Add<&CharacterHandler::SaveLevelData>("SaveLevelData");
    ops.Add<&CharacterHandler::StopFocusOnBabyComingFromHospital>("StopFocusOnBabyComingFromHospital");
    DeclareHandsOperations(ops);
    DeclareCowOperations(ops);
}

}  // namespace dalvony
