// What the data store asks of the farm controller and the truck fleet: the farm's share of the start-up
// sequence, the fleet's start one second later, the farm effect of each level-up, and the farm counters
// it reads. Seen on a small farm with the real controller and fleet.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/DataStructure.h"
#include "presentation/SoundController.h"
#include "tests/economy/CurrencyTestSupport.h"
#include "tests/economy/EconomyScene.h"
#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

class FarmCallsTest : public ::testing::Test {
protected:
    CharacterHandler& h() { return farm.Handler(); }
    DataStructure& store() { return farm.Store(); }

    dalvony_test::ConstantsGuard constants;
    dalvony_test::FarmScene farm;
};

int PartsShown(const engine::GameObject* root) {
    int shown = 0;
    for (int i = 0; i < root->ChildCount(); ++i) shown += root->Child(i).ActiveSelf() ? 1 : 0;
    return shown;
}

// The farm's share of the start-up: the milk-stand pool, the walking records read from their file, the
// building parts put back to their level, and Init; then the store is set up.
TEST_F(FarmCallsTest, TheFarmStartsInItsPlaceOfTheStartUpOrder) {
    ASSERT_TRUE(farm.Data().Replace(CharacterHandler::kWalkingCharacterFile,
                                    R"({"walkingCharacterList":[{"characterType":0}]})"));
    farm.Step();
    EXPECT_EQ(h().unusedMilkingStand.size(), 4u);
    EXPECT_EQ(h().walkingCharacterData.walkingCharacterList.size(), 1u);
    EXPECT_EQ(farm.Prefs().GetInt("IsSuperMarketUnlock"), 1) << "the farm's Init ran";
    EXPECT_TRUE(farm.Setups().SetUpSinceLastLook());
    EXPECT_TRUE(SoundController::isplaying(SoundController::BgPlay)) << "the start-up starts the music";
    // Every station's parts are back to its level 0.
    for (engine::GameObject* root :
         {h().feedingRoot, h().milkingRoot, h().meatFactoryRoot, h().milkPackagingRoot,
          h().leatherFactoryRoot, h().cheeseFactoryRoot, h().milkShakeFactoryRoot})
        EXPECT_EQ(PartsShown(root), 1) << root->Parent()->Name();
}

// The fleet starts one second after the rest: then it restores the trucks on the road.
TEST_F(FarmCallsTest, TheTruckFleetStartsOneSecondLater) {
    ASSERT_TRUE(farm.Data().Replace(ExportTruckHandler::kTruckFile,
                                    R"({"truckList":[{"truckType":0,"loadedQuantity":3}]})"));
    farm.Step(50);
    EXPECT_TRUE(farm.Fleet().allTruckInfo.truckList.empty()) << "not before one second";
    farm.Step(15);
    EXPECT_EQ(farm.Fleet().allTruckInfo.truckList.size(), 1u);
}

// A level-up drops the station's next building part; the milk container's refills its milk body.
TEST_F(FarmCallsTest, EachStationsLevelUpRunsItsFarmEffect) {
    farm.Step();
    store().gameCurrency = IdleCurrency(1e12);
    DataStructure& s = store();
    struct Case {
        const char* station;
        std::function<void()> levelUp;
        engine::GameObject* root;
    };
    const std::vector<Case> cases = {
        {"feeding", [&] { s.FeedingInfo.LevelUpgrade(); }, h().feedingRoot},
        {"milking", [&] { s.MilkingInfo.LevelUpgrade(); }, h().milkingRoot},
        {"meat factory", [&] { s.MeatFactoryInfo.LevelUpgrade(); }, h().meatFactoryRoot},
        {"milk packaging", [&] { s.MilkPackagingInfo.LevelUpgrade(); }, h().milkPackagingRoot},
        {"leather", [&] { s.LeatherFactoryInfo.LevelUpgrade(); }, h().leatherFactoryRoot},
        {"cheese", [&] { s.CheeseFactoryInfo.LevelUpgrade(); }, h().cheeseFactoryRoot},
        {"milkshake", [&] { s.MilkShakefactoryInfo.LevelUpgrade(); }, h().milkShakeFactoryRoot},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.root->Child(1).ActiveSelf()) << c.station;
        c.levelUp();
        farm.Step(60);  // the camera goes to the part, then it drops in
        EXPECT_TRUE(c.root->Child(1).ActiveSelf()) << c.station;
    }

    s.MilkContainerInfo.cowCapacity = IdleCurrency(10);
    h().countData.milkQuantityAt_MilkContainer = 5;
    farm.Step(600);
    const float before = h().milkBody->transform().LocalScale().y;
    s.MilkContainerInfo.LevelUpgrade();
    farm.Step(600);
    EXPECT_NE(h().milkBody->transform().LocalScale().y, before);
    EXPECT_FLOAT_EQ(h().milkBody->transform().LocalScale().y, h().MapMilk());
}

