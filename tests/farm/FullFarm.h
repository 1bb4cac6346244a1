/*
 * Puts a FarmScene under heavy load by writing its store and handler directly instead of playing
 * up to that state. FillFarm lets the scene start up, then sets capacities, production times,
 * money, unlock flags and counters, and ends with the progress lists that Staying builds.
 * CountDown moves those lists' timers forward without needing an agent behind each record. It
 * walks the same eight lists that FillFarm fills, so a station added to one belongs in the other
 * as well.
 */
#pragma once
// A farm in full swing for the refresh's allocation test and benchmark: every station unlocked but
// the locks' two, every progress list holding `perStation` items part-way through their stay, queues
// and trucks busy, enough money for some locks.

#include "tests/farm/FarmScene.h"

namespace dalvony_test {

// Spreads the stays evenly: four records at a station time of 600 get 150, 300, 450 and 600
// seconds. None starts at zero, and a count of zero gives an empty list without reaching the
// division.
inline std::vector<dalvony::CharacterRecord> Staying(int count, float stationTime) {
    std::vector<dalvony::CharacterRecord> records;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<dalvony::CharacterPathData>();
        record->remainTimeToStay = stationTime * float(i + 1) / float(count);
        records.push_back(std::move(record));
    }
    return records;
}

// The items' stays, as their agents count them down every frame.
inline void CountDown(dalvony::CharacterHandler& h, float seconds) {
    // A stay stops at zero, so 150 seconds less 200 gives 0, and a finished record remains in its
    // list. The load therefore keeps its size however long the countdown runs.
    for (auto* list : {&h.listOfCow_Feeding, &h.listOfCow_MeatFactory, &h.listOfBox_MilkPackaging,
                       &h.listOfBox_LeatherFactory, &h.listOfBox_CheeseFactory, &h.listOfBox_MilkShakeFactory,
                       &h.listOfBox_IceCreamFactory, &h.listOfBox_ChocolateFactory})
        for (const auto& record : *list)
            record->remainTimeToStay = std::max(0.0f, record->remainTimeToStay - seconds);
}

inline void FillFarm(FarmScene& farm, int perStation) {
    farm.Step();  // the start-up has run: Init is done and the records are the store's
    dalvony::CharacterHandler& h = farm.Handler();
    dalvony::DataStructure& s = farm.Store();
    const dalvony::IdleCurrency capacity(perStation);
    for (dalvony::IdleCurrency* c :
         {&s.FeedingInfo.cowCapacity, &s.MilkingInfo.cowCapacity, &s.MilkContainerInfo.cowCapacity,
          &s.MeatFactoryInfo.cowCapacity, &s.MilkPackagingInfo.packingCapacity,
          &s.LeatherFactoryInfo.packingCapacity, &s.CheeseFactoryInfo.packingCapacity,
          &s.IceCreamFactoryInfo.packingCapacity, &s.MilkShakefactoryInfo.packingCapacity,
          &s.ChocolateFactoryInfo.packingCapacity})
        *c = capacity;
    // The same 600 is passed to Staying below, so no item has longer left than its station's full
    // production time.
    for (int* time : {&s.FeedingInfo.timeTostay, &s.MeatFactoryInfo.meat_And_Skin_ProductionTime,
                      &s.MilkPackagingInfo.packingTime, &s.LeatherFactoryInfo.packingTime,
                      &s.CheeseFactoryInfo.packingTime, &s.IceCreamFactoryInfo.packingTime,
                      &s.MilkShakefactoryInfo.packingTime, &s.ChocolateFactoryInfo.packingTime})
        *time = 600;
    s.gameCurrency = s.baseValue.unlock_Cost_cheeseFactory * 2;
    h.CowCreatedFromBreeding.Set(200);
    for (dalvony::StoredInt* flag :
         {&h.IsMilkingUnlock, &h.IsMeatFactoryUnlock, &h.IsMilkPackagingUnlock, &h.IsLeatherFactoryUnlock})
        flag->Set(1);
    h.CowInFeeding.Set(perStation);
    // Integer division: 5 per station puts 2 cows in milking.
    h.CowInMilking.Set(perStation / 2);
    h.CowInFeeding_Queue.Set(4);
    h.CowInMeatFactory.Set(perStation);
    h.isFillingMeatTruck.Set(true);
    dalvony::CountData& c = h.countData;
    c.milkQuantityAt_MilkContainer = perStation / 2;
    c.milkQuantityAt_Packaging = c.leatherQuantityAt_LeatherFactory = perStation;
    c.meatBoxIn_MeatFactoryQueue = c.skinIn_MeatFactoryQueue = c.milkBoxIn_PackagingQueue = 10;
    c.leatherBoxIn_LeatherFactoryQueue = 3;
    h.managerRequirementCount = 3;
    // Each list gets records of its own. A record shared between two lists would be counted down
    // twice per call.
    h.listOfCow_Feeding = Staying(perStation, 600);
    h.listOfCow_MeatFactory = Staying(perStation, 600);
    h.listOfBox_MilkPackaging = Staying(perStation, 600);
    h.listOfBox_LeatherFactory = Staying(perStation, 600);
    h.listOfBox_CheeseFactory = Staying(perStation, 600);
    h.listOfBox_MilkShakeFactory = Staying(perStation, 600);
    h.listOfBox_IceCreamFactory = Staying(perStation, 600);
    h.listOfBox_ChocolateFactory = Staying(perStation, 600);
}

}  // namespace dalvony_test
