// The level rule of the station records: level-ups and the level functions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/Constants.h"
#include "economy/DataStructure.h"
#include "economy/StationData.h"
#include "economy/UpgradeDataFile.h"
#include "tests/economy/CurrencyTestSupport.h"
#include "tests/economy/EconomyScene.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

// The growth factors as the records hold them: single precision.
const double kValueFactor = double(1.1f);  // 1.100000023841858
const double kEntryFactor = double(1.2f);  // 1.2000000476837158
// 1.25 is exact in single precision, unlike 1.1 and 1.2, so the costs below can be compared with
// plain literals.
const double kCostFactor = double(1.25f);

// Gives each test its own scene and folder. Members are built in the order declared and destroyed
// in reverse: the folder must come before the scene, which takes its path, and still exists while
// the scene is torn down.
class StationLevelsTest : public ::testing::Test {
protected:
    DataStructure& store() { return scene.Store(); }

    dalvony_test::ConstantsGuard constants;
    dalvony_test::TempFolder folder;
    dalvony_test::EconomyScene scene{folder.Path()};
};

TEST_F(StationLevelsTest, FeedingLevelUpGrowsByTheSinglePrecisionFactors) {
    store().gameCurrency = IdleCurrency(1000);
    FeedingData& feeding = store().FeedingInfo;
    feeding.cowCapacity = {5, 0};
    feeding.entryEarning = {1, 1};
    feeding.timeTostay = 10;
    feeding.currentLevelUpgradeCost = {5, 2};

    // One call charges the cost, raises the level, grows the values and stores the balance. The
    // charge is the cost from before the growth: 1000 - 500 leaves 500, whereas 625 would have
    // left 375.
    feeding.LevelUpgrade();

    EXPECT_EQ(feeding.currentLevel, 1);
    EXPECT_DOUBLE_EQ(feeding.cowCapacity.RealValue(), 5 * kValueFactor);
    EXPECT_NE(feeding.cowCapacity.RealValue(), 5.5) << "a double factor 1.1 would give exactly 5.5";
    EXPECT_DOUBLE_EQ(feeding.entryEarning.RealValue(), 10 * kEntryFactor);
    EXPECT_EQ(feeding.timeTostay, 9);
    // 500 * 1.25 is 625, held in normal form; the cost was set as {5, 2}, so the level-up also
    // normalises it.
    EXPECT_TRUE(SameFields(feeding.currentLevelUpgradeCost, {0.625, 3}));
    EXPECT_DOUBLE_EQ(store().gameCurrency.RealValue(), 500);
    // The stored text is 500 as a normal form, so the new balance reaches the preferences without
    // a separate save.
    EXPECT_EQ(scene.Prefs().GetString("mf_gamecurrency"), "0.5,3");
}

TEST_F(StationLevelsTest, EachStationRunsItsOwnFarmEffectAndEvent) {
    struct Case {
        const char* station;
        std::function<void()> levelUp;
        std::string event;
    };
    scene.Step();  // the records start from the base values, as in play
    // (The farm effects are in FarmCallsTest.cpp.)
    DataStructure& s = store();
    s.gameCurrency = IdleCurrency(1e12);
    // The level-ups are kept as callables so that they run one at a time in the loop, after the
    // recorded calls have been cleared.
    const std::vector<Case> cases = {
        {"breeding", [&] { s.BreedingInfo.LevelUpgrade(); }, "breeding_level_upgrade"},
        {"feeding", [&] { s.FeedingInfo.LevelUpgrade(); }, "feeding_level_upgrade"},
        {"milking", [&] { s.MilkingInfo.LevelUpgrade(); }, "milking_level_upgrade"},
        {"milk container", [&] { s.MilkContainerInfo.LevelUpgrade(); }, "milkcontainer_level_upgrade"},
        {"meat factory", [&] { s.MeatFactoryInfo.LevelUpgrade(); }, "meat_factory_level_upgrade"},
        {"milk packaging", [&] { s.MilkPackagingInfo.LevelUpgrade(); }, "milk_packaging_level_upgrade"},
        {"leather", [&] { s.LeatherFactoryInfo.LevelUpgrade(); }, "leatherfactory_level_upgrade"},
        {"cheese", [&] { s.CheeseFactoryInfo.LevelUpgrade(); }, "cheesefactory_level_upgrade"},
        {"ice cream", [&] { s.IceCreamFactoryInfo.LevelUpgrade(); }, "icecreamfactory_level_upgrade"},
        {"milkshake", [&] { s.MilkShakefactoryInfo.LevelUpgrade(); }, "milkshakefactory_level_upgrade"},
        {"chocolate", [&] { s.ChocolateFactoryInfo.LevelUpgrade(); }, "chocolatefactory_level_upgrade"},
    };
    for (const Case& c : cases) {
        scene.ForgetCalls();
        c.levelUp();
        // The whole list is compared, so a second event or some other recorded call would fail as
        // well. Level 1 in the text means the event is sent after the level has been raised.
        const std::vector<std::string> expected = {c.event + " currentlevel=1"};
        EXPECT_EQ(scene.Calls(), expected) << c.station;
    }
    // Every level-up rewrote the save file; the last one is in it.
    DataToSave saved;
    // An empty result means the text was read; the test stops here otherwise, since the fields
    // checked next would mean nothing.
    ASSERT_EQ(ReadUpgradeData(scene.UpgradeDataText(), saved), "");
    EXPECT_EQ(saved.chocolateFactorydata.currentLevel, 1);
    // Breeding was raised first and chocolate last, so finding both shows that a save holds the
    // other stations too.
    EXPECT_EQ(saved.breedingData.currentLevel, 1);
}

