/*
 * Serialises default-built tables into the defaults offered before a fetch, and afterwards turns
 * the fetched texts back into tables. Each text is parsed into a temporary table, checked field by
 * field, and moved over the active one in Constants only if no problem was found. A rejected text
 * is logged as a warning with its reason.
 */
#include "economy/GeneralRemoteConfig.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "economy/CellsPackData.h"
#include "economy/Constants.h"
#include "economy/UnlockAndUpgradeData.h"
#include "platform/core/Log.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {
namespace {

// Brings one field of a parsed table to its sound form; an empty text when it is sound.
std::string CheckedField(std::vector<int>& values, const std::vector<int>& defaults, std::string_view name,
                         std::size_t length) {
    // Must come before the length test, which would otherwise reject an empty array as holding 0
    // numbers instead of, say, 5.
    if (values.empty()) {
        values = defaults;
        return {};
    }
    if (values.size() != length)
        return std::string(name) + " holds " + std::to_string(values.size()) + " numbers instead of " +
               std::to_string(length);
    if (std::any_of(values.begin(), values.end(), [](int v) { return v < 0; }))
        return std::string(name) + " holds a negative number";
    return {};
}

// What is wrong with `text` as a table whose fields each hold `length` numbers; an empty text when
// `table` now holds it.
template <class Table>
std::string ReadTable(const std::string& text, std::size_t length, Table& table) {
    const engine::JsonResult read = engine::FromJson(text, table);
    if (!read) return read.error;
    // Freshly built, so an empty array falls back to the built-in numbers, not to those of the
    // active table.
    const Table defaults;
    std::string problem;
    // Visits the fields in record order and skips the rest once one fails, so the text names the
    // first bad field. On failure the table may be partly filled and must be discarded.
    std::apply(
        [&](const auto&... field) {
            ((problem.empty() ? void(problem = CheckedField(table.*(field.member), defaults.*(field.member),
                                                            field.name, length))
                              : void()),
             ...);
        },
        DalvonyRecordFields(static_cast<const Table*>(nullptr)));
    return problem;
}

template <class Table>
void Install(const GeneralRemoteConfig::ValueReader& valueOf, std::size_t length, Table& active) {
    Table fetched;
    const std::string problem = ReadTable(valueOf(Table::KEY), length, fetched);
    if (!problem.empty()) {
        engine::Log::Warning("remote configuration: \"" + std::string(Table::KEY) +
                             "\" is not a sound table (" + problem + "); the current one stays");
        return;
    }
    active = std::move(fetched);
}

// Default arrays bypass the length check, so their lengths must agree with these constants.
constexpr std::size_t kAmountLength = 2;  // [mantissa, exponent]
constexpr std::size_t kPackCount = 5;

}  // namespace

void GeneralRemoteConfig::Before(Defaults& dict) const {
    dict.insert_or_assign(std::string(CellsPackData::KEY), engine::ToJson(CellsPackData{}));
    dict.insert_or_assign(std::string(UnlockAndUpgradeData::KEY), engine::ToJson(UnlockAndUpgradeData{}));
}

void GeneralRemoteConfig::After(const ValueReader& valueOf) const {
    Install(valueOf, kPackCount, Constants::CELLPACKDATA);
    Install(valueOf, kAmountLength, Constants::UNLOCK_AND_UPGRADE_DATA);
}

}  // namespace dalvony
