#pragma once
// The saved state of the trucks on the road ("/AllTruckData"). The fleet's list owns the records;
// each truck shares its own record and writes into it, so the list always holds the live state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logistics/ExportTruckType.h"
#include "platform/core/Math.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {

struct TruckData {
    ExportTruckType truckType = ExportTruckType::MilkContainer_To_MilkPackaging;
    PathStage pathStage = PathStage::Stage1;
    std::int32_t currentPath = 0;     // segment in progress within the leg
    std::int32_t loadedQuantity = 0;  // units aboard
    float currentTime = 0;            // seconds already driven in the segment (0 to 5)
    bool isLoading = false;           // standing at the loading point being loaded
    engine::Vec3 _position;
    engine::Vec3 _rotation;  // local Euler angles, degrees
};

DALVONY_RECORD(TruckData, truckType, pathStage, currentPath, loadedQuantity, currentTime, isLoading,
               _position, _rotation)

using TruckRecord = std::shared_ptr<TruckData>;

struct AllTruckInfo {
    std::vector<TruckRecord> truckList;  // oldest first
};

DALVONY_RECORD(AllTruckInfo, truckList)

// Appends the sound records of a saved "/AllTruckData" text to `into`, in file order; a record that
// cannot be read or is of no known route or stage is dropped (logged). False, with `error` set, when
// the text is not a truck list at all.
bool ReadTruckList(const std::string& text, std::vector<TruckRecord>& into, std::string& error);

}  // namespace dalvony