TEST_F(StationLevelsTest, TimeStepsAndCaps) {
    MilkingData& milking = store().MilkingInfo;
    // Milking loses two units of time per level, 20 to 18, where feeding loses one.
    milking.timeToGivingMilk = 20;
    milking.LevelUpgrade();
    EXPECT_EQ(milking.timeToGivingMilk, 18);

    // With a cap of 3 the highest level is 2, as levels count from 0.
    Constants::MaxLimit_Feeding = 3;
    FeedingData& feeding = store().FeedingInfo;
    feeding.currentLevel = 2;
    feeding.LevelUpgrade();
    EXPECT_EQ(feeding.currentLevel, 2) << "a level-up at the cap - 1 leaves the level";

    // The breeding limit is set below the current level on purpose: 150 still rises to 151.
    Constants::MaxLimit_Breeding = 100;
    store().BreedingInfo.currentLevel = 150;
    store().BreedingInfo.LevelUpgrade();
    EXPECT_EQ(store().BreedingInfo.currentLevel, 151) << "breeding has no cap of its own";
}

TEST_F(StationLevelsTest, BreedingLevelUp) {
    store().gameCurrency = IdleCurrency(1000);
    BreedingData& breeding = store().BreedingInfo;
    breeding.earningPerSecValue = {1, 0};
    breeding.earningPerSecUpgradeCost = {100, 0};
    breeding.LevelUpgrade();
    EXPECT_DOUBLE_EQ(breeding.earningPerSecValue.RealValue(), kValueFactor);
    EXPECT_DOUBLE_EQ(breeding.earningPerSecUpgradeCost.RealValue(), 125);
    // The old cost of 100 is charged, not the 125 it has grown to.
    EXPECT_DOUBLE_EQ(store().gameCurrency.RealValue(), 900);
    // The difference is the gain of the next level, taken from the value already raised: about
    // 1.21 - 1.1 = 0.11, not the 0.1 of the first step.
    EXPECT_NEAR(breeding.GetDifference().RealValue(), kValueFactor * kValueFactor - kValueFactor, 1e-12);
}

TEST_F(StationLevelsTest, AnUnaffordableLevelUpStopsTheBalanceAtZero) {
    store().gameCurrency = IdleCurrency(100);
    store().FeedingInfo.currentLevelUpgradeCost = IdleCurrency(500);
    // The call does not leave the balance alone when the cost is too high: 100 - 500 ends at {0,
    // 0} instead of -400.
    store().FeedingInfo.LevelUpgrade();
    EXPECT_TRUE(SameFields(store().gameCurrency, {0, 0}));
}

