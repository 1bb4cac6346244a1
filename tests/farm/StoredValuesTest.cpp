// The controller's values in the preference store: exact keys, absent values, the flag texts.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

struct IntKey {
    StoredInt CharacterHandler::*value;
    const char* key;
};
const IntKey kIntKeys[] = {
    {&CharacterHandler::CowCreatedFromBreeding, "cowcreatedfrombreeding"},
    {&CharacterHandler::CowCount_WhoStartForFeeding, "CowCount_WhoStartForFeeding"},
    {&CharacterHandler::CowInFeeding, "cow_in_feeding"},
    {&CharacterHandler::CowCount_WhoStartForFeeding_Queue, "CowCount_WhoStartForFeeding_queue"},
    {&CharacterHandler::CowInFeeding_Queue, "cow_in_feeding_queue"},
    {&CharacterHandler::CowCount_WhoStartedForMilking, "CowCount_WhoStartedForMilking"},
    {&CharacterHandler::CowInMilking, "cow_in_milking"},
    {&CharacterHandler::CowCount_WhoStartedForMilkingQueue, "CowCount_WhoStartForMilking_Queue"},
    {&CharacterHandler::CowInMilking_Queue, "cow_in_milking_queue"},
    {&CharacterHandler::CowCount_WhoStartedForMeatFactory, "CowCount_WhoStartForMeatFactory"},
    {&CharacterHandler::CowInMeatFactory, "cow_in_meatfactory"},
    {&CharacterHandler::IsMilkingUnlock, "IsMilkingUnlock"},
    {&CharacterHandler::IsMeatFactoryUnlock, "IsMeatFactoryUnlock"},
    {&CharacterHandler::IsMilkPackagingUnlock, "IsMilkPackagingUnlock"},
    {&CharacterHandler::IsLeatherFactoryUnlock, "IsLeatherFactoryUnlock"},
    {&CharacterHandler::IsCheeseFactoryUnlock, "IsCheeseFactoryUnlock"},
    {&CharacterHandler::IsIceCreamFactoryUnlock, "IsIceCreamFactoryUnlock"},
    {&CharacterHandler::IsMilkShakeFactoryUnlock, "IsMilkShakeFactoryUnlock"},
    {&CharacterHandler::IsChocolateFactoryUnlock, "IsChocolateFactoryUnlock"},
    {&CharacterHandler::IsSuperMarketUnlock, "IsSuperMarketUnlock"},
    {&CharacterHandler::IsFirstLaunch, "IsFirstLaunch"},
    {&CharacterHandler::FeedingQueueTapTutorial, "FeedingQueueTapTutorial"},
};

struct FlagKey {
    StoredFlag CharacterHandler::*value;
    const char* key;
};
const FlagKey kFlagKeys[] = {
    {&CharacterHandler::isFillingMeatTruck, "isFillingMeatTruck"},
    {&CharacterHandler::isFillingSkinTruck, "isFillingSkinTruck"},
    {&CharacterHandler::isFillingMilkBoxTruck, "isFillingMilkBoxTruck"},
    {&CharacterHandler::isFillingLeatherBoxTruck, "isFillingLeatherBoxTruck"},
    {&CharacterHandler::isFillingCheeseBoxTruck, "isFillingCheeseBoxTruck"},
    {&CharacterHandler::isFillingIceCreamBoxTruck, "isFillingIceCreamBoxTruck"},
    {&CharacterHandler::isFillingMilkShakeBoxTruck, "isFillingMilkShakeBoxTruck"},
    {&CharacterHandler::isFillingChocolateBoxTruck, "isFillingChocolateBoxTruck"},
};

TEST(StoredValuesTest, CountersAndUnlockFlagsAreIntegersUnderTheirKeys) {
    dalvony_test::FarmScene farm;
    CharacterHandler& h = farm.Handler();
    for (const IntKey& k : kIntKeys) {
        EXPECT_EQ((h.*k.value).Get(), 0) << k.key << " absent";
        (h.*k.value).Set(3);
        EXPECT_EQ(farm.Prefs().GetInt(k.key, -1), 3) << k.key;
        (h.*k.value).Add(-5);
        EXPECT_EQ(farm.Prefs().GetInt(k.key, -1), -2) << k.key;
    }
}

TEST(StoredValuesTest, TruckFillingFlagsAreTheTextsTrueAndFalse) {
    dalvony_test::FarmScene farm;
    CharacterHandler& h = farm.Handler();
    for (const FlagKey& k : kFlagKeys) {
        EXPECT_FALSE((h.*k.value).Get()) << k.key << " absent";
        (h.*k.value).Set(true);
        EXPECT_EQ(farm.Prefs().GetString(k.key), "true") << k.key;
        (h.*k.value).Set(false);
        EXPECT_EQ(farm.Prefs().GetString(k.key), "false") << k.key;
    }
}

// Values written to the store behind the controller's back are seen after ReloadStoredValues; a flag
// text that is neither "true" nor "false" reads as false and is logged.
TEST(StoredValuesTest, ReloadingReadsTheStoreAgain) {
    dalvony_test::FarmScene farm;
    CharacterHandler& h = farm.Handler();
    EXPECT_EQ(h.CowInMilking.Get(), 0);
    EXPECT_FALSE(h.isFillingSkinTruck.Get());
    farm.Prefs().SetInt("cow_in_milking", 4);
    farm.Prefs().SetString("isFillingSkinTruck", "true");
    farm.Prefs().SetString("isFillingMeatTruck", "yes");
    EXPECT_EQ(h.CowInMilking.Get(), 0) << "kept until reloaded";
    h.ReloadStoredValues();
    EXPECT_EQ(h.CowInMilking.Get(), 4);
    EXPECT_TRUE(h.isFillingSkinTruck.Get());
    engine::Log::StartCapture();
    EXPECT_FALSE(h.isFillingMeatTruck.Get());
    EXPECT_TRUE(engine::Log::Captured("\"isFillingMeatTruck\" holds \"yes\""));
    engine::Log::StopCapture();
}

}  // namespace
}  // namespace dalvony
