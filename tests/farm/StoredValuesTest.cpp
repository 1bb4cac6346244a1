// The controller's values in the preference store: exact keys, absent values, the flag texts.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

// The member pointer lets one loop run the same checks on many fields. Counter rows leave `most`
// at its default, while the unlock and tutorial flags give 1, because they may hold only 0 or 1.
struct IntKey {
    StoredInt CharacterHandler::*value;
    const char* key;
    int most = kMostStoredCount;  // the largest value the game holds there
};
// A key cannot be derived from its member's name: CowCount_WhoStartedForMilkingQueue is kept under
// "CowCount_WhoStartForMilking_Queue", and upper and lower case vary from row to row. The texts
// are what saved games are found by, so a key changed in the game has to fail here.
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
    {&CharacterHandler::IsMilkingUnlock, "IsMilkingUnlock", 1},
    {&CharacterHandler::IsMeatFactoryUnlock, "IsMeatFactoryUnlock", 1},
    {&CharacterHandler::IsMilkPackagingUnlock, "IsMilkPackagingUnlock", 1},
    {&CharacterHandler::IsLeatherFactoryUnlock, "IsLeatherFactoryUnlock", 1},
    {&CharacterHandler::IsCheeseFactoryUnlock, "IsCheeseFactoryUnlock", 1},
    {&CharacterHandler::IsIceCreamFactoryUnlock, "IsIceCreamFactoryUnlock", 1},
    {&CharacterHandler::IsMilkShakeFactoryUnlock, "IsMilkShakeFactoryUnlock", 1},
    {&CharacterHandler::IsChocolateFactoryUnlock, "IsChocolateFactoryUnlock", 1},
    {&CharacterHandler::IsSuperMarketUnlock, "IsSuperMarketUnlock", 1},
    {&CharacterHandler::IsFirstLaunch, "IsFirstLaunch", 1},
    {&CharacterHandler::FeedingQueueTapTutorial, "FeedingQueueTapTutorial", 1},
};

// There is no upper bound as in IntKey, because these flags are stored as texts, not numbers.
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
        // Get comes before the first Set, so this is the answer for a key that the store does not
        // have yet.
        EXPECT_EQ((h.*k.value).Get(), 0) << k.key << " absent";
        (h.*k.value).Set(3);
        // The fallback -1 can be told apart from 3, so a value written under another key, or not
        // written at all, fails here. For the unlock flags 3 is above their `most` of 1, and Set
        // still stores it.
        EXPECT_EQ(farm.Prefs().GetInt(k.key, -1), 3) << k.key;
        (h.*k.value).Add(-5);
        // 3 - 5 = -2 reaches the store as it is: Add does not stop at 0. The range matters only
        // when a value is read back from the store, as the next test shows.
        EXPECT_EQ(farm.Prefs().GetInt(k.key, -1), -2) << k.key;
    }
}

// A stored value the game cannot hold (a counter that the next calf would overflow, a flag of 2)
// starts again from 0, and says so; the largest value it can hold is kept.
TEST(StoredValuesTest, AValueOutsideItsRangeStartsAgainFromZero) {
    dalvony_test::FarmScene farm;
    for (const IntKey& k : kIntKeys) {
        // For an unlock flag these are -1, 2, 2147483647 and 1. Only the last is in range. The sum
        // `k.most + 1` is an int, so `most` has to stay below the largest int.
        for (const int stored : {-1, k.most + 1, std::numeric_limits<int>::max(), k.most}) {
            farm.Prefs().SetInt(k.key, stored);
            StoredInt& value = farm.Handler().*k.value;
            // Get keeps the value it has read once. Without Forget the second round would return
            // the result of the first and never look at the number just stored.
            value.Forget();
            // The message is written while Get reads the store, so the capture has to be running
            // before that call and is stopped only after the text was looked for.
            engine::Log::StartCapture();
            const int read = value.Get();
            const bool logged = engine::Log::Captured(std::string("preference \"") + k.key + "\" holds");
            engine::Log::StopCapture();
            const bool inRange = stored == k.most;
            EXPECT_EQ(read, inRange ? stored : 0) << k.key << " " << stored;
            // The reset is written back to the store too. The fallback -7 shows that the key
            // really holds 0 and was not merely removed.
            EXPECT_EQ(farm.Prefs().GetInt(k.key, -7), inRange ? stored : 0) << k.key << " " << stored;
            EXPECT_EQ(logged, !inRange) << k.key << " " << stored;
        }
    }
}

TEST(StoredValuesTest, TruckFillingFlagsAreTheTextsTrueAndFalse) {
    dalvony_test::FarmScene farm;
    CharacterHandler& h = farm.Handler();
    for (const FlagKey& k : kFlagKeys) {
        // An absent text reads as false, just as an absent number reads as 0.
        EXPECT_FALSE((h.*k.value).Get()) << k.key << " absent";
        (h.*k.value).Set(true);
        // The text is in the store straight after Set, with no separate save.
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
    // These two reads are needed: they make the controller remember 0 and false. Without them the
    // first Get after the writes below would find 4 at once, and the check that the old value is
    // kept would fail.
    EXPECT_EQ(h.CowInMilking.Get(), 0);
    EXPECT_FALSE(h.isFillingSkinTruck.Get());
    farm.Prefs().SetInt("cow_in_milking", 4);
    farm.Prefs().SetString("isFillingSkinTruck", "true");
    farm.Prefs().SetString("isFillingMeatTruck", "yes");
    EXPECT_EQ(h.CowInMilking.Get(), 0) << "kept until reloaded";
    // From here the remembered values no longer count, and the next Get of each goes to the store.
    h.ReloadStoredValues();
    EXPECT_EQ(h.CowInMilking.Get(), 4);
    EXPECT_TRUE(h.isFillingSkinTruck.Get());
    // The capture starts after the reload and still catches the message, so the bad text is
    // noticed when the flag is read, not while reloading.
    engine::Log::StartCapture();
    EXPECT_FALSE(h.isFillingMeatTruck.Get());
    // The message names both the key and the text found, which tells whoever reads the log what
    // was wrong and where.
    EXPECT_TRUE(engine::Log::Captured("\"isFillingMeatTruck\" holds \"yes\""));
    engine::Log::StopCapture();
}

}  // namespace
}  // namespace dalvony
