// The per-frame refresh: labels, the manager button, locks, manager whistles, pop-ups, bars.

#include <gtest/gtest.h>

#include <string>

#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// Builds a record with just its time left set, which is what the bar tests vary; its other fields
// keep their defaults.
CharacterRecord Staying(float secondsLeft) {
    auto record = std::make_shared<CharacterPathData>();
    record->remainTimeToStay = secondsLeft;
    return record;
}

class RefreshTest : public ::testing::Test {
protected:
    void SetUp() override { farm.Step(); }

    CharacterHandler& h() { return farm.Handler(); }
    DataStructure& store() { return farm.Store(); }
    bool Shown(engine::GameObject* object) { return object->ActiveSelf(); }

    dalvony_test::FarmScene farm;
};

// The feeding label adds two counters, 3 + 2 = 5, and shortens the capacity from 12345 to 12.35K.
// The milk shake label takes its count straight from countData.
TEST_F(RefreshTest, CountLabelsShowTheCountOverTheCapacity) {
    store().FeedingInfo.cowCapacity = IdleCurrency(12345);
    h().CowInFeeding.Set(3);
    h().CowCount_WhoStartForFeeding.Set(2);
    store().MilkShakefactoryInfo.packingCapacity = IdleCurrency(40);
    h().countData.milkQuantityAt_MilkShakeFactory = 7;
    farm.Step();
    EXPECT_EQ(h().feedingCountLabel->text, "5/12.35K");
    EXPECT_EQ(h().milkShakeFactoryCountLabel->text, "7/40");
    // The test sets no capacity for the ice cream factory, so it checks just that the text starts
    // with a count of zero.
    EXPECT_EQ(h().iceCreamFactoryCountLabel->text.find("0/"), 0u);
    // The count alone changes here, with the capacity left at 40, and the label must still be
    // rewritten.
    h().countData.milkQuantityAt_MilkShakeFactory = 8;
    farm.Step();
    EXPECT_EQ(h().milkShakeFactoryCountLabel->text, "8/40");
}

// Two cows with 10 s and 20 s left on a 30 s station: the bar is half full and reads "15".
TEST_F(RefreshTest, ABarShowsTheShareDoneAndTheAverageSecondsLeft) {
    // The average left is (10 + 20) / 2 = 15 s, and the share done is (30 - 15) / 30 = 0.5.
    store().FeedingInfo.timeTostay = 30;
    h().listOfCow_Feeding = {Staying(10), Staying(20)};
    farm.Step();
    EXPECT_FLOAT_EQ(h().feedingProgressBar.fill->fillAmount, 0.5f);
    EXPECT_EQ(h().feedingProgressBar.timer->text, "15");
    EXPECT_TRUE(h().feedingProgressBar.fill->gameObject().Parent()->ActiveSelf());
}

TEST_F(RefreshTest, ABarIsHiddenWithNothingLeftToDo) {
    engine::GameObject* bar = h().meatFactoryProgressBar.fill->gameObject().Parent();
    store().MeatFactoryInfo.meat_And_Skin_ProductionTime = 10;
    // There are two ways to have nothing left: no records at all, and records whose time has run
    // down to zero. Both must hide the bar.
    for (const auto& records :
         {std::vector<CharacterRecord>{}, std::vector<CharacterRecord>{Staying(0), Staying(0)}}) {
        // A record with 3 s left brings the bar up first, so that finding it hidden afterwards
        // proves a change and not a state it was already in.
        h().listOfCow_MeatFactory = {Staying(3)};
        farm.Step();
        ASSERT_TRUE(bar->ActiveSelf());
        h().listOfCow_MeatFactory = records;
        farm.Step();
        EXPECT_FALSE(bar->ActiveSelf()) << records.size() << " records";
    }
    // A station time of zero never divides by zero; a record left over from a longer time stays in range.
    store().MeatFactoryInfo.meat_And_Skin_ProductionTime = 0;
    h().listOfCow_MeatFactory = {Staying(3)};
    farm.Step();
    EXPECT_EQ(h().meatFactoryProgressBar.fill->fillAmount, 0.0f);
    // With 3 s left on a 2 s station the share done would be (2 - 3) / 2 = -0.5, so the fill is
    // held at 0 while the timer still reads the true 3.
    store().MeatFactoryInfo.meat_And_Skin_ProductionTime = 2;
    farm.Step();
    EXPECT_EQ(h().meatFactoryProgressBar.fill->fillAmount, 0.0f);
    EXPECT_EQ(h().meatFactoryProgressBar.timer->text, "3");
}

TEST_F(RefreshTest, TheManagerButtonShowsWhileAPlaceHasStalled) {
    farm.Step();
    EXPECT_FALSE(Shown(h().managerRequireButton));
    // The same counter decides whether the button shows and gives the text on it.
    h().managerRequirementCount = 2;
    farm.Step();
    EXPECT_TRUE(Shown(h().managerRequireButton));
    EXPECT_EQ(h().requireManagerToClick->text, "2");
}

