#pragma once
// The record of the save file "/mf_UpgradeData": the eleven station records under these names, in
// this order. The data store saves a copy of its own records and copies the saved values back into
// them field by field (the records themselves stay in place).

#include "economy/StationData.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {

struct DataToSave {
    BreedingData breedingData;
    FeedingData feedingData;
    MilkingData milkingData;
    MilkContainerData milkContainerData;
    MeatFactoryData meatFactoryData;
    MilkPackagingFactoryData milkPackagingFactoryData;
    LeatherFactoryData leatherFactoryData;
    CheeseFactoryData cheeseFactorydata;
    IceCreamFactoryData iceCreamFactorydata;
    MilkShakeFactoryData milkShakeFactorydata;
    ChocolateFactoryData chocolateFactorydata;
};

DALVONY_RECORD(DataToSave, breedingData, feedingData, milkingData, milkContainerData, meatFactoryData,
               milkPackagingFactoryData, leatherFactoryData, cheeseFactorydata, iceCreamFactorydata,
               milkShakeFactorydata, chocolateFactorydata)

}  // namespace dalvony
