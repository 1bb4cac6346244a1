// The upgrade panel's pages and sheet: the values a page shows against the data store's records, the
// maximum state, the top buttons that follow the unlocks, and opening and closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/camera/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/progression/UpgradeGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::DataStructure;
using dalvony::IdleCurrency;
using dalvony::UpgradeHandler;
using U = dalvony::UpgradeType;

// The default "#.##" is the form the pages use for prices, entry earnings and capacities; Breeding
// passes "#.#" for its per-second figures. The format drops the zero before the point, which is
// why a gain below one is expected as "+.5/sec" further down.
std::string Short(IdleCurrency amount, std::string_view format = "#.##") {
    return amount.ToShortString(format);
}

// What a page must read, from the record the data store keeps ("" for a row the page has not).
struct Expected {
    // The three functions below fill these fields by position, so a change in their order here
    // must be made in each of those brace lists too.
    std::string level, price;
    std::string entry, entryGain, capacity, capacityGain, time, timeGain;
};

// Field is a pointer to a member of DataStructure, so one function body serves seven pages whose
// records have different types but share the member names used here.
template <auto Field>
Expected FullStation(DataStructure& s) {
    const auto& r = s.*Field;
    IdleCurrency capacity;
    // The records name their capacity either cowCapacity or packingCapacity. The check runs at
    // compile time and drops the other branch for each record type, so a record needs to have just
    // one of the two.
    if constexpr (requires { r.cowCapacity; })
        capacity = r.cowCapacity;
    else
        capacity = r.packingCapacity;
    // Gains are written as the page writes them: earnings and capacity grow with a "+", while the
    // time to stay shrinks with a level and carries a "-".
    return {"Level " + std::to_string(r.currentLevel),
            Short(r.currentLevelUpgradeCost),
            Short(r.entryEarning),
            "+" + Short(r.GetDifference_EntryEarning()),
            Short(capacity),
            "+" + Short(r.GetDifference()),
            std::to_string(r.GetCurrentTimeToStay()),
            "-" + std::to_string(r.GetDifference_Time())};
}

// Breeding keeps its price in earningPerSecUpgradeCost, not in currentLevelUpgradeCost like the
// other records. It sells earnings only, so the capacity and time texts stay empty and the test
// expects those two rows to be hidden.
Expected Breeding(DataStructure& s) {
    const auto& r = s.BreedingInfo;
    return {"Level " + std::to_string(r.currentLevel),
            Short(r.earningPerSecUpgradeCost),
            Short(r.earningPerSecValue, "#.#") + "/sec",
            "+" + Short(r.GetDifference(), "#.#") + "/sec",
            "",
            "",
            "",
            ""};
}

// Only the capacity value has the " ltr" unit; the gain beside it is a bare number. The empty
// earning and time texts tell the test that the tank's page has no such rows.
Expected MilkContainer(DataStructure& s) {
    const auto& r = s.MilkContainerInfo;
    return {"Level " + std::to_string(r.currentLevel),
            Short(r.currentLevelUpgradeCost),
            "",
            "",
            Short(r.cowCapacity) + " ltr",
            "+" + Short(r.GetDifference()),
            "",
            ""};
}

struct PageCase {
    U type;
    std::string_view page;
    // A function instead of ready texts, because the record changes with the purchase: the test
    // calls it after buying, when the page should show the new level's numbers.
    Expected (*expected)(DataStructure&);
};