// With 9 calves the milking lock does not pulse however rich the player is; with 11 it pulses while
// the money exceeds the price and stops as soon as the money falls to the price.
TEST_F(RefreshTest, ALockPulsesWhileThePlayerCanAffordItsStation) {
    // The price is read from the store, so the test holds whatever the scene charges for milking.
    const IdleCurrency price = store().baseValue.unlock_Cost_milking;
    // The cast is unchecked, so it depends on the scene having put its own Pulse into this slot.
    // That type also counts the stops, which are read below.
    auto* pulse = static_cast<dalvony_test::Pulse*>(h().milkingLockCost.pulse);
    store().gameCurrency = price * 1000;
    h().CowCreatedFromBreeding.Set(9);
    farm.Step();
    EXPECT_FALSE(pulse->Enabled());
    // The colour follows the money alone. With 9 calves the lock already has its affordable colour
    // while the pulse still waits.
    EXPECT_EQ(h().milkingLockCost.background->color, h().enableColor);

    h().CowCreatedFromBreeding.Set(11);
    farm.Step();
    EXPECT_TRUE(pulse->Enabled());
    // Money equal to the price is not enough, the same strict comparison the purchase makes, so
    // both the pulse and the colour must turn back.
    store().gameCurrency = price;
    farm.Step();
    EXPECT_FALSE(pulse->Enabled());
    // One stop shows that the pulse was ended by a call when the money fell, and that the frames
    // before it made none.
    EXPECT_EQ(pulse->stops, 1);
    EXPECT_EQ(h().milkingLockCost.background->color, h().disableColor);

    // Other locks pulse without waiting for calves; bought stations are left alone.
    auto* meatPulse = static_cast<dalvony_test::Pulse*>(h().meatFactoryLockCost.pulse);
    store().gameCurrency = store().baseValue.unlock_Cost_meatFactory * 2;
    h().CowCreatedFromBreeding.Set(0);
    farm.Step();
    EXPECT_TRUE(meatPulse->Enabled());
    // The station is marked as bought and the money emptied in the same frame. An unbought lock
    // would stop pulsing for lack of money, so a pulse that goes on shows that the refresh skips
    // bought stations.
    h().IsMeatFactoryUnlock.Set(1);
    store().gameCurrency = IdleCurrency{};
    farm.Step();
    EXPECT_TRUE(meatPulse->Enabled());
}

// A manager whistles while an export truck loads at his station, and returns to idle after.
TEST_F(RefreshTest, ManagersWhistleWhileTheirTruckLoads) {
    // The loading state is set through a function because the milk container uses a plain bool,
    // while the other stations have flags that are written with Set.
    struct Manager {
        engine::Animator* CharacterHandler::*figure;
        std::function<void(CharacterHandler&, bool)> loading;
    };
    const Manager managers[] = {
        {&CharacterHandler::manager_ForMilkContainer_Anim,
         [](CharacterHandler& c, bool on) { c.isNeedMilkContainerManagerAnimation = on; }},
        {&CharacterHandler::manager_ForMeatTruck_Anim,
         [](CharacterHandler& c, bool on) { c.isFillingMeatTruck.Set(on); }},
        {&CharacterHandler::manager_ForSkinAtMeatFactory_Anim,
         [](CharacterHandler& c, bool on) { c.isFillingSkinTruck.Set(on); }},
        {&CharacterHandler::manager_ForMilkPackaging_Anim,
         [](CharacterHandler& c, bool on) { c.isFillingMilkBoxTruck.Set(on); }},
        {&CharacterHandler::manager_ForLeatherFactory_Anim,
         [](CharacterHandler& c, bool on) { c.isFillingLeatherBoxTruck.Set(on); }},
        {&CharacterHandler::manager_ForCheeseFactory_Anim,
         [](CharacterHandler& c, bool on) { c.isFillingCheeseBoxTruck.Set(on); }},
        {&CharacterHandler::manager_ForMilkShakeFactory_Anim,
         [](CharacterHandler& c, bool on) { c.isFillingMilkShakeBoxTruck.Set(on); }},
    };
    // Each pass turns one station's loading on and off again, so the next pass starts with all
    // seven managers idle.
    for (const Manager& m : managers) {
        engine::Animator& figure = *(h().*m.figure);
        m.loading(h(), true);
        farm.Step();
        EXPECT_TRUE(figure.GetBool("DoWhistle")) << figure.gameObject().Name();
        // The two animator flags must be opposites: whistling clears idle, and the end of loading
        // sets it again.
        EXPECT_FALSE(figure.GetBool("DoIdle"));
        // The whole table is read while one truck loads, which catches a manager wired to another
        // station's flag: his own entry must be true and the other six false.
        for (const Manager& other : managers)
            EXPECT_EQ((h().*other.figure)->GetBool("DoWhistle"), &other == &m) << "only one truck loads";
        m.loading(h(), false);
        farm.Step();
        EXPECT_FALSE(figure.GetBool("DoWhistle"));
        EXPECT_TRUE(figure.GetBool("DoIdle"));
    }
}

