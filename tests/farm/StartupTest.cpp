// Init: the opening phase or the running farm, stations shown as bought or locked, lock prices.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/Constants.h"
#include "farm/Character_Navmesh.h"
#include "presentation/SoundController.h"
#include "tests/farm/FarmScene.h"
#include "tests/support/SoundsHeard.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// The data store runs the start-up (the farm's Init among it) at the first frame.
class StartupTest : public ::testing::Test {
protected:
    CharacterHandler& h() { return farm.Handler(); }
    bool Shown(engine::GameObject* object) { return object->ActiveSelf(); }

    dalvony_test::FarmScene farm;
};

// A first start: no agents, counters 0, the camera at the overview, the button groups hidden and the
// hint hand on the breeding buttons.
TEST_F(StartupTest, AFirstStartShowsTheOpeningPhase) {
    h().dragCamera2D->transform().SetLocalPosition({1, 2, 3});
    h()._3dcamera->orthographicSize = 10;
    farm.Step();
    EXPECT_TRUE(h().walkingCharacterData.walkingCharacterList.empty());
    EXPECT_EQ(h().CowCreatedFromBreeding.Get(), 0);
    EXPECT_EQ(h().IsFirstLaunch.Get(), 0);
    EXPECT_EQ(farm.Prefs().GetInt("IsSuperMarketUnlock"), 1);
    EXPECT_EQ(h().dragCamera2D->transform().LocalPosition(), h().cameraParentInitialPosition);
    EXPECT_EQ(h()._3dcamera->orthographicSize, h().defaultFOV);
    for (engine::GameObject* button : {h().settingButton, h().upgradeButton, h().managerRequireButton})
        EXPECT_FALSE(Shown(button)) << button->Name();
    EXPECT_FALSE(Shown(farm.Hud().topHUDSecondaryButtons));
    EXPECT_FALSE(Shown(farm.Hud().bottomHudSecButttons));
    EXPECT_TRUE(Shown(farm.Hud().TapOnBothBabyButtonTutorial));
    EXPECT_FALSE(farm.CameraController().IsInvoking("DoReset"));
    EXPECT_EQ(h().partFallingTime, 0.7f);
    // Levels run up to the station's building parts (three in this farm); breeding and the
    // milk container have 100.
    EXPECT_EQ(Constants::MaxLimit_Feeding, 3);
    EXPECT_EQ(Constants::MaxLimit_MilkShakeFactory, 3);
    EXPECT_EQ(Constants::MaxLimit_Breeding, 100);
    EXPECT_EQ(Constants::MaxLimit_MilkContainer, 100);
    // The data store has put the buildings back to their level 0: part 0 only.
    for (engine::GameObject* root : {h().feedingRoot, h().milkShakeFactoryRoot}) {
        EXPECT_TRUE(root->Child(0).ActiveSelf());
        EXPECT_FALSE(root->Child(1).ActiveSelf());
    }
}

TEST_F(StartupTest, AfterTheOpeningPhaseTheFarmIsShownAndTheCowsSing) {
    dalvony_test::SoundsHeard heard;
    using S = SoundController;
    for (engine::AudioSource* const* cow : {&S::cow0, &S::cow1, &S::cow2, &S::cow3, &S::cow4})
        heard.Watch(*cow, "moo");
    std::vector<std::string> sounds;
    h().IsFirstLaunch.Set(1);
    h().CowCreatedFromBreeding.Set(10);  // the opening phase ended at the tenth calf
    farm.Step();
    // (The manager button is then shown by the refresh, while a place has stalled.)
    for (engine::GameObject* button : {h().settingButton, h().upgradeButton})
        EXPECT_TRUE(Shown(button)) << button->Name();
    EXPECT_TRUE(Shown(farm.Hud().topHUDSecondaryButtons));
    EXPECT_TRUE(Shown(farm.Hud().bottomHudSecButttons));
    EXPECT_TRUE(farm.CameraController().IsInvoking("DoReset"));
    EXPECT_FALSE(Shown(farm.Hud().TapOnBothBabyButtonTutorial));
    for (int frame = 0; frame < 60 * 60; ++frame) {
        farm.Step();
        heard.Collect(sounds);
    }
    EXPECT_GE(sounds.size(), 60u / 10);  // one sound every 5 to 10 seconds, some of them pauses
    EXPECT_LE(sounds.size(), 60u / 5);
}

TEST_F(StartupTest, StationsAreShownBoughtOrLocked) {
    h().IsMilkingUnlock.Set(1);
    h().IsMeatFactoryUnlock.Set(1);
    farm.Step();
    EXPECT_TRUE(Shown(h().milkingRoot->Parent()));
    EXPECT_FALSE(Shown(h().milkingLock));
    EXPECT_FALSE(Shown(&h().manager_ForMilkContainer_Anim->gameObject())) << "milk packaging is still locked";
    EXPECT_TRUE(Shown(&h().manager_ForMeatTruck_Anim->gameObject()));
    EXPECT_TRUE(Shown(&h().manager_ForSkinAtMeatFactory_Anim->gameObject()));
    for (engine::GameObject* root :
         {h().milkPackagingRoot, h().leatherFactoryRoot, h().cheeseFactoryRoot, h().milkShakeFactoryRoot})
        EXPECT_FALSE(Shown(root->Parent())) << root->Parent()->Name();
    for (engine::GameObject* lock :
         {h().milkPackagingLock, h().leatherFactoryLock, h().cheeseFactoryLock, h().milkShakeFactoryLock})
        EXPECT_TRUE(Shown(lock)) << lock->Name();
    EXPECT_FALSE(Shown(&h().manager_ForMilkPackaging_Anim->gameObject()));

    h().IsMilkPackagingUnlock.Set(1);
    h().Init();
    EXPECT_TRUE(Shown(&h().manager_ForMilkContainer_Anim->gameObject()));
    EXPECT_TRUE(Shown(&h().manager_ForMilkPackaging_Anim->gameObject()));
}

