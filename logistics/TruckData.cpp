/*
 * Turns the saved text into truck records in two layers of checking. Faults in the document's
 * shape fail the whole read before anything is appended, while a fault in one entry costs only
 * that entry. Records already in the target list are left in place.
 */
#include "logistics/TruckData.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace dalvony {
namespace {

bool IsKnownStage(PathStage stage) {
    return std::int32_t(stage) >= 0 && std::int32_t(stage) <= std::int32_t(PathStage::Stage3);
}

}  // namespace

bool ReadTruckList(const std::string& text, std::vector<TruckRecord>& into, std::string& error) {
    const std::optional<engine::json_detail::Parsed> document = engine::json_detail::Parse(text, error);
    if (!document) return false;
    if (!document->is_object()) {
        error = "expected an object";
        return false;
    }
    const auto list = document->find("truckList");
    if (list == document->end()) return true;  // a missing member reads as an empty list
    if (!list->is_array()) {
        error = "truckList: expected an array";
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A new record for each entry, so no value carries over from the entry before.
        TruckData record;
        engine::json_detail::ReadContext context;
        const std::string where = "/AllTruckData: truck " + std::to_string(i);
        if (!engine::JsonCodec<TruckData>::Read((*list)[i], record, context)) {
            engine::Log::Warning(where + " is dropped (" + context.Error() + ")");
            continue;
        }
        // An entry can be readable and still hold a number outside the enums; FindTruckRoute
        // returns null for an unknown route.
        if (!IsKnownRoute(record.truckType) || !IsKnownStage(record.pathStage)) {
            engine::Log::Warning(where + " is dropped (route " + std::to_string(int(record.truckType)) +
                                 ", stage " + std::to_string(int(record.pathStage)) + ")");
            continue;
        }
        into.push_back(std::make_shared<TruckData>(record));
    }
    return true;
}

}  // namespace dalvony
