// Buying station levels through the pages' buttons: the money rule, the cooldown, the last level, the
// milestones, the tutorial hand on the first feeding upgrade and what a restart keeps.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/RvHandler.h"
#include "tests/progression/UpgradeGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::DataStructure;
using dalvony::IdleCurrency;
using dalvony::UpgradeHandler;
using U = dalvony::UpgradeType;

// The nine stations the panel sells, with their page and their record's level and price.
struct Sold {
    U type;
    std::string_view page;
    // Returns a reference so that a test can also write the level, for example to put a station
    // one below its last.
    std::function<int&(DataStructure&)> level;
    // Asked of the record at each call and returned by value, so a price taken before a purchase
    // stays what it was when the level moves on.
    std::function<IdleCurrency(DataStructure&)> price;
};

// Field is a template argument, so the lambdas can use it without capturing anything. Breeding
// fits as well, because its record offers the same GetCurrentUpgradeCost although it stores its
// price under another name.
template <auto Field>
Sold Station(U type, std::string_view page) {
    return {type, page, [](DataStructure& s) -> int& { return (s.*Field).currentLevel; },
            [](DataStructure& s) { return (s.*Field).GetCurrentUpgradeCost(); }};
}

const Sold kSold[] = {
    Station<&DataStructure::BreedingInfo>(U::Breeding, "breedingPanel"),
    Station<&DataStructure::FeedingInfo>(U::Feeding, "FeedingPanel"),
    Station<&DataStructure::MilkingInfo>(U::Milking, "milkingPanel"),
    Station<&DataStructure::MilkContainerInfo>(U::MilkContainer, "milkContainerPanel"),
    Station<&DataStructure::MeatFactoryInfo>(U::MeatFactory, "meatFactoryPanel"),
    Station<&DataStructure::MilkPackagingInfo>(U::MilkPackaging, "milkPackagingPanel"),
    Station<&DataStructure::LeatherFactoryInfo>(U::LeatherFactory, "leatherFactoryPanel"),
    Station<&DataStructure::CheeseFactoryInfo>(U::CheeseFactory, "cheeseFactoryPanel"),
    Station<&DataStructure::MilkShakefactoryInfo>(U::MilkShakeFactory, "milkShakeFactoryPanel"),
};

// The reference points into the constant table and stays valid through a whole test, restarts
// included.
const Sold& SoldOf(U type) {
    for (const Sold& s : kSold)
        if (s.type == type) return s;
    // A type missing from the table ends the test with an exception, where a default entry would
    // let it go on against the wrong page.
    throw std::logic_error("not sold");
}

class UpgradePurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Game().Booted());
        Game().Reach(kPastTheOpening);
        // No passive income: the balance changes only by what the tests do.
        Store().BreedingInfo.earningPerSecValue = IdleCurrency(0);
    }
    // Restart replaces the game object, so fetch the game, the store and the handler through these
    // functions each time. A reference kept from before a restart would dangle.
    RealGame& Game() { return *game_; }
    // The game closes (its save points run) and opens again on the same folder.
    void Restart() {
        // The old game must be gone before the new one starts, so that what it writes on closing
        // is already in the folder when the new one loads.
        game_.reset();
        game_.emplace(folder.Path());
    }
    UpgradeHandler& Upgrades() { return *UpgradeHandler::Instance(); }
    DataStructure& Store() { return Game().Store(); }

    // The panel opened on a station's page, as a tap on the station does.
    void Open(U type) {
        Upgrades().currentUpgradeToopen = type;
        Upgrades().OnClickUpgrade(type);
        Game().RunSeconds(0.5f);
    }
    void Close() {
        Upgrades().OnClickCloseUpgrade();
        Game().RunSeconds(0.5f);
    }
    // A finger on the page's upgrade button.
    void PressBuy(const Sold& s) { Game().Tap(Game().ScreenPointOfUi(PagePath(s.page, "UpgradeBg"))); }
    // Each refused press for lack of money adds a child called "NotEnough" to the button, and only
    // direct children are counted. The comparison adds 1 or 0 to the sum.
    int Notes(const Sold& s) {
        engine::GameObject& button = Game().Find(PagePath(s.page, "UpgradeBg"));
        int notes = 0;
        for (int i = 0; i < button.ChildCount(); ++i) notes += button.Child(i).Name() == "NotEnough";
        return notes;
    }
    std::string Text(const Sold& s, std::string_view part) {
        return Game().Find(PagePath(s.page, part)).GetComponent<engine::Text>()->text;
    }

    // Declared before the game so that it is destroyed after it; the game's closing save still
    // needs the folder.
    TempFolder folder;
    std::optional<RealGame> game_{std::in_place, folder.Path()};
};

