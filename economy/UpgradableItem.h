/*
 * Holds plain starting numbers grouped by kind, with no logic of its own. The record list after
 * the struct makes the members readable from JSON by name, which is how WireEconomy fills the
 * store's `baseValue`. A station appears only in the groups that apply to it.
 */
#pragma once
// The level-0 values of every station and the unlock prices, held by the data store as `baseValue`.
// Capacities (breeding: the earning per calf per second), entry earnings, times and the ice cream and
// chocolate upgrade prices come from the scene's data (assets/economy/base_values.json); the other
// prices are copied from the tunable price table when the main scene starts.

#include "economy/IdleCurrency.h"
#include "economy/IdleCurrencyRecord.h"

namespace dalvony {

struct UpgradableItem {
    IdleCurrency breeding;
    // The farm truncates a station's capacity toward zero before comparing it with a counter, so a
    // fraction adds no room: 12.9 holds 12.
    IdleCurrency feeding;
    IdleCurrency milking;
    IdleCurrency milkContainer;
    IdleCurrency meatFactory;
    IdleCurrency milkPackaging;
    IdleCurrency leatherFactory;
    IdleCurrency cheesefactory;
    IdleCurrency iceCreamFactory;
    IdleCurrency milkShakeFactory;
    IdleCurrency chocolateFactory;

    // Breeding and the milk container have no entry earning or stay time, so this group and the
    // next leave them out.
    IdleCurrency entry_EarningFeeding;
    IdleCurrency entry_EarningMilking;
    IdleCurrency entry_EarningMeatFactory;
    IdleCurrency entry_EarningMilkPackaging;
    IdleCurrency entry_EarningLeatherFactory;
    IdleCurrency entry_EarningCheeseFactory;
    IdleCurrency entry_EarningIceCreamFactory;
    IdleCurrency entry_EarningMilkShakeFactory;
    IdleCurrency entry_EarningChocolateFactory;

    // Whole seconds. The default 0 lies below the 1 to 86400 that ReadUpgradeData accepts for a
    // saved station time.
    int timeToStay_Feeding = 0;
    int timeToStay_Milking = 0;
    int timeToStay_MeatFactory = 0;
    int timeToStay_MilkPackaging = 0;
    int timeToStay_LeatherFactory = 0;
    int timeToStay_CheeseFactory = 0;
    int timeToStay_IceCreamFactory = 0;
    int timeToStay_MilkShakeFactory = 0;
    int timeToStay_ChocolateFactory = 0;

    IdleCurrency upgradeCost_Breeding;
    IdleCurrency upgradeCost_Feeding;
    IdleCurrency upgradeCost_milking;
    IdleCurrency upgradeCost_milkContainer;
    IdleCurrency upgradeCost_meatFactory;
    IdleCurrency upgradeCost_milkPackaging;
    IdleCurrency upgradeCost_LeatherFactory;
    IdleCurrency upgradeCost_CheeseFactory;
    // Milkshake comes before ice cream here, the reverse of the groups above, so go by name and
    // not by position when filling or copying these groups.
    IdleCurrency upgradeCost_MilkShakeFactory;
    IdleCurrency upgradeCost_IceCreamFactory;
    IdleCurrency upgradeCost_ChocolateFactory;

    // Only the six stations with an Unlock method in CharacterHandler have a price here; ice cream
    // and chocolate have none.
    IdleCurrency unlock_Cost_milking;
    IdleCurrency unlock_Cost_meatFactory;
    IdleCurrency unlock_Cost_milkPackaging;
    IdleCurrency unlock_Cost_leatherFactory;
    IdleCurrency unlock_Cost_cheeseFactory;
    IdleCurrency unlock_Cost_milkShakeFactory;
};

// A new member must be listed here too, or the record reader passes it by. The names serve as JSON
// keys, so their uneven spelling (`cheesefactory`, `upgradeCost_milking`) has to match the asset.
DALVONY_RECORD(UpgradableItem, breeding, feeding, milking, milkContainer, meatFactory, milkPackaging,
               leatherFactory, cheesefactory, iceCreamFactory, milkShakeFactory, chocolateFactory,
               entry_EarningFeeding, entry_EarningMilking, entry_EarningMeatFactory,
               entry_EarningMilkPackaging, entry_EarningLeatherFactory, entry_EarningCheeseFactory,
               entry_EarningIceCreamFactory, entry_EarningMilkShakeFactory, entry_EarningChocolateFactory,
               timeToStay_Feeding, timeToStay_Milking, timeToStay_MeatFactory, timeToStay_MilkPackaging,
               timeToStay_LeatherFactory, timeToStay_CheeseFactory, timeToStay_IceCreamFactory,
               timeToStay_MilkShakeFactory, timeToStay_ChocolateFactory, upgradeCost_Breeding,
               upgradeCost_Feeding, upgradeCost_milking, upgradeCost_milkContainer, upgradeCost_meatFactory,
               upgradeCost_milkPackaging, upgradeCost_LeatherFactory, upgradeCost_CheeseFactory,
               upgradeCost_MilkShakeFactory, upgradeCost_IceCreamFactory, upgradeCost_ChocolateFactory,
               unlock_Cost_milking, unlock_Cost_meatFactory, unlock_Cost_milkPackaging,
               unlock_Cost_leatherFactory, unlock_Cost_cheeseFactory, unlock_Cost_milkShakeFactory)

}  // namespace dalvony
