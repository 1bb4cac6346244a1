/*
 * Puts the data store and the game handler on one scene object, then reads the base values asset
 * into the store. Without that object it logs an error and adds neither.
 */
#include "economy/WireEconomy.h"

#include "economy/DataStructure.h"
#include "economy/GameHandler.h"
#include "platform/core/Log.h"
#include "platform/persistence/JsonRecord.h"
#include "scene/AssetFiles.h"
#include "scene/SceneReferences.h"

namespace dalvony {

void WireEconomy(engine::Scene& scene) {
    engine::GameObject* home = FindReference(scene, "DataStructure");
    if (!home) {
        engine::Log::Error("the scene has no place for the data store");
        return;
    }
    auto& store = home->AddComponent<DataStructure>();
    home->AddComponent<GameHandler>();
    // Without its asset the store keeps the built-in base values (logged).
    if (auto document = LoadJsonAsset(DataStructure::kBaseValuesAsset)) {
        // FromJson takes text, so the parsed document is serialised again; a failed read is logged
        // and the build goes on.
        engine::JsonResult read = engine::FromJson(document->dump(), store.baseValue);
        if (!read.Ok()) engine::Log::Error(std::string(DataStructure::kBaseValuesAsset) + ": " + read.error);
    }
}

}  // namespace dalvony
