#pragma once
// The tunable price table: unlock prices of six stations and first upgrade prices of nine, each as
// [mantissa, exponent] (the amount {mantissa, exponent}, not normalised). The remote configuration
// can replace the whole table at boot under KEY; the data store copies it into its base values when
// the main scene starts.

#include <string_view>
#include <vector>

#include "platform/persistence/JsonRecord.h"

namespace dalvony {

struct UnlockAndUpgradeData {
    static constexpr std::string_view KEY = "unlock_and_upgrade_values";

    std::vector<int> BREEDING_UPGRADE_COST = {100, 0};
    std::vector<int> FEEDING_UPGRADE_COST = {500, 0};
    std::vector<int> MILKING_UNLOCK_COST = {3, 3};
    std::vector<int> MILKING_UPGRADE_COST = {5, 3};
    std::vector<int> MILK_CONTAINER_UPGRADE_COST = {5, 3};
    std::vector<int> MEATFACTORY_UNLOCK_COST = {50, 3};
    std::vector<int> MEATFACTORY_UPGRADE_COST = {50, 3};
    std::vector<int> MILKPACKAGING_UNLOCK_COST = {500, 3};
    std::vector<int> MILKPACKAGING_UPGRADE_COST = {500, 3};
    std::vector<int> LEATHERFACTORY_UNLOCK_COST = {5, 6};
    std::vector<int> LEATHERFACTORY_UPGRADE_COST = {5, 6};
    std::vector<int> CHEESEFACTORY_UNLOCK_COST = {20, 6};
    std::vector<int> CHEESEFACTORY_UPGRADE_COST = {10, 6};
    std::vector<int> MILKSHAKEFACTORY_UNLOCK_COST = {100, 6};
    std::vector<int> MILKSHAKEFACTORY_UPGRADE_COST = {50, 6};
};

DALVONY_RECORD(UnlockAndUpgradeData, BREEDING_UPGRADE_COST, FEEDING_UPGRADE_COST, MILKING_UNLOCK_COST,
               MILKING_UPGRADE_COST, MILK_CONTAINER_UPGRADE_COST, MEATFACTORY_UNLOCK_COST,
               MEATFACTORY_UPGRADE_COST, MILKPACKAGING_UNLOCK_COST, MILKPACKAGING_UPGRADE_COST,
               LEATHERFACTORY_UNLOCK_COST, LEATHERFACTORY_UPGRADE_COST, CHEESEFACTORY_UNLOCK_COST,
               CHEESEFACTORY_UPGRADE_COST, MILKSHAKEFACTORY_UNLOCK_COST, MILKSHAKEFACTORY_UPGRADE_COST)

}  // namespace dalvony