// Money against the price: only more than the price buys; less or equal shows the note.
struct MoneyCase {
    const char* name;
    // Multiplies the station's current price: with a price of 40, the factor 0.5 gives a balance
    // of 20.
    double moneyPerPrice;
    bool buys;
};

const MoneyCase kMoneyCases[] = {
    {"less than the price", 0.5, false},
    {"exactly the price", 1, false},
    {"twice the price", 2, true},
};

// One game goes through all 27 pairs of case and page. The refusals come first in the table, so
// every page is tried at an unchanged level before the last case raises it.
TEST_F(UpgradePurchaseTest, OnlyMoneyAboveThePriceBuysALevelOnEveryPage) {
    for (const MoneyCase& money : kMoneyCases)
        for (const Sold& s : kSold) {
            SCOPED_TRACE(std::string(money.name) + " on " + std::string(s.page));
            Open(s.type);
            // Level and price are read anew for each pair and never assumed, because the pairs
            // share one store.
            const int level = s.level(Store());
            const IdleCurrency price = s.price(Store());
            Game().SetMoney(price * money.moneyPerPrice);
            // Read back from the store, so the later comparison is with the balance the game
            // really held when the button was pressed.
            const IdleCurrency before = Store().gameCurrency;
            const int notesBefore = Notes(s);
            PressBuy(s);
            if (money.buys) {
                EXPECT_EQ(s.level(Store()), level + 1);
                // Mantissa and exponent arithmetic rounds, so the tolerance grows with the
                // balance: for 200 it is 0.0000002. A refused purchase subtracts nothing and is
                // therefore compared exactly.
                EXPECT_NEAR(Store().gameCurrency.RealValue(), (before - price).RealValue(),
                            1e-9 * before.RealValue());
                EXPECT_EQ(Notes(s), notesBefore);
            } else {
                EXPECT_EQ(s.level(Store()), level);
                EXPECT_TRUE(Store().gameCurrency == before);
                // Compared with the earlier count because a note stays on the button for a while
                // after the press that made it.
                EXPECT_EQ(Notes(s), notesBefore + 1);
                EXPECT_EQ(Text(s, "Level"), "Level " + std::to_string(level));
            }
            Close();
        }
}

TEST_F(UpgradePurchaseTest, TheNoteRisesFadesAndGoes) {
    const Sold& feeding = SoldOf(U::Feeding);
    Open(U::Feeding);
    Game().SetMoney(IdleCurrency(1));
    PressBuy(feeding);
    ASSERT_EQ(Notes(feeding), 1);
    // Time passes without another press here, so the note has to remove itself within these 3.2
    // seconds.
    Game().RunSeconds(3.2f);
    EXPECT_EQ(Notes(feeding), 0);
}