// A restart puts every station's building parts back up to the level it saved.
TEST_F(FarmCallsTest, ARestartShowsTheSavedLevelsParts) {
    store().baseValue = dalvony_test::AssetBaseValues();  // a sound save file needs sound times
    farm.Step();
    store().gameCurrency = IdleCurrency(1e9);
    store().FeedingInfo.LevelUpgrade();
    store().MeatFactoryInfo.LevelUpgrade();
    store().MeatFactoryInfo.LevelUpgrade();
    dalvony_test::FarmScene next;
    next.Store().baseValue = dalvony_test::AssetBaseValues();
    next.Data().Replace(DataStructure::kUpgradeDataFile,
                        *farm.Data().ReadAll(DataStructure::kUpgradeDataFile));
    next.Step();
    EXPECT_EQ(PartsShown(next.Handler().feedingRoot), 2);
    EXPECT_EQ(PartsShown(next.Handler().meatFactoryRoot), 3);
    EXPECT_EQ(PartsShown(next.Handler().milkingRoot), 1);
}

TEST_F(FarmCallsTest, FactorySpaceAndMilkDemandFollowTheFarmCounters) {
    farm.Step();
    MilkPackagingFactoryData& packaging = store().MilkPackagingInfo;
    packaging.packingCapacity = {0.5, 1};
    CountData& c = h().countData;
    c.milkQuantityAt_Packaging = 7;
    EXPECT_TRUE(SameFields(packaging.GetSpaceOfCapacity(), {0, 0}));
    EXPECT_FALSE(packaging.CheckIfMilkRequire());
    c.milkQuantityAt_Packaging = 3;
    EXPECT_DOUBLE_EQ(packaging.GetSpaceOfCapacity().RealValue(), 2);
    EXPECT_TRUE(packaging.CheckIfMilkRequire());
    c.milkQuantityAt_Packaging = 5;
    EXPECT_FALSE(packaging.CheckIfMilkRequire()) << "equal is not more";
    c.leatherQuantityAt_LeatherFactory = 5;
    store().LeatherFactoryInfo.packingCapacity = IdleCurrency(8);
    EXPECT_DOUBLE_EQ(store().LeatherFactoryInfo.GetSpaceOfCapacity().RealValue(), 3);
    EXPECT_TRUE(SameFields(store().LeatherFactoryInfo.GetPackingCapacity(), IdleCurrency(8)));
}

TEST_F(FarmCallsTest, PerSecondEarningIsBredCowsTimesTheBreedingEarning) {
    farm.Step();
    store().BreedingInfo.earningPerSecValue = {0.25, 1};
    EXPECT_TRUE(SameFields(store().GetPerSecondEarning(), {0, 0})) << "no cow bred yet";
    h().CowCreatedFromBreeding.Set(3);
    EXPECT_TRUE(store().GetPerSecondEarning() == IdleCurrency(0.75, 1));
}

}  // namespace
}  // namespace dalvony
