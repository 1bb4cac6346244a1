// "/AllTruckData": the fleet restored at start, and written at the farm's save points.
//
// A record that cannot be read (a wrong type, a number out of range), of no known route or stage is
// dropped with a log line and the others are restored; a file that is not a truck list at all is set
// aside like the other save files and the fleet starts empty.

#include <nlohmann/json.hpp>

#include "farm/CharacterHandler.h"
#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckCounters.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/persistence/DataFolder.h"

namespace dalvony {
namespace {

bool IsKnownStage(PathStage stage) {
    return std::int32_t(stage) >= 0 && std::int32_t(stage) <= std::int32_t(PathStage::Stage3);
}

}  // namespace

void ExportTruckHandler::Init() {
    ReadLevelData();
}

bool ExportTruckHandler::ReadRecords(const std::string& text, std::string& error) {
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
        TruckData record;
        engine::json_detail::ReadContext context;
        const std::string where = "/AllTruckData: truck " + std::to_string(i);
        if (!engine::JsonCodec<TruckData>::Read((*list)[i], record, context)) {
            engine::Log::Warning(where + " is dropped (" + context.Error() + ")");
            continue;
        }
        if (!IsKnownRoute(record.truckType) || !IsKnownStage(record.pathStage)) {
            engine::Log::Warning(where + " is dropped (route " + std::to_string(int(record.truckType)) +
                                 ", stage " + std::to_string(int(record.pathStage)) + ")");
            continue;
        }
        allTruckInfo.truckList.push_back(std::make_shared<TruckData>(record));
    }
    return true;
}

void ExportTruckHandler::ReadLevelData() {
    if (!allTruckInfo.truckList.empty()) {
        // Reading again would leave the trucks on the road without their records.
        engine::Log::Warning("the truck fleet is already on the road; its file is not read again");
        return;
    }
    fileRead_ = true;
    engine::DataFolder& data = engine::Engine::Current().Data();
    if (data.Exists(kTruckFile)) {
        std::string error = "cannot be read";
        const std::optional<std::string> text = data.ReadAll(kTruckFile);
        if (!text || !ReadRecords(*text, error)) {
            engine::Log::Error(std::string(kTruckFile) + " is damaged (" + error +
                               "); no trucks are restored");
            allTruckInfo.truckList.clear();
            data.SetAside(kTruckFile, error);
        }
    }
    // Before any truck moves, so that a restored loading reads counters that agree with the fleet.
    if (CharacterHandler* farm = CharacterHandler::Instance())
        BalanceTruckCounters(*farm, allTruckInfo.truckList);
    for (const TruckRecord& record : allTruckInfo.truckList) {
        const engine::GameObject* original = GetTruckTemplate(record->truckType);
        ExportTruck* truck = nullptr;
        if (original) truck = scene().Instantiate(*original, truckParent).GetComponent<ExportTruck>();
        if (!truck) {
            // The record stays in the list, so it is saved again and not lost.
            engine::Log::Error("no truck to restore a record of route " +
                               std::to_string(int(record->truckType)));
            continue;
        }
        truck->thisTruckData = record;
        truck->StartFromRemain();
    }
}

void ExportTruckHandler::SaveLevelData() {
    if (!fileRead_) return;
    engine::DataFolder& data = engine::Engine::Current().Data();
    if (auto path = data.Resolve(kTruckFile)) engine::Log::Info(path->string());
    data.Replace(kTruckFile, engine::ToJson(allTruckInfo));
}

void ExportTruckHandler::OnApplicationPause(bool paused) {
    if (paused) SaveLevelData();
}

void ExportTruckHandler::OnApplicationQuit() {
    SaveLevelData();
}

void ExportTruckHandler::OnDisable() {
    SaveLevelData();
}

}  // namespace dalvony