TEST_F(StartupTest, LocksShowTheirPricesAndBannersStopPulsing) {
    farm.Step();
    auto* feeding = static_cast<dalvony_test::Pulse*>(h().feedingBanner);
    auto* milkShake = static_cast<dalvony_test::Pulse*>(h().milkShakeFactoryBanner);
    EXPECT_EQ(feeding->stops, 1);
    EXPECT_EQ(milkShake->stops, 1);
    DataStructure& store = farm.Store();
    store.baseValue.unlock_Cost_milking = IdleCurrency(1234);
    store.baseValue.upgradeCost_ChocolateFactory = IdleCurrency(0.5, 16);
    h().Init();
    EXPECT_EQ(h().milkingLockCost.label->text, "1.23K");
    EXPECT_EQ(h().chocolateFactoryLockCost.label->text, "5aa");
    EXPECT_EQ(feeding->stops, 2);
}

// Stalls are counted afresh at every start: the full container and each queue of exactly ten.
TEST_F(StartupTest, StallsAreCountedFromTheCounters) {
    farm.Step();
    DataStructure& store = farm.Store();
    store.MilkContainerInfo.cowCapacity = IdleCurrency(20);
    CountData& c = h().countData;
    c.milkQuantityAt_MilkContainer = 20;
    c.meatBoxIn_MeatFactoryQueue = 10;
    c.skinIn_MeatFactoryQueue = 9;
    c.milkShakeBoxIn_Queue = 10;
    c.iceCreamBoxIn_Queue = 10;  // not among the counted queues
    h().Init();
    EXPECT_EQ(h().managerRequirementCount, 2) << "the container counts only with a milk factory unlocked";
    h().IsMilkShakeFactoryUnlock.Set(1);
    h().Init();
    EXPECT_EQ(h().managerRequirementCount, 3);
}

// Milk already booked for a truck cannot be ordered by a tap, so a restart does not count the container
// as a stall again while its truck is on the way.
TEST_F(StartupTest, MilkBookedForATruckIsNoStallAtStart) {
    farm.Step();
    farm.Store().MilkContainerInfo.cowCapacity = IdleCurrency(20);
    h().IsMilkPackagingUnlock.Set(1);
    CountData& c = h().countData;
    c.milkQuantityAt_MilkContainer = 20;
    c.emptytruck_StartedForMilkPackaging = 5;
    h().Init();
    EXPECT_EQ(h().managerRequirementCount, 0);
    c.emptytruck_StartedForMilkPackaging = 0;
    h().Init();
    EXPECT_EQ(h().managerRequirementCount, 1);
}

// The first tap on the feeding wait-area manager removes its hint hand for good; later starts remove it
// at Init.
TEST_F(StartupTest, TheFeedingWaitAreaHandGoesAfterTheFirstTap) {
    farm.Step();
    // Two cows wait in the feeding wait area, with milking open and room in it: both leave.
    h().IsMilkingUnlock.Set(1);
    farm.Store().MilkingInfo.cowCapacity = IdleCurrency(4);
    for (const char* name : {"CowA", "CowB"}) {
        auto& cow = h().feedingQueue_characterParent->CreateChild(name).AddComponent<Character_Navmesh>();
        auto record = std::make_shared<CharacterPathData>();
        record->characterType = Type::CowAtFeeding_InQueue;
        cow.TakeRecord(record);
    }
    h().CowInFeeding_Queue.Set(2);
    h().SendAllCowToMilking();
    EXPECT_EQ(h().feedingQueue_characterParent->ChildCount(), 0);
    EXPECT_EQ(h().characterParent->ChildCount(), 2) << "both cows are on their way to milking";
    EXPECT_EQ(farm.Prefs().GetInt("FeedingQueueTapTutorial"), 1);
    farm.Step();
    EXPECT_EQ(h().popUp_ForFeedingWaitArea_Anim->Find("Hand"), nullptr);

    dalvony_test::FarmScene later;
    later.Handler().FeedingQueueTapTutorial.Set(1);
    later.Step(2);
    EXPECT_EQ(later.Handler().popUp_ForFeedingWaitArea_Anim->Find("Hand"), nullptr);
}

TEST_F(StartupTest, ResetCameraStopsTheFocusInFlight) {
    engine::GameObject& camera = h()._3dcamera->gameObject();
    h().CowCreatedFromBreeding.Set(10);
    h().movingToHospital = farm.Scene().Tweens().Move(camera, {10, 0, 0}, 5);
    h().dtween = farm.Scene().Tweens().Move(camera, {20, 0, 0}, 5);
    h().ResetCamera(0);
    EXPECT_FALSE(h().movingToHospital.IsPlaying());
    EXPECT_FALSE(h().dtween.IsPlaying());
    EXPECT_EQ(camera.transform().Position(), (engine::Vec3{0, 0, 0})) << "stopped, not completed";
    EXPECT_TRUE(farm.CameraController().IsInvoking("DoReset"));
}

}  // namespace
}  // namespace dalvony