TEST_F(RefreshTest, QueuePopUpsAskForATapWhileBoxesWaitAndNoTruckLoads) {
    // All six loading flags are of the same type here, so a member pointer is enough and no
    // function is needed.
    struct PopUp {
        engine::GameObject* CharacterHandler::*marker;
        std::int32_t CountData::*queued;
        StoredFlag CharacterHandler::*loading;
    };
    const PopUp popUps[] = {
        {&CharacterHandler::popUp_ForMeatTruck_Anim, &CountData::meatBoxIn_MeatFactoryQueue,
         &CharacterHandler::isFillingMeatTruck},
        {&CharacterHandler::popUp_ForSkinAtMeatFactory_Anim, &CountData::skinIn_MeatFactoryQueue,
         &CharacterHandler::isFillingSkinTruck},
        {&CharacterHandler::popUp_ForMilkPackaging_Anim, &CountData::milkBoxIn_PackagingQueue,
         &CharacterHandler::isFillingMilkBoxTruck},
        {&CharacterHandler::popUp_ForLeatherFactory_Anim, &CountData::leatherBoxIn_LeatherFactoryQueue,
         &CharacterHandler::isFillingLeatherBoxTruck},
        {&CharacterHandler::popUp_ForCheeseFactory_Anim, &CountData::cheeseBoxIn_Queue,
         &CharacterHandler::isFillingCheeseBoxTruck},
        {&CharacterHandler::popUp_ForMilkShakeFactory_Anim, &CountData::milkShakeBoxIn_Queue,
         &CharacterHandler::isFillingMilkShakeBoxTruck},
    };
    // Each marker goes through three states: hidden with an empty queue, shown with one box
    // waiting, and hidden again once loading starts, although the box is still queued.
    for (const PopUp& p : popUps) {
        engine::GameObject* marker = h().*p.marker;
        farm.Step();
        EXPECT_FALSE(Shown(marker)) << marker->Name();
        h().countData.*p.queued = 1;
        farm.Step();
        EXPECT_TRUE(Shown(marker)) << marker->Name();
        (h().*p.loading).Set(true);
        farm.Step();
        EXPECT_FALSE(Shown(marker)) << marker->Name();
        (h().*p.loading).Set(false);
        // The queue and the flag are put back so that no marker is judged with an earlier row's
        // boxes still waiting.
        h().countData.*p.queued = 0;
    }
    // The wait areas count cows instead of boxes. One cow queued after feeding must raise that
    // area's pop-up and leave the milking one hidden.
    h().CowInFeeding_Queue.Set(1);
    farm.Step();
    EXPECT_TRUE(Shown(h().popUp_ForFeedingWaitArea_Anim));
    EXPECT_FALSE(Shown(h().popUp_ForMilkingWaitArea_Anim));
}

// The milk container's pop-up hides while a truck loads at the container, and whenever every
// unlocked milk factory is full.
TEST_F(RefreshTest, TheMilkContainerPopUpWantsAFactoryWithRoom) {
    engine::GameObject* popUp = h().popUp_ForMilkContainer_Anim;
    store().CheeseFactoryInfo.packingCapacity = IdleCurrency(5);
    // Milk waiting in the container is not enough by itself; the pop-up also needs an unlocked
    // factory that can take it.
    h().countData.milkQuantityAt_MilkContainer = 3;
    farm.Step();
    EXPECT_FALSE(Shown(popUp)) << "no milk factory is unlocked";
    h().IsCheeseFactoryUnlock.Set(1);
    farm.Step();
    EXPECT_TRUE(Shown(popUp));
    // The container has a plain bool of its own for a loading truck. The milk and the room are
    // unchanged, so this flag alone hides the pop-up.
    h().isFillingTruckAtMilkContainer = true;
    farm.Step();
    EXPECT_FALSE(Shown(popUp));
    h().isFillingTruckAtMilkContainer = false;
    // The cheese factory now holds 5 of its capacity of 5. As it is the one unlocked milk factory,
    // nowhere has room left.
    h().countData.milkQuantityAt_CheeseFactory = 5;
    farm.Step();
    EXPECT_FALSE(Shown(popUp));
}

TEST_F(RefreshTest, NothingIsShownBeforeInit) {
    // The fixture's farm has already been stepped in SetUp, so a second scene is needed to see the
    // state before start-up.
    dalvony_test::FarmScene fresh;
    fresh.Store().SetEnabled(false);  // its start-up, Init among it, does not run
    fresh.Handler().managerRequirementCount = 3;
    // Two frames pass, and the label is still empty, so the refresh does nothing until Init has
    // run.
    fresh.Step(2);
    EXPECT_EQ(fresh.Handler().feedingCountLabel->text, "");
    EXPECT_TRUE(fresh.Handler().managerRequireButton->ActiveSelf()) << "untouched";
}

}  // namespace
}  // namespace dalvony
