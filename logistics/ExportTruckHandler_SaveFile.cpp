// "/AllTruckData": the fleet restored at start, and written at the farm's save points.
//
// A record that cannot be read (a wrong type, a number out of range), of no known route or stage is
// dropped with a log line and the others are restored; a file that is not a truck list at all is set
// aside like the other save files and the fleet starts empty.

#include "farm/CharacterHandler.h"
#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckCounters.h"
#include "logistics/TruckData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/persistence/DataFolder.h"

namespace dalvony {

void ExportTruckHandler::Init() {
    ReadLevelData();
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
        if (!text || !ReadTruckList(*text, allTruckInfo.truckList, error)) {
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
