// Buying the stations in their chain, building parts dropping in, and the parts and box stacks put back
// at start-up.

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"

#include "platform/persistence/JsonRecord.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using dalvony::IdleCurrency;
using H = dalvony::CharacterHandler;

constexpr std::string_view kMilkingParts = "Farm/Stations/Milking/Building/Parts";

class UnlockTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a game that
    // did not start.
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    double Money() { return game.Store().gameCurrency.RealValue(); }

    // The folder has to be declared before the game: the game is built from its path, and members
    // are destroyed in reverse order, so the game is gone before its folder.
    TempFolder folder;
    RealGame game{folder.Path(), {.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(UnlockTest, MoneyEqualToThePriceIsNotEnough) {
    // The price is 3000 and the balance has to be greater than it: 3000 is refused and left whole,
    // while 3001 buys the station and leaves 1.
    game.SetMoney(IdleCurrency(3000));
    game.Farm().UnlockMilking();
    EXPECT_EQ(game.Farm().IsMilkingUnlock.Get(), 0);
    EXPECT_TRUE(game.Shown("Canvas/Hints/NotEnoughMoney"));
    EXPECT_DOUBLE_EQ(Money(), 3000);

    game.SetMoney(IdleCurrency(3001));
    game.Farm().UnlockMilking();
    EXPECT_EQ(game.Farm().IsMilkingUnlock.Get(), 1);
    // A tolerance is used because the rest is the result of a subtraction in floating point; the
    // refused purchase above changes nothing and is compared more strictly.
    EXPECT_NEAR(Money(), 1, 1e-9);
}

TEST_F(UnlockTest, AStationBoughtAlreadyIsNeitherChargedNorBuiltAgain) {
    game.SetMoney(IdleCurrency(1e9));
    game.Farm().UnlockMilking();
    // Confetti goes after six seconds, so seven are enough. If it were still showing from the
    // first purchase, the last check could not tell whether the second one had started it again.
    game.RunSeconds(7);  // the part has dropped and the confetti is gone
    const double money = Money();
    // Taken once the first purchase has settled, so whatever is added to the journal afterwards
    // comes from the second attempt.
    const std::size_t calls = game.Calls().size();
    engine::Log::StartCapture();
    game.Farm().UnlockMilking();
    EXPECT_TRUE(engine::Log::Captured("bought already"));
    engine::Log::StopCapture();
    EXPECT_DOUBLE_EQ(Money(), money);
    EXPECT_EQ(game.Calls().size(), calls) << "no unlock event, sound or top button again";
    EXPECT_FALSE(game.Shown("Farm/Stations/Milking/Confetti"));
}

TEST_F(UnlockTest, BuyingMilkingShowsTheBuildingDropsItsFirstPartAndCelebrates) {
    // The hint is brought up first, so that finding it hidden later shows that the purchase took
    // it away.
    game.Farm().PlayMilkingUnlockTutorial();
    ASSERT_TRUE(game.Shown("Farm/Hints/milkingUnlockTuto"));
    engine::GameObject& part = game.Find(std::string(kMilkingParts)).Child(0);
    // Read before the purchase, because the drop moves the part: afterwards its position would be
    // somewhere on the way down.
    const engine::Vec3 landing = part.transform().LocalPosition();

    game.Farm().UnlockMilking();
    EXPECT_FALSE(game.Shown("Farm/Stations/Milking/Lock"));
    EXPECT_TRUE(game.Find("Farm/Stations/Milking/Building").ActiveSelf());
    EXPECT_FALSE(part.ActiveSelf());  // it drops once the camera is there
    EXPECT_TRUE(game.Shown("Farm/Stations/Milking/Confetti"));
    EXPECT_TRUE(game.Find("Farm/Stations/MilkContainer/Manager").ActiveSelf());
    EXPECT_FALSE(game.Shown("Farm/Hints/milkingUnlockTuto"));
    EXPECT_TRUE(game.Called("factory_unlock factory_name milking"));
    EXPECT_TRUE(game.Called("confetti"));
    EXPECT_TRUE(
        dalvony::UpgradeHandler::Instance()->Page(dalvony::UpgradeType::Milking).topButton->ActiveSelf());

    // After 0.6 s the part is visible but still above its place. A further 0.8 s, 1.4 s in all, is
    // enough for it to land exactly where it stood before.
    game.RunSeconds(0.6f);
    ASSERT_TRUE(part.ActiveSelf());
    EXPECT_GT(part.transform().LocalPosition().y, landing.y);  // falling
    game.RunSeconds(0.8f);
    EXPECT_FLOAT_EQ(part.transform().LocalPosition().y, landing.y);
    // The dust is attached to the part itself, so it is looked for below the part and not by a
    // scene path.
    EXPECT_NE(part.Find("dustParticle"), nullptr);

    // 1.4 s have passed already, so this makes 6.4 s, just past the six for which the confetti
    // stays.
    game.RunSeconds(5);
    EXPECT_FALSE(game.Shown("Farm/Stations/Milking/Confetti"));
}

TEST_F(UnlockTest, EveryStationsConfettiGoesAfterSixSeconds) {
    // Setting the flag directly meets the condition for the meat factory without paying for
    // milking or starting its confetti.
    game.Farm().IsMilkingUnlock.Set(1);
    game.SetMoney(IdleCurrency(1, 6));
    game.Farm().UnlockMeatFactory();
    EXPECT_TRUE(game.Shown("Farm/Stations/MeatFactory/Confetti"));
    game.RunSeconds(6.1f);
    EXPECT_FALSE(game.Shown("Farm/Stations/MeatFactory/Confetti"));
}

// A lock tapped before its station can be bought: which hint the player gets.
struct RefusalCase {
    const char* what;
    void (H::*unlock)();
    IdleCurrency money;
    std::string_view shown;
    // Left empty where only the expected hint matters; the loop then skips this check.
    std::string_view notShown;
};

TEST_F(UnlockTest, AMissingStationOrMissingMoneyShowsItsHintAndTakesNothing) {
    const IdleCurrency rich{1, 12};
    // The rows pin down the order of the two checks, which differs: a poor player is told about
    // the missing station at milk packaging, but about the money at leather. The first row needs
    // NotEnoughMoney to be hidden, so it stands before the row that brings that hint up.
    const RefusalCase cases[] = {
        {"milk packaging, poor, meat factory locked: the prerequisite comes first", &H::UnlockMilkPackaging,
         IdleCurrency(0), "Farm/Hints/meatFactoryUnlockTuto", "Canvas/Hints/NotEnoughMoney"},
        {"leather, poor, milk packaging locked: the money comes first", &H::UnlockLeatherFactory,
         IdleCurrency(0), "Canvas/Hints/NotEnoughMoney", "Farm/Hints/milkPackagingUnlockTuto"},
        {"meat factory before milking", &H::UnlockMeatFactory, rich, "Farm/Hints/meatFactoryUnlockTuto", ""},
        {"leather before milk packaging", &H::UnlockLeatherFactory, rich,
         "Farm/Hints/milkPackagingUnlockTuto", ""},
        {"cheese before leather", &H::UnlockCheeseFactory, rich, "Farm/Hints/letherFactoryUnlockTuto", ""},
        {"milkshake before cheese", &H::UnlockMilkShakeFactory, rich, "Farm/Hints/letherFactoryUnlockTuto",
         ""},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.Farm().DisableAllTutorial(dalvony::TutorialType::VideoNotAvailable);
        // The cheese and milkshake rows wait for this same hint. Left showing from the cheese row,
        // it would let the milkshake row pass even if that tap did nothing, so it is switched off
        // before each case.
        game.Find("Farm/Hints/letherFactoryUnlockTuto").SetActive(false);
        game.SetMoney(c.money);
        (game.Farm().*c.unlock)();
        EXPECT_TRUE(game.Shown(c.shown));
        if (!c.notShown.empty()) {
            EXPECT_FALSE(game.Shown(c.notShown));
        }
        // Compared with the sum set for this case, so a refusal that takes even a part of the
        // price fails.
        EXPECT_DOUBLE_EQ(Money(), c.money.RealValue());
    }
    // Looked at once, after all the cases: no refused tap may have set a flag, and no row sets one
    // itself.
    for (const dalvony::StoredInt* flag :
         {&game.Farm().IsMeatFactoryUnlock, &game.Farm().IsMilkPackagingUnlock,
          &game.Farm().IsLeatherFactoryUnlock, &game.Farm().IsCheeseFactoryUnlock,
          &game.Farm().IsMilkShakeFactoryUnlock})
        EXPECT_EQ(flag->Get(), 0);
}

TEST_F(UnlockTest, MilkPackagingBoughtWithAFullContainerCountsOneMoreStall) {
    // Both flags are set directly, because milk packaging asks for the meat factory and only its
    // own purchase is of interest here.
    game.Farm().IsMilkingUnlock.Set(1);
    game.Farm().IsMeatFactoryUnlock.Set(1);
    // Filled exactly to capacity, which is the state in which the purchase has to add a stall.
    game.Farm().countData.milkQuantityAt_MilkContainer =
        int(game.Store().MilkContainerInfo.cowCapacity.RealValue());
    // The count is compared with its value before the purchase, so stalls that exist already do
    // not matter.
    const int stalls = game.Farm().managerRequirementCount;
    game.SetMoney(IdleCurrency(1, 6));
    game.Farm().UnlockMilkPackaging();
    EXPECT_EQ(game.Farm().IsMilkPackagingUnlock.Get(), 1);
    EXPECT_EQ(game.Farm().managerRequirementCount, stalls + 1);
}

TEST_F(UnlockTest, APartDropsEvenWhenSomethingStopsTheCameraOnItsWay) {
    engine::GameObject& parts = game.Find("Farm/Stations/Feeding/Building/Parts");
    engine::GameObject& part = parts.Child(2);
    // Hidden first, so that finding it active at the end can only come from the upgrade. Level 2
    // belongs to child 2.
    part.SetActive(false);
    game.Farm().UpgradeFeeding(2);
    // Cuts the camera's move short right after it was asked for. A drop that waited only for the
    // camera to arrive would now never begin.
    game.Farm().StopFocusOnBabyComingFromHospital();
    game.RunSeconds(1.5f);
    EXPECT_TRUE(part.ActiveSelf());
    // A part that does not exist is not asked for.
    game.Farm().UpgradeFeeding(parts.ChildCount());
    // -1 and ChildCount() lie just outside the valid children, 0 to ChildCount() - 1. Nothing is
    // checked afterwards: the calls just have to return.
    game.Farm().UpgradeFeeding(-1);
}

// Not part of the fixture, because it needs two games one after the other on the same folder.
TEST(UnlockRestartTest, SavedLevelsAndQueuesShowAtOnceAtTheNextStart) {
    TempFolder folder;
    {
        // The inner block ends the first game before the second opens the folder. Only the level
        // is saved by hand; the queue count and its records are changed after that and have to be
        // on disk by the time this game is gone.
        RealGame first(folder.Path());
        first.Store().FeedingInfo.currentLevel = 3;
        first.Store().SaveLevelData();
        // Four boxes wait in the meat queue, as their records say.
        first.Farm().countData.meatBoxIn_MeatFactoryQueue = 4;
        // One record for each box counted above, so that the count and the list agree when they
        // are loaded.
        for (int i = 0; i < 4; ++i) {
            auto box = std::make_shared<dalvony::CharacterPathData>();
            box->characterType = dalvony::CharacterType::MeatBoxAtMeatFactory_InQueue;
            first.Farm().walkingCharacterData.walkingCharacterList.push_back(box);
        }
    }
    RealGame again(folder.Path());
    engine::GameObject& parts = again.Find("Farm/Stations/Feeding/Building/Parts");
    // Level 3 shows parts 0 to 3, which is four of them, since level 0 has a part too. No time is
    // run before the check, so the parts must stand there at once and not drop in.
    for (int i = 0; i < parts.ChildCount(); ++i)
        EXPECT_EQ(parts.Child(i).ActiveSelf(), i <= 3) << "part " << i;
    engine::GameObject& meat = again.Find("Farm/Stations/MeatFactory/MeatBoxes");
    // Here 4 is a number of boxes and not an index, hence `<` where the parts use `<=`.
    for (int i = 0; i < meat.ChildCount(); ++i) EXPECT_EQ(meat.Child(i).ActiveSelf(), i < 4) << "box " << i;
}

}  // namespace
}  // namespace dalvony_test