// The page strings become part of the scene path through PagePath, so they must match the object
// names to the letter, including the mixed capitals of "FeedingPanel" and "breedingPanel".
const PageCase kPages[] = {
    {U::Breeding, "breedingPanel", &Breeding},
    {U::Feeding, "FeedingPanel", &FullStation<&DataStructure::FeedingInfo>},
    {U::Milking, "milkingPanel", &FullStation<&DataStructure::MilkingInfo>},
    {U::MilkContainer, "milkContainerPanel", &MilkContainer},
    {U::MeatFactory, "meatFactoryPanel", &FullStation<&DataStructure::MeatFactoryInfo>},
    {U::MilkPackaging, "milkPackagingPanel", &FullStation<&DataStructure::MilkPackagingInfo>},
    {U::LeatherFactory, "leatherFactoryPanel", &FullStation<&DataStructure::LeatherFactoryInfo>},
    {U::CheeseFactory, "cheeseFactoryPanel", &FullStation<&DataStructure::CheeseFactoryInfo>},
    {U::MilkShakeFactory, "milkShakeFactoryPanel", &FullStation<&DataStructure::MilkShakefactoryInfo>},
};

class UpgradePagesTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to use the
    // handler instance of a game that did not boot.
    void SetUp() override {
        ASSERT_TRUE(game.Booted());
        game.Reach(kPastTheOpening);
    }
    UpgradeHandler& Upgrades() { return *UpgradeHandler::Instance(); }
    // The page is named twice: in the handler's field and in the call. The field must be set on
    // every opening, because opening the panel puts it back to Breeding. The 0.6 seconds let the
    // sheet finish its slide before a test taps or reads it.
    void Open(U type) {
        Upgrades().currentUpgradeToopen = type;
        Upgrades().OnClickUpgrade(type);
        game.RunSeconds(0.6f);
    }
    std::string Text(std::string_view page, std::string_view part) {
        return game.Find(PagePath(page, part)).GetComponent<engine::Text>()->text;
    }
    // The fill runs from 0 for an empty bar to 1 for a full one, whatever the row measures.
    float Bar(std::string_view page, std::string_view row) {
        return game.Find(PagePath(page, "Rows/" + std::string(row) + "/Bar/Fill"))
            .GetComponent<engine::Image>()
            ->fillAmount;
    }
    // The farm between the top bar and the open sheet.
    static engine::Vec2 AboveTheSheet() {
        // Taken from the current screen size and not fixed in pixels: a screen of 1000 by 2000
        // gives the point (500, 1500).
        return {float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.75f};
    }
    // The position is compared exactly, so this is true only once the opening slide has ended; run
    // some game time before asking.
    bool SheetUp() {
        return game.Find(kSheet).GetComponent<engine::RectTransform>()->anchoredPosition ==
               UpgradeHandler::kSheetOpen;
    }

    // The folder is declared before the game because members are built in this order and destroyed
    // in reverse: the game needs the path when it starts, and the folder must still exist while
    // the game shuts down.
    TempFolder folder;
    RealGame game{folder.Path()};
};

TEST_F(UpgradePagesTest, EveryPageShowsItsRecordAfterAPurchase) {
    // An amount is a mantissa and a power of ten, so this is 1 × 10^12, meant to cover the first
    // level on all nine pages in one run.
    game.SetMoney(IdleCurrency(1, 12));
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(std::string(c.page));
        Open(c.type);
        game.Tap(game.ScreenPointOfUi(PagePath(c.page, "UpgradeBg")));
        game.RunSeconds(0.6f);
        // Read after the purchase, so the page is compared with the record as it stands at level
        // 1. Reading it before the tap would give the texts of level 0.
        const Expected e = c.expected(game.Store());
        // Proof that the tap did buy. Without it, a page and a record both left at level 0 would
        // agree and the checks below would pass for nothing.
        ASSERT_EQ(e.level, "Level 1");
        EXPECT_TRUE(game.Shown(PagePath(c.page)));
        EXPECT_EQ(Text(c.page, "Level"), e.level);
        EXPECT_EQ(Text(c.page, "UpgradeBg/Cost"), e.price);
        const std::pair<std::string_view, std::pair<std::string, std::string>> rows[] = {
            {"Earning", {e.entry, e.entryGain}},
            {"Capacity", {e.capacity, e.capacityGain}},
            {"Time", {e.time, e.timeGain}},
        };
        for (const auto& [row, texts] : rows) {
            // An empty expected value means the row must be hidden, and its texts are then not
            // read. For Breeding, Earning must be shown while Capacity and Time must not.
            EXPECT_EQ(game.Shown(PagePath(c.page, "Rows/" + std::string(row))), !texts.first.empty()) << row;
            if (texts.first.empty()) continue;
            EXPECT_EQ(Text(c.page, "Rows/" + std::string(row) + "/Value"), texts.first) << row;
            EXPECT_EQ(Text(c.page, "Rows/" + std::string(row) + "/Gain"), texts.second) << row;
        }
        Upgrades().OnClickCloseUpgrade();
        game.RunSeconds(0.5f);
    }
}

