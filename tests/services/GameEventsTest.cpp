// The game's own events as a player causes them: every station's level-up and the factory unlocks write
// their lines with the right name and parameter.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "services/ProcessState.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using nlohmann::json;

// One game is booted for each test, and the test then causes events through DataStructure and
// CharacterHandler as play would. GeneralLines rereads the whole of analytics.jsonl on every call,
// so its counts grow over a test and earlier lines keep their place. If the boot fails, the
// assertion in SetUp keeps the test body from running.
class GameEventsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Booted()); }

    // The general client's lines of `name`, in order.
    std::vector<json> GeneralLines(const std::string& name) const {
        // An event is written once for each client that receives it; keeping one client's lines
        // makes the count equal the number of events.
        std::vector<json> lines;
        std::ifstream in(folder_.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (json event = json::parse(line); event["name"] == name && event["client"] == "general")
                lines.push_back(event);
        return lines;
    }
    dalvony::DataStructure& Store() { return *dalvony::DataStructure::Instance(); }

    dalvony::ProcessState process_;
    TempFolder folder_;
    // This must stay below the folder and the process state: members are built in order of
    // declaration, and the game boots from the folder's path. It is also destroyed first, while
    // both still exist.
    RealGame game_{folder_.Path()};
};

TEST_F(GameEventsTest, EveryStationsLevelUpSaysItsNewLevel) {
    using DS = dalvony::DataStructure;
    struct Case {
        const char* event;
        std::function<void(DS&)> levelUp;  // from level 4
    };
    // Takes a pointer to one of the store's station members and returns the action for it. Being
    // generic, it works whatever type the station has. The level is set directly to 4, so one
    // LevelUpgrade must report 5.
    auto from4 = [](auto member) {
        return [member](DS& store) {
            (store.*member).currentLevel = 4;
            (store.*member).LevelUpgrade();
        };
    };
    const Case cases[] = {
        {"breeding_level_upgrade", from4(&DS::BreedingInfo)},
        {"feeding_level_upgrade", from4(&DS::FeedingInfo)},
        {"milking_level_upgrade", from4(&DS::MilkingInfo)},
        {"milkcontainer_level_upgrade", from4(&DS::MilkContainerInfo)},
        {"meat_factory_level_upgrade", from4(&DS::MeatFactoryInfo)},
        {"milk_packaging_level_upgrade", from4(&DS::MilkPackagingInfo)},
        {"leatherfactory_level_upgrade", from4(&DS::LeatherFactoryInfo)},
        {"cheesefactory_level_upgrade", from4(&DS::CheeseFactoryInfo)},
        {"icecreamfactory_level_upgrade", from4(&DS::IceCreamFactoryInfo)},
        {"milkshakefactory_level_upgrade", from4(&DS::MilkShakefactoryInfo)},
        {"chocolatefactory_level_upgrade", from4(&DS::ChocolateFactoryInfo)},
    };
    for (const Case& c : cases) {
        c.levelUp(Store());
        const auto lines = GeneralLines(c.event);
        // All stations share one game and one file, but each has its own event name, so exactly
        // one line is expected for each.
        ASSERT_EQ(lines.size(), 1u) << c.event;
        // The level is sent as the text "5", not as a number.
        EXPECT_EQ(lines[0]["parameters"], json({{"currentlevel", "5"}})) << c.event;
    }
}

TEST_F(GameEventsTest, BuyingAStationSaysWhichFactoryAndARefusalSaysNothing) {
    dalvony::CharacterHandler& farm = *dalvony::CharacterHandler::Instance();
    // 5,000 less 3,000 leaves 2,000, far short of the 50,000 asked next, so only the first
    // purchase may write a line.
    farm.UnlockMilking();      // 3,000 of the first 5,000
    farm.UnlockMeatFactory();  // 50,000: refused
    ASSERT_EQ(GeneralLines("factory_unlock").size(), 1u);
    // Adds 1 times ten to the sixth, a million, which lets the same purchase go through on the
    // second try.
    Store().UpdateGameCurrency(dalvony::IdleCurrency(1, 6), false);
    farm.UnlockMeatFactory();
    const auto lines = GeneralLines("factory_unlock");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["parameters"], json({{"factory_name", "milking"}}));
    EXPECT_EQ(lines[1]["parameters"], json({{"factory_name", "meatfactory"}}));
}

}  // namespace
}  // namespace dalvony_test