TEST_F(UpgradePurchaseTest, ASecondPressWithinTwoSecondsBuysNothing) {
    const Sold& feeding = SoldOf(U::Feeding);
    Open(U::Feeding);
    // 10^9 pays for several levels, so the refused second press can only be due to the cooldown.
    Game().SetMoney(IdleCurrency(1, 9));
    auto* border = Game().Find(PagePath(feeding.page, "UpgradeBg/Border")).GetComponent<engine::Image>();
    auto* look = Game().Find(PagePath(feeding.page, "UpgradeBg")).GetComponent<engine::Image>();

    PressBuy(feeding);
    ASSERT_EQ(Store().FeedingInfo.currentLevel, 1);
    Game().RunSeconds(1);
    // The border fills from 0 to 1 over the two seconds of cooldown, so after one second it stands
    // at one half. The tolerance of 0.05 allows for about a tenth of a second.
    EXPECT_NEAR(border->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(look->color, Upgrades().buttonDisableSprite.color);  // cooling down, though affordable
    EXPECT_EQ(Notes(feeding), 0);
    PressBuy(feeding);
    EXPECT_EQ(Store().FeedingInfo.currentLevel, 1);

    // Together with the second above this makes 2.1, just past the cooldown, so the border is full
    // and the same button buys again.
    Game().RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(border->fillAmount, 1);
    EXPECT_EQ(look->color, Upgrades().buttonEnableSprite.color);
    PressBuy(feeding);
    EXPECT_EQ(Store().FeedingInfo.currentLevel, 2);
}

TEST_F(UpgradePurchaseTest, TheLastLevelIsBoughtThenNothingMore) {
    for (U type : {U::Feeding, U::Breeding, U::MilkContainer}) {
        const Sold& s = SoldOf(type);
        SCOPED_TRACE(std::string(s.page));
        const dalvony::StationStanding standing = dalvony::FindUpgradeStation(type)->standing(Store());
        // Set before the page opens, one below the last level, so that a single purchase reaches
        // the end.
        s.level(Store()) = standing.lastLevel - 1;
        Open(type);
        // Three times the price leaves money over after the purchase, so the next refusal is not
        // for want of it.
        Game().SetMoney(s.price(Store()) * 3);
        PressBuy(s);
        ASSERT_EQ(s.level(Store()), standing.lastLevel);
        // Lets the cooldown run out; otherwise the second press would be ignored for that reason
        // and prove nothing about the last level.
        Game().RunSeconds(2.1f);

        const IdleCurrency money = Store().gameCurrency;
        PressBuy(s);
        EXPECT_EQ(s.level(Store()), standing.lastLevel);
        EXPECT_TRUE(Store().gameCurrency == money);
        // The note is for missing money only. At the last level the press is refused without it,
        // and CanBuyUpgrade gives LastLevel as the reason.
        EXPECT_EQ(Notes(s), 0);
        EXPECT_EQ(Upgrades().CanBuyUpgrade(type), dalvony::PurchaseRefusal::LastLevel);
        EXPECT_FALSE(Upgrades().isUpgradeButtonInteractable[std::size_t(type)]);
        EXPECT_FALSE(Game().Shown(PagePath(s.page, "UpgradeBg/Arrow")));
        Close();
    }
}

TEST_F(UpgradePurchaseTest, BuyingLevelTenMovesTheMilestoneToTwenty) {
    const Sold& feeding = SoldOf(U::Feeding);
    Store().FeedingInfo.currentLevel = 9;
    Open(U::Feeding);
    // A reference, so the checks after the purchase see the record at its new level.
    const auto& record = Store().FeedingInfo;
    EXPECT_TRUE(Upgrades().Milestone(U::Feeding).maxCapacity.Equals(record.GetCapacityValueOFLevel(10)));
    Game().SetMoney(record.GetCurrentUpgradeCost() * 2);
    PressBuy(feeding);
    ASSERT_EQ(record.currentLevel, 10);
    // Milestones lie ten levels apart and the target is always ahead: at level 9 it is 10, and on
    // reaching 10 it is 20 at once.
    EXPECT_TRUE(Upgrades().Milestone(U::Feeding).maxCapacity.Equals(record.GetCapacityValueOFLevel(20)));
    EXPECT_TRUE(Upgrades().Milestone(U::Feeding).maxEntryEarning.Equals(record.GetEntryValueOFLevel(20)));
    EXPECT_EQ(Upgrades().Milestone(U::Feeding).maxWaitTime, record.GetTimeValueOFLevel(20));
}

TEST_F(UpgradePurchaseTest, TheTutorialHandComesOnceAndTheFirstFeedingLevelTakesIt) {
    const dalvony::RvHandler& offers = *dalvony::RvHandler::Instance();
    EXPECT_TRUE(offers.pathList.empty()) << "no flying offers before the first feeding upgrade";
    const Sold& feeding = SoldOf(U::Feeding);
    Open(U::Feeding);
    ASSERT_NE(Upgrades().TapHand, nullptr);
    // Comparing the addresses of the two transforms shows that the hand hangs on this very button
    // and not on a similar one.
    EXPECT_EQ(&Upgrades().TapHand->Parent()->transform(),
              &Game().Find(PagePath(feeding.page, "UpgradeBg")).transform());
    EXPECT_EQ(Upgrades().UpgradeButtonTutorial(), 1);
    Close();
    Open(U::Feeding);
    EXPECT_TRUE(Game().Shown(PagePath(feeding.page, "UpgradeBg/TapHand")));
    // Opening the page a second time must reuse the hand. A second one would make six children.
    EXPECT_EQ(Game().Find(PagePath(feeding.page, "UpgradeBg")).ChildCount(),
              4 + 1);  // border, coin, cost, arrow and one hand

    Game().SetMoney(IdleCurrency(1, 6));
    PressBuy(feeding);
    // The handler drops its pointer as soon as the level is bought, while the object itself is
    // looked for only after the next step.
    EXPECT_EQ(Upgrades().TapHand, nullptr);
    // One path for each child of FlightPaths. If the purchase started the offers twice, the list
    // would be longer than the number of children.
    EXPECT_EQ(offers.pathList.size(), Game().Find("OrtrhoCamera/Main Camera/FlightPaths").ChildCount())
        << "the flying offers have started, once";
    EXPECT_TRUE(offers.IsInvoking("InstantiateDimondFlyingButton"));
    Game().Step();
    // Looks in the scene directly, because this search gives null for a path that is not there,
    // and that is the expected result.
    EXPECT_EQ(Game().Scene().Find(PagePath(feeding.page, "UpgradeBg/TapHand")), nullptr);
}

TEST_F(UpgradePurchaseTest, ARestartKeepsTheLevelsTheirPartsAndTheHandGone) {
    const Sold& feeding = SoldOf(U::Feeding);
    Open(U::Feeding);
    Game().SetMoney(IdleCurrency(1, 6));
    PressBuy(feeding);
    // Waits out the cooldown so that the second press buys level 2.
    Game().RunSeconds(2.1f);
    PressBuy(feeding);
    ASSERT_EQ(Store().FeedingInfo.currentLevel, 2);
    Game().RunSeconds(2);

    Restart();
    ASSERT_TRUE(Game().Booted());
    // The first feeding level was bought: the offers start with the scene.
    EXPECT_FALSE(dalvony::RvHandler::Instance()->pathList.empty());
    EXPECT_EQ(Store().FeedingInfo.currentLevel, 2);
    engine::GameObject& parts = Game().Find("Farm/Stations/Feeding/Building/Parts");
    // Part i belongs to level i, with part 0 there from the start: at level 2, parts 0, 1 and 2
    // are active and the later ones are not.
    for (int i = 0; i < parts.ChildCount(); ++i) EXPECT_EQ(parts.Child(i).ActiveSelf(), i <= 2) << i;

    Game().Reach(kPastTheOpening);
    Open(U::Feeding);
    EXPECT_EQ(Text(feeding, "Level"), "Level 2");
    // Checked after the Feeding page has been opened in the new game, since opening that page is
    // what brings the hand before the first level is bought.
    EXPECT_EQ(Upgrades().TapHand, nullptr);
}

}  // namespace
}  // namespace dalvony_test
