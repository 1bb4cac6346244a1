#include "economy/UpgradeDataFile.h"

#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace dalvony {
namespace {

template <class T>
std::string MissingField(const nlohmann::json& json);

// "" when the member of `field` is present in `object` with all of its own fields, else its path.
template <class Owner, class Field>
std::string MissingMember(const nlohmann::json& object, const Field& field) {
    using Member = std::remove_cvref_t<decltype(std::declval<const Owner&>().*(field.member))>;
    const auto found = object.find(std::string(field.name));
    if (found == object.end()) return std::string(field.name);
    const std::string inner = MissingField<Member>(*found);
    return inner.empty() ? "" : std::string(field.name) + "." + inner;
}

// The first saved field of T (at any depth) that `json` lacks; "" when it lacks none. The record
// reader would quietly zero a missing field; in this file that is damage.
template <class T>
std::string MissingField(const nlohmann::json& json) {
    std::string missing;
    if constexpr (engine::Record<T>) {
        std::apply(
            [&](const auto&... field) {
                ((missing.empty() ? void(missing = MissingMember<T>(json, field)) : void()), ...);
            },
            DalvonyRecordFields(static_cast<const T*>(nullptr)));
    }
    return missing;
}

std::string Amount(const IdleCurrency& amount) {
    return amount.GetStringForSave();
}

// The first value of one station's record outside what the game can hold, as "<field> is <value>";
// "" when there is none.
template <class Station>
std::string StationOutOfRange(const Station& station) {
    std::string problem;
    const auto note = [&](bool sound, std::string_view field, const std::string& value) {
        if (problem.empty() && !sound) problem = std::string(field) + " is " + value;
    };
    int limit = 0;
    if constexpr (std::is_same_v<Station, BreedingData>) {
        limit = Constants::MaxLimit_Breeding;
        note(station.earningPerSecValue.Value >= 0, "earningPerSecValue", Amount(station.earningPerSecValue));
        note(station.earningPerSecUpgradeCost.Value >= 0, "earningPerSecUpgradeCost",
             Amount(station.earningPerSecUpgradeCost));
    } else {
        using Traits = StationTraits<Station>;
        limit = *Traits::kCap;
        const IdleCurrency& capacity = station.*Traits::kCapacity;
        note(capacity.Value >= 0, "capacity", Amount(capacity));
        note(station.currentLevelUpgradeCost.Value >= 0, "currentLevelUpgradeCost",
             Amount(station.currentLevelUpgradeCost));
        if constexpr (Traits::kHasEntryAndTime) {
            const int time = station.*Traits::kTime;
            note(station.entryEarning.Value >= 0, "entryEarning", Amount(station.entryEarning));
            note(time >= 1 && time <= kLongestStationSeconds, "time",
                 std::to_string(time) + ", outside 1 to " + std::to_string(kLongestStationSeconds));
        }
    }
    const int level = station.currentLevel;
    if (level < 0 || level >= limit)
        return "currentLevel is " + std::to_string(level) + ", outside 0 to " + std::to_string(limit - 1);
    return problem;
}

// The first station with a value outside what the game can hold; "" when there is none.
std::string OutOfRange(const DataToSave& data) {
    std::string station;
    std::apply(
        [&](const auto&... field) {
            const auto check = [&](const auto& f) {
                if (!station.empty()) return;
                if (const std::string problem = StationOutOfRange(data.*(f.member)); !problem.empty())
                    station = std::string(f.name) + "." + problem;
            };
            (check(field), ...);
        },
        DalvonyRecordFields(static_cast<const DataToSave*>(nullptr)));
    return station;
}

}  // namespace

std::string UpgradeDataText(const DataToSave& data) {
    return engine::ToJson(data);
}

std::string ReadUpgradeData(std::string_view text, DataToSave& out) {
    DataToSave read = out;
    if (const engine::JsonResult result = engine::FromJson(text, read); !result) return result.error;
    // The record reader has accepted the text, so it is JSON within the reader's limits.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (const std::string missing = MissingField<DataToSave>(json); !missing.empty())
        return missing + " is missing";
    if (const std::string range = OutOfRange(read); !range.empty()) return range;
    out = std::move(read);
    return {};
}

}  // namespace dalvony
