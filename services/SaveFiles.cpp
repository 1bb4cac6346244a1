/*
 * Lists the save files and tests a text for damage by running the game's own reader for that file
 * on it. The parsed result is thrown away and only the reader's error text is kept.
 */
#include "services/SaveFiles.h"

#include "economy/DataStructure.h"
#include "economy/UpgradeDataFile.h"
#include "farm/CharacterHandler.h"
#include "farm/SavedFarmRanges.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckData.h"

namespace dalvony {

// SaveFileDamage picks a reader by index, so this order must match the names the owning classes
// use; a renamed or reordered file stops the build here.
static_assert(kSaveFiles[0] == DataStructure::kUpgradeDataFile &&
              kSaveFiles[1] == CharacterHandler::kCountDataFile &&
              kSaveFiles[2] == CharacterHandler::kWalkingCharacterFile &&
              kSaveFiles[3] == ExportTruckHandler::kTruckFile);

std::vector<std::string> SaveFileNames() {
    return {kSaveFiles.begin(), kSaveFiles.end()};
}

std::string SaveFileDamage(std::string_view name, const std::string& text) {
    // A name without its leading slash becomes empty and matches no file: "AllTruckData" is
    // refused, "/AllTruckData" is read.
    const std::string_view bare = name.starts_with('/') ? name : std::string_view();
    if (bare == kSaveFiles[0]) {
        DataToSave levels;
        return ReadUpgradeData(text, levels);
    }
    if (bare == kSaveFiles[1]) {
        CountData counts;
        return ReadFarmSave(text, counts);
    }
    if (bare == kSaveFiles[2]) {
        WalkingCharacterData walking;
        return ReadFarmSave(text, walking);
    }
    if (bare == kSaveFiles[3]) {
        std::vector<TruckRecord> trucks;
        std::string error;
        return ReadTruckList(text, trucks, error) ? std::string() : error;
    }
    // The name may come out of a save code, so the message quotes at most 64 characters of it.
    return "\"" + std::string(name.substr(0, 64)) + "\" is not a save file of the game";
}

}  // namespace dalvony