TEST_F(StationLevelsTest, LevelFunctionsStartFromTheBaseValues) {
    UpgradableItem& base = store().baseValue;
    base.feeding = {5, 0};
    base.entry_EarningFeeding = {1, 1};
    base.timeToStay_Feeding = 25;
    base.timeToStay_Milking = 50;
    base.breeding = {2, 0};
    const FeedingData& feeding = store().FeedingInfo;  // the record itself plays no part

    // Level 0 returns the base value with its fields unchanged, and a negative level counts as 0.
    EXPECT_TRUE(SameFields(feeding.GetCapacityValueOFLevel(0), {5, 0}));
    EXPECT_TRUE(SameFields(feeding.GetCapacityValueOFLevel(-3), {5, 0}));
    // The tolerance grows with the result, here about 33.6, because repeated multiplication and
    // std::pow may round differently.
    EXPECT_NEAR(feeding.GetCapacityValueOFLevel(20).RealValue(), 5 * std::pow(kValueFactor, 20), 1e-12 * 34);
    EXPECT_TRUE(SameFields(feeding.GetEntryValueOFLevel(0), {1, 1}));
    EXPECT_NEAR(feeding.GetEntryValueOFLevel(3).RealValue(), 10 * std::pow(kEntryFactor, 3), 1e-12 * 18);
    EXPECT_EQ(feeding.GetTimeValueOFLevel(4), 21);
    EXPECT_EQ(feeding.GetTimeValueOFLevel(-4), 25);
    // Two per level from the base of 50: 50 - 2 * 4 = 42.
    EXPECT_EQ(store().MilkingInfo.GetTimeValueOFLevel(4), 42);
    EXPECT_NEAR(store().BreedingInfo.GetEarningPerKidValueOFLevel(2).RealValue(),
                2 * kValueFactor * kValueFactor, 1e-12);
}

TEST_F(StationLevelsTest, DifferencesShownOnTheUpgradePanel) {
    UpgradableItem& base = store().baseValue;
    base.timeToStay_Feeding = 25;
    base.timeToStay_Milking = 50;
    base.entry_EarningFeeding = {1, 1};
    FeedingData& feeding = store().FeedingInfo;
    // The record is set to what the base values give at level 3, so that level, times and entry
    // earning agree. Feeding stands at 25 - 3 = 22 with 21 next, and milking at 44 with 42 next,
    // hence differences of 1 and 2.
    feeding.currentLevel = 3;
    feeding.timeTostay = 25 - 3;
    feeding.cowCapacity = IdleCurrency(10);
    feeding.entryEarning = IdleCurrency::FromNumber(10 * std::pow(kEntryFactor, 3));
    MilkingData& milking = store().MilkingInfo;
    milking.currentLevel = 3;
    milking.timeToGivingMilk = 50 - 2 * 3;

    EXPECT_EQ(feeding.GetDifference_Time(), 1);
    EXPECT_EQ(milking.GetDifference_Time(), 2);
    EXPECT_DOUBLE_EQ(feeding.GetNextValue().RealValue(), 10 * kValueFactor);
    EXPECT_NEAR(feeding.GetDifference().RealValue(), 10 * kValueFactor - 10, 1e-12);
    // At level 3 the entry earning is about 17.28, and one more step adds a fifth of it, about
    // 3.46.
    EXPECT_NEAR(feeding.GetDifference_EntryEarning().RealValue(),
                10 * std::pow(kEntryFactor, 3) * (kEntryFactor - 1), 1e-9);
    EXPECT_TRUE(SameFields(feeding.GetCurrentUpgradeCost(), feeding.currentLevelUpgradeCost));
    EXPECT_EQ(feeding.GetCurrentTimeToStay(), 22);
    EXPECT_TRUE(SameFields(feeding.GetCowCapacityValue(), IdleCurrency(10)));
}

// Uses a plain TEST because the fixture would create the scene and its store. A record on its own
// must not crash: the level stays 0, the refusal is logged and the level function answers {0, 0}.
TEST(StationLevelsWithoutAStore, ALevelUpIsRefusedAndLogged) {
    LogCapture log;
    FeedingData feeding;
    feeding.LevelUpgrade();
    EXPECT_EQ(feeding.currentLevel, 0);
    EXPECT_TRUE(log.Has("without a DataStructure"));
    EXPECT_TRUE(SameFields(feeding.GetCapacityValueOFLevel(5), {0, 0}));
}

}  // namespace
}  // namespace dalvony
