// The data store: start-up, balances in the preference store, and the save file of the station levels.
// (What it asks of the farm controller is in FarmCallsTest.cpp.)

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/Constants.h"
#include "economy/DataStructure.h"
#include "economy/UpgradeDataFile.h"
#include "tests/economy/CurrencyTestSupport.h"
#include "tests/economy/EconomyScene.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

namespace fs = std::filesystem;

// Builds the store in a scene over a temporary folder. The start-up work waits for the first Step,
// so a test can plant preferences, prices or files before it. A second EconomyScene on the same
// folder plays the part of a restart. The members depend on their order: the constants guard and
// the folder are made before the scene and go after it.
class DataStructureTest : public ::testing::Test {
protected:
    DataStructure& store() { return scene.Store(); }
    // Files whose names start with `prefix` in the data folder.
    std::vector<std::string> FilesStartingWith(std::string_view prefix) const {
        std::vector<std::string> names;
        // The order of a directory listing is unspecified, so callers that take the first name
        // check first that there is only one.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with(prefix))
                names.push_back(entry.path().filename().string());
        return names;
    }
    void WriteUpgradeData(std::string_view text) {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with the
        // failure recorded.
        ASSERT_TRUE(scene.Data().Replace("/mf_UpgradeData", text));
    }

    dalvony_test::ConstantsGuard constants;
    dalvony_test::TempFolder folder;
    dalvony_test::EconomyScene scene{folder.Path()};
};

TEST_F(DataStructureTest, StartUpRunsInItsFixedOrder) {
    scene.Step();
    const std::vector<std::string> expected = {
        "PlayBackgroundMusic",
    };
    // Compares the whole list, so an extra call fails as well as one out of order.
    EXPECT_EQ(scene.Calls(), expected);
    EXPECT_TRUE(scene.Setups().SetUpSinceLastLook()) << "the store is set up";
    // (The truck fleet's start one second later is in FarmCallsTest.cpp.)
}

TEST_F(DataStructureTest, AFreshInstall) {
    scene.Step();
    // The text is value, comma, power of ten: 5 with 3 is 5000 coins and 10 with 0 is ten gems.
    // The starting amounts are stored as given, not brought to the 0.5,4 form that arithmetic
    // produces.
    EXPECT_EQ(scene.Prefs().GetString("mf_gamecurrency"), "5,3");
    EXPECT_EQ(scene.Prefs().GetString("mf_gems"), "10,0");
    EXPECT_TRUE(SameFields(store().gameCurrency, {5, 3}));
    EXPECT_TRUE(SameFields(store().gems, {10, 0}));
    // The price table reached the base values, and from there the new records.
    EXPECT_TRUE(SameFields(store().baseValue.unlock_Cost_milking, {3, 3}));
    EXPECT_TRUE(SameFields(store().baseValue.upgradeCost_Breeding, {100, 0}));

    DataToSave saved;
    ASSERT_EQ(ReadUpgradeData(scene.UpgradeDataText(), saved), "");
    const UpgradableItem& base = store().baseValue;
    EXPECT_TRUE(SameFields(saved.breedingData.earningPerSecValue, base.breeding));
    EXPECT_TRUE(SameFields(saved.breedingData.earningPerSecUpgradeCost, {100, 0}));
    EXPECT_TRUE(SameFields(saved.feedingData.cowCapacity, base.feeding));
    EXPECT_TRUE(SameFields(saved.feedingData.entryEarning, base.entry_EarningFeeding));
    EXPECT_EQ(saved.feedingData.timeTostay, base.timeToStay_Feeding);
    EXPECT_TRUE(SameFields(saved.feedingData.currentLevelUpgradeCost, {500, 0}));
    // The milk container takes its capacity from the base values like the others, but its entry
    // earning is left out of that copying.
    EXPECT_TRUE(SameFields(saved.milkContainerData.cowCapacity, base.milkContainer));
    EXPECT_TRUE(SameFields(saved.milkContainerData.entryEarning, {0, 0})) << "keeps its constructor value";
    EXPECT_EQ(saved.meatFactoryData.meat_And_Skin_ProductionTime, base.timeToStay_MeatFactory);
    EXPECT_TRUE(SameFields(saved.cheeseFactorydata.packingCapacity, base.cheesefactory));
    EXPECT_TRUE(SameFields(saved.cheeseFactorydata.currentLevelUpgradeCost, {10, 6}));
    // The price table has no entry for ice cream or chocolate, so their upgrade costs come from
    // the scene's base values.
    EXPECT_TRUE(
        SameFields(saved.iceCreamFactorydata.currentLevelUpgradeCost, base.upgradeCost_IceCreamFactory));
    EXPECT_TRUE(SameFields(saved.chocolateFactorydata.entryEarning, base.entry_EarningChocolateFactory));
    EXPECT_EQ(saved.milkShakeFactorydata.packingTime, base.timeToStay_MilkShakeFactory);
    for (int level :
         {saved.breedingData.currentLevel, saved.feedingData.currentLevel, saved.milkingData.currentLevel,
          saved.leatherFactoryData.currentLevel, saved.chocolateFactorydata.currentLevel})
        EXPECT_EQ(level, 0);
}