TEST_F(UpgradePagesTest, TheBarsMeasureTheWayToTheNextMilestone) {
    auto& feeding = game.Store().FeedingInfo;
    Open(U::Feeding);
    const auto& m = Upgrades().Milestone(U::Feeding);
    // The earning and capacity bars are the current value divided by the milestone's, counted from
    // zero, so they already show something at level 0. RealValue turns both amounts into plain
    // numbers for the division.
    EXPECT_NEAR(Bar("FeedingPanel", "Earning"),
                feeding.entryEarning.RealValue() / m.maxEntryEarning.RealValue(), 1e-5);
    EXPECT_NEAR(Bar("FeedingPanel", "Capacity"), feeding.cowCapacity.RealValue() / m.maxCapacity.RealValue(),
                1e-5);
    // Level 0: the time still is the base time, none of the way to the milestone's.
    EXPECT_FLOAT_EQ(Bar("FeedingPanel", "Time"), 0);
}

TEST_F(UpgradePagesTest, BreedingAndTheMilkTankUseTheirOwnUnits) {
    // The amounts are 0.5 × 10^1 = 5 and, on the next line, 0.5 × 10^3 = 500. Both are set before
    // the panel opens, so that the pages are filled from them.
    game.Store().BreedingInfo.earningPerSecValue = {0.5, 1};
    game.Store().MilkContainerInfo.cowCapacity = {0.5, 3};
    Open(U::Breeding);
    EXPECT_EQ(Text("breedingPanel", "Rows/Earning/Value"), "5/sec");
    EXPECT_EQ(Text("breedingPanel", "Rows/Earning/Gain"), "+.5/sec");
    // The top button changes the page while the sheet stays up, so no closing is needed in
    // between.
    Upgrades().OnClicTopButton_MilkContainerPanel();
    game.RunSeconds(0.6f);
    EXPECT_EQ(Text("milkContainerPanel", "Rows/Capacity/Value"), "500 ltr");
}

