// The entry earnings the cows pay when they enter a station.

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"

namespace dalvony {

IdleCurrency CharacterHandler::EntryEarningAt(FarmStation station) const {
    const DataStructure* store = DataStructure::Instance();
    if (!store) return {};
    switch (station) {
        case FarmStation::Feeding:
            return store->FeedingInfo.entryEarning;
        case FarmStation::Milking:
            return store->MilkingInfo.entryEarning;
        case FarmStation::MeatFactory:
            return store->MeatFactoryInfo.entryEarning;
        default:
            return {};  // no cow enters the other stations
    }
}

void CharacterHandler::EarnEntryEarning(const IdleCurrency& amount) {
    if (DataStructure* store = DataStructure::Instance()) store->UpdateGameCurrency(amount, false);
}

}  // namespace dalvony
