// Buying a station: the query says whether it can be bought now and why not, and the lock's act buys
// exactly when the query says so (paying the price once).

#include <gtest/gtest.h>

#include <string>

#include "economy/Purchase.h"
#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

using R = PurchaseRefusal;

class PurchaseTest : public ::testing::Test {
protected:
    // The start-up runs within this first step, so the prices are written after it. Later tests
    // and rows rely on these numbers: 3000, 50000 and 90000.
    void SetUp() override {
        farm.Step();
        store().baseValue.unlock_Cost_milking = IdleCurrency(3000);
        store().baseValue.unlock_Cost_meatFactory = IdleCurrency(50000);
        store().baseValue.unlock_Cost_milkPackaging = IdleCurrency(90000);
    }
    CharacterHandler& h() { return farm.Handler(); }
    DataStructure& store() { return farm.Store(); }

    dalvony_test::FarmScene farm;
};

// Each row sets the bought flags and the money, asks the query, performs the act and asks again.
// The second answer and the money left show whether the act followed the first answer.
TEST_F(PurchaseTest, TheQueryGivesTheReasonAndTheActBuysOnlyWhenThereIsNone) {
    // The act and the price are member pointers, so one loop can serve every station. The price is
    // looked up in the store's baseValue, and milkingBought is the one flag a row can turn on.
    struct Case {
        const char* name;
        FarmStation station;
        void (CharacterHandler::*act)();
        IdleCurrency UpgradableItem::*price;
        IdleCurrency money;
        bool milkingBought = false;
        R expected;
    };
    // The comparison is strict: 3001 buys at a price of 3000, while 3000 does not. The rows also
    // fix which reason wins when two apply. With 10 in hand and milking missing, the meat factory
    // reports the money; milk packaging, equally unaffordable at 90000, reports the chain even
    // though milking is bought.
    const Case cases[] = {
        {"money above the price", FarmStation::Milking, &CharacterHandler::UnlockMilking,
         &UpgradableItem::unlock_Cost_milking, IdleCurrency(3001), false, R::None},
        {"money equal to the price", FarmStation::Milking, &CharacterHandler::UnlockMilking,
         &UpgradableItem::unlock_Cost_milking, IdleCurrency(3000), false, R::NotEnoughMoney},
        {"bought before", FarmStation::Milking, &CharacterHandler::UnlockMilking,
         &UpgradableItem::unlock_Cost_milking, IdleCurrency(1e9), true, R::AlreadyBought},
        {"the chain's station before it missing", FarmStation::MeatFactory,
         &CharacterHandler::UnlockMeatFactory, &UpgradableItem::unlock_Cost_meatFactory, IdleCurrency(1e9),
         false, R::MissingPrerequisite},
        {"the money is asked before the chain", FarmStation::MeatFactory,
         &CharacterHandler::UnlockMeatFactory, &UpgradableItem::unlock_Cost_meatFactory, IdleCurrency(10),
         false, R::NotEnoughMoney},
        {"milk packaging asks the chain first", FarmStation::MilkPackaging,
         &CharacterHandler::UnlockMilkPackaging, &UpgradableItem::unlock_Cost_milkPackaging, IdleCurrency(10),
         true, R::MissingPrerequisite},
        {"the chain's station before it bought", FarmStation::MeatFactory,
         &CharacterHandler::UnlockMeatFactory, &UpgradableItem::unlock_Cost_meatFactory, IdleCurrency(50001),
         true, R::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one farm, and the first one really buys milking, so every flag is cleared
        // before the row sets its own.
        for (StoredInt* flag : {&h().IsMilkingUnlock, &h().IsMeatFactoryUnlock, &h().IsMilkPackagingUnlock})
            flag->Set(0);
        h().IsMilkingUnlock.Set(c.milkingBought ? 1 : 0);
        store().gameCurrency = c.money;
        ASSERT_EQ(h().CanUnlock(c.station), c.expected);

        // In the row where milking is already bought, the query says so after the act too,
        // although nothing was bought; this value keeps that case apart from a real purchase.
        const bool boughtBefore = h().CanUnlock(c.station) == R::AlreadyBought;
        (h().*c.act)();
        EXPECT_EQ(h().CanUnlock(c.station) == R::AlreadyBought, c.expected == R::None || boughtBefore);
        // A refused act must leave the money whole. In the first row 3001 - 3000 leaves 1.
        const double paid = c.expected == R::None ? (store().baseValue.*c.price).RealValue() : 0;
        EXPECT_NEAR(store().gameCurrency.RealValue(), c.money.RealValue() - paid, 1e-6);
    }
}

// Far past what a double holds, money and prices still compare, for the lock's colour as for the act.
TEST_F(PurchaseTest, AmountsPastADoubleStillCompare) {
    // A double ends near 1.8e308, so this test never calls RealValue and looks at the query's
    // answer and the lock's colour alone.
    store().baseValue.unlock_Cost_milking = IdleCurrency(1, 350);
    store().gameCurrency = IdleCurrency(1, 350);
    EXPECT_EQ(h().CanUnlock(FarmStation::Milking), R::NotEnoughMoney);
    // The colour is set by the per-frame refresh, so a step has to pass before it reflects the new
    // money.
    farm.Step();
    EXPECT_EQ(h().milkingLockCost.background->color, h().disableColor);

    store().gameCurrency = IdleCurrency(2, 350);
    EXPECT_EQ(h().CanUnlock(FarmStation::Milking), R::None);
    farm.Step();
    EXPECT_EQ(h().milkingLockCost.background->color, h().enableColor);
    h().UnlockMilking();
    EXPECT_EQ(h().CanUnlock(FarmStation::Milking), R::AlreadyBought);
}

}  // namespace
}  // namespace dalvony
