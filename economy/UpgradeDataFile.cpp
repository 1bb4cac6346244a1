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

// The first station whose level is outside [0, kMostStationLevels); "" when there is none.
std::string ImplausibleLevel(const DataToSave& data) {
    std::string station;
    std::apply(
        [&](const auto&... field) {
            const auto check = [&](const auto& f) {
                const int level = (data.*(f.member)).currentLevel;
                if (station.empty() && (level < 0 || level >= kMostStationLevels))
                    station = std::string(f.name) + ".currentLevel is " + std::to_string(level);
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
    if (const std::string level = ImplausibleLevel(read); !level.empty()) return level;
    out = std::move(read);
    return {};
}

}  // namespace dalvony