TEST_F(UpgradePagesTest, AStationAtItsLastLevelShowsTheMaximum) {
    auto& feeding = game.Store().FeedingInfo;
    // The limit constant is one past the last level that can be reached: a station with a limit of
    // 100 would end at level 99.
    feeding.currentLevel = dalvony::Constants::MaxLimit_Feeding - 1;
    // 10^30 is far above the price, so the disabled look checked below must come from the level
    // and not from a lack of money.
    game.SetMoney(IdleCurrency(1, 30));
    Open(U::Feeding);
    EXPECT_EQ(Text("FeedingPanel", "Level"), "Max Level");
    EXPECT_EQ(Text("FeedingPanel", "UpgradeBg/Cost"), "Max");
    for (std::string_view row : {"Earning", "Capacity", "Time"}) {
        EXPECT_EQ(Text("FeedingPanel", "Rows/" + std::string(row) + "/Value"), "Max") << row;
        // On a full station the gain text is emptied, unlike the milk tank's page further down,
        // which writes "Max" there as well.
        EXPECT_EQ(Text("FeedingPanel", "Rows/" + std::string(row) + "/Gain"), "") << row;
        EXPECT_FLOAT_EQ(Bar("FeedingPanel", row), 1) << row;
    }
    auto* look = game.Find(PagePath("FeedingPanel", "UpgradeBg")).GetComponent<engine::Image>();
    EXPECT_EQ(look->color, Upgrades().buttonDisableSprite.color);
    EXPECT_FALSE(game.Shown(PagePath("FeedingPanel", "UpgradeBg/Arrow")));

    // The milk tank's maximum says so in its gain too, and keeps the last price it showed.
    auto& tank = game.Store().MilkContainerInfo;
    // Kept while the tank is still below its maximum. The page must show this price once before
    // the level is raised, since the last check is that the same text is still there.
    const std::string lastPrice = Short(tank.currentLevelUpgradeCost);
    Upgrades().OnClicTopButton_MilkContainerPanel();
    game.RunSeconds(0.6f);
    ASSERT_EQ(Text("milkContainerPanel", "UpgradeBg/Cost"), lastPrice);
    tank.currentLevel = dalvony::Constants::MaxLimit_MilkContainer - 1;
    // The tank's page is already open when its level is changed by hand, so the test asks for the
    // refresh itself.
    Upgrades().UpdateMilkContainerUpgradePanel();
    EXPECT_EQ(Text("milkContainerPanel", "Level"), "Max Level");
    EXPECT_EQ(Text("milkContainerPanel", "Rows/Capacity/Value"), "Max");
    EXPECT_EQ(Text("milkContainerPanel", "Rows/Capacity/Gain"), "Max");
    EXPECT_EQ(Text("milkContainerPanel", "UpgradeBg/Cost"), lastPrice);
}

TEST_F(UpgradePagesTest, MoneyEqualToThePriceLeavesTheButtonDisabled) {
    // Exactly the price: the comparison is strict, and money that only equals the price does not
    // enable the button.
    game.SetMoney(game.Store().FeedingInfo.currentLevelUpgradeCost);
    Open(U::Feeding);
    EXPECT_FALSE(game.Shown(PagePath("FeedingPanel", "UpgradeBg/Arrow")));
    EXPECT_FALSE(Upgrades().isUpgradeButtonInteractable[std::size_t(U::Feeding)]);
    // One per cent above the price is enough. A single step then updates the open page, with no
    // tap or reopening.
    game.SetMoney(game.Store().FeedingInfo.currentLevelUpgradeCost * 1.01);
    game.Step();
    EXPECT_TRUE(game.Shown(PagePath("FeedingPanel", "UpgradeBg/Arrow")));
    EXPECT_TRUE(Upgrades().isUpgradeButtonInteractable[std::size_t(U::Feeding)]);
}

TEST_F(UpgradePagesTest, TopButtonsFollowTheUnlocks) {
    // Asks for the button's own active flag, not whether it is visible: this test never opens the
    // panel, so the buttons' parents may be out of view.
    auto shown = [&](std::string_view button) { return game.Find(TopButtonPath(button)).ActiveSelf(); };
    auto expectShown = [&](std::initializer_list<std::string_view> on,
                           std::initializer_list<std::string_view> off) {
        for (std::string_view b : on) EXPECT_TRUE(shown(b)) << b;
        for (std::string_view b : off) EXPECT_FALSE(shown(b)) << b;
    };
    expectShown({"hospitalButton_Top", "kinderHomeButton_Top"},
                {"milkingButton_Top", "milkContainerButton_Top", "meatFactoryButton_Top",
                 "milkPackagingButton_Top", "superMarketButton_Top"});
    // The unlocks are bought through the farm, so the balance has to cover them.
    game.SetMoney(IdleCurrency(1, 12));
    game.Farm().UnlockMilking();
    // Unlocking milking brings two buttons, its own and the milk container's. The meat factory's
    // has to wait for its own unlock.
    expectShown({"milkingButton_Top", "milkContainerButton_Top"}, {"meatFactoryButton_Top"});
    game.Farm().UnlockMeatFactory();
    expectShown({"meatFactoryButton_Top"}, {"milkPackagingButton_Top"});
}

