// The tunable tables, their JSON forms and the remote configuration's handling of them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/CellsPackData.h"
#include "economy/Constants.h"
#include "economy/GeneralRemoteConfig.h"
#include "economy/UnlockAndUpgradeData.h"
#include "platform/persistence/JsonRecord.h"
#include "tests/economy/CurrencyTestSupport.h"
#include "tests/economy/EconomyScene.h"

namespace dalvony {
namespace {

// Compared as text with what ToJson writes, so key order and the lack of spaces matter. Each pair
// is a value and a power of ten: [5,3] is 5000 and [20,6] is 20 million.
constexpr const char* kDefaultPriceTable =
    R"({"BREEDING_UPGRADE_COST":[100,0],"FEEDING_UPGRADE_COST":[500,0],"MILKING_UNLOCK_COST":[3,3],)"
    R"("MILKING_UPGRADE_COST":[5,3],"MILK_CONTAINER_UPGRADE_COST":[5,3],"MEATFACTORY_UNLOCK_COST":[50,3],)"
    R"("MEATFACTORY_UPGRADE_COST":[50,3],"MILKPACKAGING_UNLOCK_COST":[500,3],"MILKPACKAGING_UPGRADE_COST":[500,3],)"
    R"("LEATHERFACTORY_UNLOCK_COST":[5,6],"LEATHERFACTORY_UPGRADE_COST":[5,6],"CHEESEFACTORY_UNLOCK_COST":[20,6],)"
    R"("CHEESEFACTORY_UPGRADE_COST":[10,6],"MILKSHAKEFACTORY_UNLOCK_COST":[100,6],)"
    R"("MILKSHAKEFACTORY_UPGRADE_COST":[50,6]})";
// The table must hold exactly five numbers; a fetched one with four is refused further down.
constexpr const char* kDefaultPackTable = R"({"PACK_MULTIPLIER":[5000,12000,15000,100000,300000]})";

TEST(BalanceTables, DefaultsAndTheirJson) {
    EXPECT_EQ(engine::ToJson(UnlockAndUpgradeData{}), kDefaultPriceTable);
    EXPECT_EQ(engine::ToJson(CellsPackData{}), kDefaultPackTable);
    EXPECT_EQ(UnlockAndUpgradeData::KEY, "unlock_and_upgrade_values");
    EXPECT_EQ(CellsPackData::KEY, "cells_pack_1");

    EXPECT_EQ(Constants::MaxLimit_Breeding, 100);
    EXPECT_EQ(Constants::MaxLimit_MilkContainer, 100);
    EXPECT_EQ(Constants::MaxLimit_Feeding, 50);
    EXPECT_EQ(Constants::MaxLimit_IceCreamFactory, 50);
    // 0.1 with exponent 3 is 100. SameFields compares the stored fields, so the same amount
    // written as {1, 2} would not pass.
    EXPECT_TRUE(SameFields(Constants::GAMECURRENCY_PACK_6_COINS, {0.1, 3}));
    EXPECT_EQ(Constants::GAMECURRENCY_PACK_5_AMOUNT, 1200);
}

TEST(BalanceTables, ConstantsGuardPutsEveryChangeBack) {
    {
        // The inner block ends the guard's life before the checks. The constants are changeable
        // globals shared by the whole test process, so a change left behind would reach later
        // tests.
        dalvony_test::ConstantsGuard guard;
        Constants::MaxLimit_Feeding = 12;
        Constants::GAMECURRENCY_PACK_1_COINS = IdleCurrency(7);
        Constants::CELLPACKDATA.PACK_MULTIPLIER = {1, 2, 3, 4, 5};
    }
    EXPECT_EQ(Constants::MaxLimit_Feeding, 50);
    EXPECT_TRUE(SameFields(Constants::GAMECURRENCY_PACK_1_COINS, {0.1, 3}));
    EXPECT_EQ(engine::ToJson(Constants::CELLPACKDATA), kDefaultPackTable);
}

// A remote-configuration client that knows a few keys and answers the registered default otherwise.
class RemoteValues {
public:
    explicit RemoteValues(std::map<std::string, std::string, std::less<>> fetched)
        : fetched_(std::move(fetched)) {
        // Fills the defaults through the same call that offers them to a real client, so the
        // fallback answers cannot drift from the tables.
        GeneralRemoteConfig().Before(defaults_);
    }
    GeneralRemoteConfig::ValueReader Reader() const {
        // The reader points back at this object and must not outlive it. The tests build the
        // object inside the call to After, where the temporary lives until the statement ends. A
        // key in neither map makes at() throw.
        return [this](std::string_view key) {
            const auto found = fetched_.find(key);
            return found != fetched_.end() ? found->second : defaults_.at(std::string(key));
        };
    }

private:
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> fetched_;
    GeneralRemoteConfig::Defaults defaults_;
};

TEST(GeneralRemoteConfigTest, BeforeOffersTheDefaultTables) {
    // Before adds its two tables to a dictionary already in use, which makes three entries with
    // the earlier one intact.
    GeneralRemoteConfig::Defaults dict{{"other_key", "kept"}};
    GeneralRemoteConfig().Before(dict);
    EXPECT_EQ(dict.size(), 3u);
    EXPECT_EQ(dict.at("unlock_and_upgrade_values"), kDefaultPriceTable);
    EXPECT_EQ(dict.at("cells_pack_1"), kDefaultPackTable);
    EXPECT_EQ(dict.at("other_key"), "kept");
}

TEST(GeneralRemoteConfigTest, AfterInstallsFetchedTablesAndKeepsDefaultsOtherwise) {
    dalvony_test::ConstantsGuard guard;
    // With nothing fetched, the reader hands back the registered default texts, so installing them
    // must change nothing.
    GeneralRemoteConfig().After(RemoteValues({}).Reader());
    EXPECT_EQ(engine::ToJson(Constants::UNLOCK_AND_UPGRADE_DATA), kDefaultPriceTable);
    EXPECT_EQ(engine::ToJson(Constants::CELLPACKDATA), kDefaultPackTable);

    GeneralRemoteConfig().After(
        RemoteValues({{"unlock_and_upgrade_values", R"({"MILKING_UNLOCK_COST":[2,4]})"},
                      {"cells_pack_1", R"({"PACK_MULTIPLIER":[1,2,3,4,5]})"}})
            .Reader());
    EXPECT_EQ(Constants::UNLOCK_AND_UPGRADE_DATA.MILKING_UNLOCK_COST, (std::vector<int>{2, 4}));
    // Keys left out of a fetched table keep their defaults.
    EXPECT_EQ(Constants::UNLOCK_AND_UPGRADE_DATA.FEEDING_UPGRADE_COST, (std::vector<int>{500, 0}));
    EXPECT_EQ(Constants::CELLPACKDATA.PACK_MULTIPLIER, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(GeneralRemoteConfigTest, AValueThatIsNotASoundTableLeavesOnlyThatTableAsItWas) {
    const std::vector<std::pair<const char*, const char*>> badPriceTables = {
        {"not JSON", "{\"MILKING_UNLOCK_COST\": [2, 4"},
        {"empty text", ""},
        {"an array instead of an object", "[2, 4]"},
        {"text entries", R"({"MILKING_UNLOCK_COST": ["2", "4"]})"},
        {"a fraction", R"({"MILKING_UNLOCK_COST": [2.5, 4]})"},
        {"beyond an int", R"({"MILKING_UNLOCK_COST": [2, 40000000000]})"},
        {"one entry", R"({"MILKING_UNLOCK_COST": [2]})"},
        {"three entries", R"({"MILKING_UNLOCK_COST": [2, 4, 6]})"},
        {"a negative price", R"({"MILKING_UNLOCK_COST": [-2, 4]})"},
        {"null", R"({"MILKING_UNLOCK_COST": null})"},
    };
    for (const auto& [what, text] : badPriceTables) {
        // A guard for each round, so one case's tables do not carry over into the next.
        dalvony_test::ConstantsGuard guard;
        LogCapture log;
        // A mark that differs from the default [100,0]. Finding it afterwards shows that the table
        // was left alone, not reset to its defaults.
        Constants::UNLOCK_AND_UPGRADE_DATA.BREEDING_UPGRADE_COST = {7, 7};
        // The pack table in the same call is sound and must still be installed, so one refusal
        // does not stop the other table.
        GeneralRemoteConfig().After(RemoteValues({{"unlock_and_upgrade_values", text},
                                                  {"cells_pack_1", R"({"PACK_MULTIPLIER":[1,2,3,4,5]})"}})
                                        .Reader());
        EXPECT_EQ(Constants::UNLOCK_AND_UPGRADE_DATA.BREEDING_UPGRADE_COST, (std::vector<int>{7, 7})) << what;
        // Still the default, so no part of a refused table was taken over.
        EXPECT_EQ(Constants::UNLOCK_AND_UPGRADE_DATA.MILKING_UNLOCK_COST, (std::vector<int>{3, 3})) << what;
        EXPECT_EQ(Constants::CELLPACKDATA.PACK_MULTIPLIER, (std::vector<int>{1, 2, 3, 4, 5})) << what;
        EXPECT_TRUE(log.Has("\"unlock_and_upgrade_values\" is not a sound table")) << what;
    }

    // The guards above ended with their rounds, so the rest of the test needs its own. Now the
    // roles are swapped: the pack table is refused and the price table is taken.
    dalvony_test::ConstantsGuard guard;
    LogCapture log;
    GeneralRemoteConfig().After(
        RemoteValues({{"cells_pack_1", R"({"PACK_MULTIPLIER":[1,2,3,4]})"},
                      {"unlock_and_upgrade_values", R"({"MILKING_UNLOCK_COST":[2,4]})"}})
            .Reader());
    EXPECT_EQ(engine::ToJson(Constants::CELLPACKDATA), kDefaultPackTable) << "four packs instead of five";
    EXPECT_EQ(Constants::UNLOCK_AND_UPGRADE_DATA.MILKING_UNLOCK_COST, (std::vector<int>{2, 4}));
    EXPECT_TRUE(log.Has("PACK_MULTIPLIER holds 4 numbers instead of 5"));
}

}  // namespace
}  // namespace dalvony