// Zero base values leave only the prices of the price table, so the whole file can be told.
TEST_F(DataStructureTest, TheSaveFileHasEveryKeyInItsOrder) {
    // Cleared before the first Step, because start-up builds the new records from these values.
    // The price table then fills in its costs, while ice cream and chocolate, which it does not
    // list, stay at zero.
    store().baseValue = {};
    scene.Step();
    // The value is passed as text because the file writes a floating-point number with its
    // fraction, 100.0, while the exponent is a plain integer.
    const auto amount = [](const char* value, int exp) {
        return std::string(R"({"Value":)") + value + R"(,"Exp":)" + std::to_string(exp) + "}";
    };
    const std::string zero = amount("0.0", 0);
    // Ten stations share five fields in one order; only the names of the capacity and time fields
    // differ, so those are parameters. Breeding has other fields and is written out below.
    const auto station = [&](const char* name, const char* capacity, const char* time,
                             const std::string& cost) {
        return std::string("\"") + name + R"(":{"currentLevel":0,"entryEarning":)" + zero + ",\"" + capacity +
               "\":" + zero + ",\"" + time + R"(":0,"currentLevelUpgradeCost":)" + cost + "}";
    };
    // The spelling of the keys, with its mix of Data and data, is part of the save format. A
    // station or field under another name makes the file count as damaged, so renaming one would
    // cost players their levels.
    const std::string expected =
        R"({"breedingData":{"currentLevel":0,"earningPerSecValue":)" + zero +
        R"(,"earningPerSecUpgradeCost":)" + amount("100.0", 0) + "}," +
        station("feedingData", "cowCapacity", "timeTostay", amount("500.0", 0)) + "," +
        station("milkingData", "cowCapacity", "timeToGivingMilk", amount("5.0", 3)) + "," +
        station("milkContainerData", "cowCapacity", "timeToGivingMilk", amount("5.0", 3)) + "," +
        station("meatFactoryData", "cowCapacity", "meat_And_Skin_ProductionTime", amount("50.0", 3)) + "," +
        station("milkPackagingFactoryData", "packingCapacity", "packingTime", amount("500.0", 3)) + "," +
        station("leatherFactoryData", "packingCapacity", "packingTime", amount("5.0", 6)) + "," +
        station("cheeseFactorydata", "packingCapacity", "packingTime", amount("10.0", 6)) + "," +
        station("iceCreamFactorydata", "packingCapacity", "packingTime", zero) + "," +
        station("milkShakeFactorydata", "packingCapacity", "packingTime", amount("50.0", 6)) + "," +
        station("chocolateFactorydata", "packingCapacity", "packingTime", zero) + "}";
    EXPECT_EQ(scene.UpgradeDataText(), expected);
}