TEST_F(UpgradePagesTest, TheTopButtonsOfBoughtStationsAreThereAfterARestart) {
    // The saved flags are set directly, without the purchase, so the second game can learn of the
    // unlocks only from what was stored.
    game.Farm().IsMilkingUnlock.Set(1);
    game.Farm().IsMeatFactoryUnlock.Set(1);
    // Opened on the same folder while the first game is still running, so nothing that the first
    // one saves on closing can help this test pass.
    RealGame again(folder.Path());
    ASSERT_TRUE(again.Booted());
    for (std::string_view b : {"milkingButton_Top", "milkContainerButton_Top", "meatFactoryButton_Top"})
        EXPECT_TRUE(again.Find(TopButtonPath(b)).ActiveSelf()) << b;
    EXPECT_FALSE(again.Find(TopButtonPath("milkPackagingButton_Top")).ActiveSelf());
}

TEST_F(UpgradePagesTest, ThePanelOpensFromTheEighthCalfOnThePageItWasToldAndForgetsIt) {
    // Lowers the ten calves given by SetUp to one below the threshold, so this first tap must
    // leave the sheet closed.
    game.Farm().CowCreatedFromBreeding.Set(7);
    Upgrades().currentUpgradeToopen = U::Feeding;
    game.Tap(game.ScreenPointOfUi("Canvas/BottomHUD/UpgradeButton"));
    game.RunSeconds(0.5f);
    EXPECT_FALSE(game.Hud().isUpgradePanelOpen);
    EXPECT_FALSE(SheetUp());

    // The page to open is not set again here. The Feeding page showing up after this tap also
    // proves that the refused tap did not clear the request.
    game.Farm().CowCreatedFromBreeding.Set(8);
    game.Tap(game.ScreenPointOfUi("Canvas/BottomHUD/UpgradeButton"));
    game.RunSeconds(0.5f);
    EXPECT_TRUE(game.Hud().isUpgradePanelOpen);
    EXPECT_TRUE(SheetUp());
    EXPECT_TRUE(game.Shown(PagePath("FeedingPanel")));
    EXPECT_FALSE(game.Shown(PagePath("breedingPanel")));
    // Once used, the request falls back to Breeding, so a later opening does not land on Feeding
    // again.
    EXPECT_EQ(Upgrades().currentUpgradeToopen, U::Breeding);
    EXPECT_EQ(game.Farm().KinderHome_TapTutorial.Get(), 1);
}

TEST_F(UpgradePagesTest, TheSheetClosesByItsButtonOrATouchOfTheFarmAndOnlyWhenOpen) {
    Open(U::Feeding);
    game.Tap(game.ScreenPointOfUi(std::string(kSheet) + "/CloseButton"));
    game.RunSeconds(0.5f);
    EXPECT_FALSE(game.Hud().isUpgradePanelOpen);
    EXPECT_EQ(game.Find(kSheet).GetComponent<engine::RectTransform>()->anchoredPosition,
              UpgradeHandler::kSheetClosed);

    // A finger put down on the farm (a drag, so that it taps no station on its way up).
    Open(U::Feeding);
    // The second argument moves the finger 40 to the side before it lifts. The sheet must close
    // all the same, since the touch going down is what counts.
    game.Tap(AboveTheSheet(), {40, 0});
    game.RunSeconds(0.5f);
    EXPECT_FALSE(game.Hud().isUpgradePanelOpen);

    // A closed sheet ignores the camera's touches: no click, no camera reset.
    const auto taps = std::count(game.Calls().begin(), game.Calls().end(), "tap");
    game.Tap(AboveTheSheet(), {40, 0});
    // The log holds the clicks of the whole test, so the count is compared with the one taken just
    // before the touch and not with zero.
    EXPECT_EQ(std::count(game.Calls().begin(), game.Calls().end(), "tap"), taps);
}

}  // namespace
}  // namespace dalvony_test
