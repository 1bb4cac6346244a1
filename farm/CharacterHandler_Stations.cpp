// What the farm reads of the data store: station records, money, unlock prices.

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "farm/FarmMath.h"

namespace dalvony {
namespace {

// Null only in a scene without a data store; the farm then sees stations of no capacity.
const DataStructure* Store() {
    return DataStructure::Instance();
}

// Hands the station's record to a generic callable. The records differ in type, so the callable is
// compiled once for each, and it must return the same type for all of them or the deduced return
// type fails. The store is dereferenced untested, so callers check Store() first.
template <class Get>
auto FromStation(FarmStation station, Get get) {
    const DataStructure& d = *Store();
    switch (station) {
        case FarmStation::Feeding:
            return get(d.FeedingInfo);
        case FarmStation::Milking:
            return get(d.MilkingInfo);
        case FarmStation::MilkContainer:
            return get(d.MilkContainerInfo);
        case FarmStation::MeatFactory:
            return get(d.MeatFactoryInfo);
        case FarmStation::MilkPackaging:
            return get(d.MilkPackagingInfo);
        case FarmStation::LeatherFactory:
            return get(d.LeatherFactoryInfo);
        case FarmStation::CheeseFactory:
            return get(d.CheeseFactoryInfo);
        case FarmStation::IceCreamFactory:
            return get(d.IceCreamFactoryInfo);
        case FarmStation::MilkShakeFactory:
            return get(d.MilkShakefactoryInfo);
        case FarmStation::ChocolateFactory:
            return get(d.ChocolateFactoryInfo);
    }
    // Reached only by a value outside the enumerators above; it is then treated as the chocolate
    // factory.
    return get(d.ChocolateFactoryInfo);
}

// Picks the field at compile time: cowCapacity where the record has one, otherwise
// packingCapacity. A record with neither does not compile.
template <class Record>
IdleCurrency CapacityOf(const Record& record) {
    if constexpr (requires { record.cowCapacity; })
        return record.cowCapacity;
    else
        return record.packingCapacity;
}

}  // namespace

IdleCurrency CharacterHandler::CapacityAmount(FarmStation station) const {
    if (!Store()) return {};
    return FromStation(station, [](const auto& record) { return CapacityOf(record); });
}

// Narrows the amount to an int; use CapacityAmount where the full currency value matters.
int CharacterHandler::Capacity(FarmStation station) const {
    return SaturatingTruncate(CapacityAmount(station).RealValue());
}

// A result of 0 can mean a full store, a station that stores no goods or a scene without a data
// store.
int CharacterHandler::FreeSpace(FarmStation station) const {
    if (!Store()) return 0;
    return FromStation(station, [](const auto& record) {
        if constexpr (requires { record.GetSpaceOfCapacity(); })
            return SaturatingTruncate(record.GetSpaceOfCapacity().RealValue());
        else
            return 0;  // only factories store goods
    });
}

int CharacterHandler::StationTime(FarmStation station) const {
    if (!Store()) return 0;
    return FromStation(station, [](const auto& record) { return record.GetCurrentTimeToStay(); });
}

// Stations whose record has no milk check answer false.
bool CharacterHandler::MilkRequired(FarmStation station) const {
    if (!Store()) return false;
    return FromStation(station, [](const auto& record) {
        if constexpr (requires { record.CheckIfMilkRequire(); })
            return record.CheckIfMilkRequire();
        else
            return false;
    });
}

// Returns a copy, so changing the result does not touch the player's balance.
IdleCurrency CharacterHandler::Money() const {
    return Store() ? Store()->gameCurrency : IdleCurrency{};
}

}  // namespace dalvony