TEST_F(DataStructureTest, BalancesAreStoredAtEveryChange) {
    scene.Step();
    // True spends and false adds. Taking 7000 from 5000 stops at zero instead of going negative,
    // and the zero is stored at once.
    store().UpdateGameCurrency(IdleCurrency(7000), true);
    EXPECT_TRUE(SameFields(store().gameCurrency, {0, 0}));
    EXPECT_EQ(scene.Prefs().GetString("mf_gamecurrency"), "0,0");

    store().gameCurrency = {5, 3};
    // 5000 plus 1 is 5001, which arithmetic brings to a value below one: 0.5001 with exponent 4.
    store().UpdateGameCurrency(IdleCurrency(1), false);
    EXPECT_EQ(scene.Prefs().GetString("mf_gamecurrency"), "0.5001,4");

    // Ten gems plus five are 15, stored as 0.15 with exponent 2. Spending 20 of them then ends at
    // zero, by the same rule as for coins.
    store().UpdateGems(IdleCurrency(5), false);
    EXPECT_EQ(scene.Prefs().GetString("mf_gems"), "0.15,2");
    store().UpdateGems(IdleCurrency(20), true);
    EXPECT_EQ(scene.Prefs().GetString("mf_gems"), "0,0");

    // With text the call sets the balance, without it the call reads it. An amount set this way
    // keeps its form: 2,1 does not become 0.2,2.
    store().GameCurrency("1.5,3");
    EXPECT_EQ(store().GameCurrency(), "1.5,3");
    store().Gems("2,1");
    EXPECT_EQ(store().Gems(), "2,1");
}

TEST_F(DataStructureTest, ARestartReadsBackWhatALevelUpSaved) {
    scene.Step();
    // Far above the first upgrade prices of 500 and 50,000, so money cannot be what holds a level
    // back.
    store().gameCurrency = IdleCurrency(1e9);
    store().FeedingInfo.LevelUpgrade();
    // Two levels here against one for feeding, so a mix-up between the two records would show.
    store().MeatFactoryInfo.LevelUpgrade();
    store().MeatFactoryInfo.LevelUpgrade();
    // A copy of the live records to compare with after the restart. The list is positional and
    // must follow the field order of DataToSave, in which milkshake stands between ice cream and
    // chocolate.
    const DataToSave before = {
        store().BreedingInfo,         store().FeedingInfo,         store().MilkingInfo,
        store().MilkContainerInfo,    store().MeatFactoryInfo,     store().MilkPackagingInfo,
        store().LeatherFactoryInfo,   store().CheeseFactoryInfo,   store().IceCreamFactoryInfo,
        store().MilkShakefactoryInfo, store().ChocolateFactoryInfo};
    // Nothing here calls SaveLevelData, so the text shows what the level-ups saved by themselves.
    const std::string savedText = scene.UpgradeDataText();

    // A second scene on the same folder starts from the files the first one left.
    dalvony_test::EconomyScene restarted(folder.Path());
    restarted.Step();
    DataStructure& again = restarted.Store();
    EXPECT_EQ(again.FeedingInfo.currentLevel, 1);
    EXPECT_EQ(again.MeatFactoryInfo.currentLevel, 2);
    EXPECT_TRUE(SameFields(again.FeedingInfo.cowCapacity, before.feedingData.cowCapacity));
    EXPECT_TRUE(SameFields(again.FeedingInfo.entryEarning, before.feedingData.entryEarning));
    EXPECT_EQ(again.MeatFactoryInfo.meat_And_Skin_ProductionTime,
              before.meatFactoryData.meat_And_Skin_ProductionTime);
    EXPECT_TRUE(SameFields(again.MeatFactoryInfo.currentLevelUpgradeCost,
                           before.meatFactoryData.currentLevelUpgradeCost));
    // Two separate promises: loading leaves the file alone, and saving what was loaded gives the
    // same text, so no digit of an amount is lost on the way.
    EXPECT_EQ(restarted.UpgradeDataText(), savedText) << "reading does not rewrite the file";
    again.SaveLevelData();
    EXPECT_EQ(restarted.UpgradeDataText(), savedText) << "every value read back unchanged";
}

}  // namespace
}  // namespace dalvony

namespace dalvony {
namespace {

// The fixture is visible here because the unnamed namespace is the same one throughout a source
// file.
TEST_F(DataStructureTest, TheMilkContainerKeepsItsOwnEntryEarningAndTime) {
    scene.Step();
    store().gameCurrency = IdleCurrency(1e9);
    store().MilkContainerInfo.LevelUpgrade();
    const std::string text = scene.UpgradeDataText();

    dalvony_test::EconomyScene restarted(folder.Path());
    MilkContainerData& container = restarted.Store().MilkContainerInfo;
    // Set before the Step so that start-up has something to overwrite. 0.7 with exponent 2 is 70;
    // neither that nor 33 comes from the save file, so their survival shows that the file's values
    // were passed over.
    container.entryEarning = {0.7, 2};
    container.timeToGivingMilk = 33;
    restarted.Step();
    // The level and the capacity are taken from the file; only the entry earning and the time are
    // left alone.
    EXPECT_EQ(container.currentLevel, 1);
    EXPECT_TRUE(SameFields(container.cowCapacity, store().MilkContainerInfo.cowCapacity));
    EXPECT_TRUE(SameFields(container.entryEarning, {0.7, 2}))
        << "the file's grown entry earning is not taken";
    EXPECT_EQ(container.timeToGivingMilk, 33);
}

TEST_F(DataStructureTest, RemotePricesReachTheBaseValuesAtStart) {
    // Changed before the first Step, because start-up is when the table is copied into the base
    // values. The fixture's guard puts the table back afterwards.
    Constants::UNLOCK_AND_UPGRADE_DATA.MILKING_UNLOCK_COST = {2, 4};
    Constants::UNLOCK_AND_UPGRADE_DATA.FEEDING_UPGRADE_COST = {7, 1};
    scene.Step();
    EXPECT_TRUE(SameFields(store().baseValue.unlock_Cost_milking, {2, 4}));
    // 2 with exponent 4 is 2 times 10,000.
    EXPECT_DOUBLE_EQ(store().baseValue.unlock_Cost_milking.RealValue(), 20000);
    EXPECT_TRUE(SameFields(store().FeedingInfo.currentLevelUpgradeCost, {7, 1}))
        << "a first run takes the new price";

    // A later start takes new unlock prices, but the saved upgrade price stays.
    Constants::UNLOCK_AND_UPGRADE_DATA.MILKING_UNLOCK_COST = {4, 4};
    Constants::UNLOCK_AND_UPGRADE_DATA.FEEDING_UPGRADE_COST = {9, 1};
    dalvony_test::EconomyScene restarted(folder.Path());
    restarted.Step();
    EXPECT_TRUE(SameFields(restarted.Store().baseValue.unlock_Cost_milking, {4, 4}));
    // Each station's current upgrade price is part of its saved record, so it wins over the table.
    // Unlock prices are not in the save file and therefore follow the table at every start.
    EXPECT_TRUE(SameFields(restarted.Store().FeedingInfo.currentLevelUpgradeCost, {7, 1}));
}

TEST_F(DataStructureTest, ADamagedSaveFileIsSetAsideAndTheLevelsStartAgain) {
    scene.Step();
    store().gameCurrency = IdleCurrency(1e9);
    store().FeedingInfo.LevelUpgrade();
    store().UpdateGems(IdleCurrency(5), false);
    // The pattern for the cases below: feeding is at level 1, so a reset to 0 can be seen, and the
    // gems stand at 15 instead of their initial 10.
    const std::string sound = scene.UpgradeDataText();
    // Parses the sound text afresh and swaps one value. The ordered form keeps the keys in place,
    // so the value is the only difference in content.
    const auto withValue = [&](const char* station, const char* field, const nlohmann::json& value) {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(sound);
        json[station][field] = value;
        return json.dump();
    };
    // Edits the text itself, for renamed keys and cut-out parts, and changes the first match only.
    // If the pattern is no longer in the file, find returns npos and replace throws, so an
    // outdated case stops the test instead of passing on sound data.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = sound;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The ranges being tested: a level runs from 0 to one below its limit, so feeding refuses 50
    // and breeding 100; a stay runs from 1 to 86400 seconds, so 0 and 86401 are refused; amounts
    // may not be negative. Each case breaks one rule in an otherwise sound file or spoils the file
    // as a whole.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"not JSON", "\x01\x02 garbage"},
        {"empty", ""},
        {"an array", "[1, 2, 3]"},
        {"a level that is text",
         replaced(R"("feedingData":{"currentLevel":1)", R"("feedingData":{"currentLevel":"1")")},
        {"a level that is a fraction",
         replaced(R"("feedingData":{"currentLevel":1)", R"("feedingData":{"currentLevel":1.5)")},
        {"a negative level",
         replaced(R"("feedingData":{"currentLevel":1)", R"("feedingData":{"currentLevel":-1)")},
        {"an absurd level",
         replaced(R"("feedingData":{"currentLevel":1)", R"("feedingData":{"currentLevel":2000000000)")},
        {"a missing station", replaced(R"("chocolateFactorydata")", R"("somethingElse")")},
        {"a missing field", replaced(R"("timeTostay")", R"("timeToStay")")},
        {"an amount without its exponent", replaced(R"(,"Exp":0}},"feedingData")", R"(}},"feedingData")")},
        {"a level at the station's limit",
         withValue("feedingData", "currentLevel", Constants::MaxLimit_Feeding)},
        {"a breeding level at its limit",
         withValue("breedingData", "currentLevel", Constants::MaxLimit_Breeding)},
        {"a stay that overflows the refresh", withValue("feedingData", "timeTostay", 2147483647)},
        {"a stay of no time", withValue("meatFactoryData", "meat_And_Skin_ProductionTime", 0)},
        {"a stay past a day", withValue("cheeseFactorydata", "packingTime", 86401)},
        {"a negative entry earning",
         withValue("feedingData", "entryEarning", nlohmann::json{{"Value", -1.0}, {"Exp", 0}})},
        {"a negative capacity", withValue("milkPackagingFactoryData", "packingCapacity",
                                          nlohmann::json{{"Value", -0.5}, {"Exp", 2}})},
        {"a negative upgrade price", withValue("milkContainerData", "currentLevelUpgradeCost",
                                               nlohmann::json{{"Value", -3.0}, {"Exp", 1}})},
        {"a negative breeding earning",
         withValue("breedingData", "earningPerSecValue", nlohmann::json{{"Value", -1.0}, {"Exp", 0}})},
    };
    for (const auto& [what, text] : damaged) {
        WriteUpgradeData(text);
        // Started before the restart, because the message is written while the store loads.
        LogCapture log;
        dalvony_test::EconomyScene restarted(folder.Path());
        restarted.Step();
        const DataStructure& again = restarted.Store();
        // One bad value rejects the whole file: a fault in the cheese factory's time also sends
        // feeding back to level 0 and its base capacity.
        EXPECT_EQ(again.FeedingInfo.currentLevel, 0) << what;
        EXPECT_TRUE(SameFields(again.FeedingInfo.cowCapacity, again.baseValue.feeding)) << what;
        // Balances live in the preference store, not in this file, so the 15 gems survive.
        EXPECT_TRUE(SameFields(again.gems, store().gems)) << what << ": balances are untouched";
        EXPECT_TRUE(log.Has("/mf_UpgradeData is damaged")) << what;
        // The damaged text is kept under a name with this beginning, and the next check compares
        // its content exactly, so nothing of the player's file is lost.
        ASSERT_EQ(FilesStartingWith("mf_UpgradeData.damaged").size(), 1u) << what;
        EXPECT_EQ(dalvony_test::FileText(folder.Path() / FilesStartingWith("mf_UpgradeData.damaged")[0]),
                  text)
            << what;
        // Removed so that the next case again finds exactly one such file, and finds its own.
        fs::remove(folder.Path() / FilesStartingWith("mf_UpgradeData.damaged")[0]);
        DataToSave fresh;
        EXPECT_EQ(ReadUpgradeData(restarted.UpgradeDataText(), fresh), "")
            << what << ": a sound first-run file";
    }
}

TEST_F(DataStructureTest, ABalanceThatIsNotAnAmountStartsFromItsInitialValue) {
    // Two kinds of unusable balance: text that does not parse as an amount, and an integer where
    // text is expected.
    scene.Prefs().SetString("mf_gamecurrency", "lots,3");
    scene.Prefs().SetInt("mf_gems", 12);  // a value of the wrong type
    LogCapture log;
    scene.Step();
    EXPECT_TRUE(SameFields(store().gameCurrency, {5, 3}));
    EXPECT_TRUE(SameFields(store().gems, {10, 0}));
    // The initial value is written back, so the unusable text does not turn up again at the next
    // start.
    EXPECT_EQ(scene.Prefs().GetString("mf_gamecurrency"), "5,3");
    EXPECT_EQ(scene.Prefs().GetString("mf_gems"), "10,0");
    EXPECT_TRUE(log.Has("\"mf_gamecurrency\" holds \"lots,3\", which is not an amount"));
}

// The milk container's entry earning and time are never read, so whatever they hold is no damage;
// the last level below each limit is a level the game holds.
TEST_F(DataStructureTest, ValuesAtTheEdgesOfTheirRangesAreRead) {
    scene.Step();
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(scene.UpgradeDataText());
    // The highest levels a file may hold, 49 for feeding and 99 for breeding; the damaged cases
    // above show that one more is refused.
    json["feedingData"]["currentLevel"] = Constants::MaxLimit_Feeding - 1;
    json["breedingData"]["currentLevel"] = Constants::MaxLimit_Breeding - 1;
    // A full day in seconds is still allowed, and so is the single second on the next line; one
    // step beyond either is damage.
    json["milkingData"]["timeToGivingMilk"] = 86400;
    json["meatFactoryData"]["meat_And_Skin_ProductionTime"] = 1;
    json["milkContainerData"]["timeToGivingMilk"] = -40;
    json["milkContainerData"]["entryEarning"] = {{"Value", -1.0}, {"Exp", 0}};
    // Zero is the lowest entry earning allowed for a station whose earning is read; a negative one
    // counts as damage.
    json["leatherFactoryData"]["entryEarning"] = {{"Value", 0.0}, {"Exp", 0}};
    DataToSave read;
    EXPECT_EQ(ReadUpgradeData(json.dump(), read), "");
    EXPECT_EQ(read.feedingData.currentLevel, Constants::MaxLimit_Feeding - 1);
}

TEST_F(DataStructureTest, ANegativeBalanceStartsFromItsInitialValue) {
    // Both texts parse as amounts, so it is the sign alone that rejects them, and the log gives
    // that reason instead of the one for unreadable text. Even a small negative such as -0.1 falls
    // back.
    scene.Prefs().SetString("mf_gamecurrency", "-5,3");
    scene.Prefs().SetString("mf_gems", "-0.1,0");
    LogCapture log;
    scene.Step();
    EXPECT_TRUE(SameFields(store().gameCurrency, {5, 3}));
    EXPECT_TRUE(SameFields(store().gems, {10, 0}));
    EXPECT_EQ(scene.Prefs().GetString("mf_gamecurrency"), "5,3");
    EXPECT_TRUE(log.Has("\"mf_gamecurrency\" holds \"-5,3\", which is a negative amount"));
}

TEST_F(DataStructureTest, StoredBalancesAreReadBackAsTheyWereWritten) {
    scene.Prefs().SetString("mf_gamecurrency", "1.234,3");
    // Without a comma the exponent is taken as zero, so this is seven gems. The coins, 1.234 with
    // exponent 3, are 1234 and keep their digits and exponent as written.
    scene.Prefs().SetString("mf_gems", "7");
    scene.Step();
    EXPECT_TRUE(SameFields(store().gameCurrency, {1.234, 3}));
    EXPECT_TRUE(SameFields(store().gems, {7, 0}));
}

TEST_F(DataStructureTest, DeleteDataRemovesTheStationAndWalkingFiles) {
    scene.Step();
    // Written by hand so that its removal can be seen; the station file is already there from
    // start-up, as the next line checks.
    ASSERT_TRUE(scene.Data().Replace("/WalkingCharacterData", "{}"));
    ASSERT_TRUE(scene.Data().Exists("/mf_UpgradeData"));
    // The operation is called by its name as text, so renaming it would not show up as a compile
    // error.
    EXPECT_TRUE(store().CallOperation("DeleteData"));
    EXPECT_FALSE(scene.Data().Exists("/mf_UpgradeData"));
    EXPECT_FALSE(scene.Data().Exists("/WalkingCharacterData"));
    EXPECT_TRUE(scene.Prefs().HasKey("mf_gamecurrency")) << "balances stay";
}

}  // namespace
}  // namespace dalvony
