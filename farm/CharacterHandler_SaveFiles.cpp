#include <algorithm>

#include "farm/CharacterHandler.h"
#include "farm/Character_AfterMeatFActory.h"
#include "farm/Character_Navmesh.h"
#include "farm/SavedFarmRanges.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {
namespace {

bool IsKnownKind(CharacterType type) {
    const auto value = std::int32_t(type);
    return (value >= 0 && value <= 9) || (value >= 21 && value <= 46);
}

}  // namespace

template <class Record>
void CharacterHandler::ReadSaveFile(std::string_view name, Record& into) {
    engine::DataFolder& data = engine::Engine::Current().Data();
    const engine::DataFolder::ReadOutcome file = data.Read(name);
    // Missing, a first start; or there but unreadable, kept while this run saves nothing (the data
    // folder holds its saves): the empty record either way.
    if (!file.text && file.damage.empty()) return;
    const std::string problem = file.text ? ReadFarmSave(*file.text, into) : file.damage;
    if (problem.empty()) return;
    // Kept for inspection; the game goes on with the empty record for this file only.
    engine::Log::Error(std::string(name) + " is damaged (" + problem + "); starting without it");
    data.SetAside(name, problem);
}

void CharacterHandler::ReadLevelData() {
    ReadSaveFile(kWalkingCharacterFile, walkingCharacterData);
    auto& list = walkingCharacterData.walkingCharacterList;
    // Records of no known kind cannot be given to any agent.
    const auto unknown = std::remove_if(list.begin(), list.end(), [](const CharacterRecord& record) {
        if (IsKnownKind(record->characterType)) return false;
        engine::Log::Warning("a walking record of unknown kind " +
                             std::to_string(std::int32_t(record->characterType)) + " is dropped");
        return true;
    });
    list.erase(unknown, list.end());
    PutBackStrayRecords();
    // Restoring may add records (an agent's own bookkeeping), so walk a copy of the list.
    const std::vector<CharacterRecord> restored = list;
    for (const CharacterRecord& record : restored) RestoreCharacter(record);

    ReadSaveFile(kCountDataFile, countData);
    RebuildCountersFromRecords();
    savedDataRead_ = true;
}

void CharacterHandler::PutBackStrayRecords() {
    // A record far off the farm would make its agent search the whole world for the ground every frame.
    const engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
    if (!navigation || !navigation->Mesh().IsBuilt()) return;
    const engine::NavMesh& mesh = navigation->Mesh();
    constexpr float kMargin = 5;  // metres around the walkable ground
    auto& list = walkingCharacterData.walkingCharacterList;
    for (auto it = list.begin(); it != list.end();) {
        CharacterPathData& record = **it;
        const engine::Vec3 at = record.currentPosition;
        if (mesh.WithinBounds(at, kMargin)) {
            ++it;
            continue;
        }
        const std::string where =
            "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + ")";
        if (const std::optional<engine::Vec3> back = mesh.PutBack(at)) {
            record.currentPosition = *back;
            engine::Log::Warning("a walking record at " + where +
                                 " lies off the farm; put back on the ground");
            ++it;
        } else {
            engine::Log::Warning("a walking record at " + where + " lies off the farm; dropped");
            it = list.erase(it);
        }
    }
}

void CharacterHandler::RestoreCharacter(const CharacterRecord& record) {
    const bool cow = IsCowKind(record->characterType);
    const engine::GameObject* original = cow ? cowTemplate : productItemTemplate;
    if (!original) {
        // The record stays in the list, so it is saved again and not lost.
        engine::Log::Error(std::string("no ") + (cow ? "cow" : "product item") +
                           " template to restore a record");
        return;
    }
    engine::GameObject& object = scene().Instantiate(
        *original, record->currentPosition, engine::Quat::Euler(record->currentRotation), characterParent);
    if (cow) {
        if (auto* agent = object.GetComponent<Character_Navmesh>()) agent->Restore(record);
        if (record->characterType == CharacterType::CowAtMilking)
            UpdateMilkingStandList(record->milkStandIndex);
    } else if (auto* item = object.GetComponent<Character_AfterMeatFActory>()) {
        item->Restore(record);
    }
}

void CharacterHandler::SaveLevelData() {
    // Before the files were read the records in memory are the scene's empty ones: writing them
    // would wipe the player's farm.
    if (!savedDataRead_) return;
    for (const CharacterRecord& record : walkingCharacterData.walkingCharacterList)
        if (record) record->WriteTurn();
    engine::DataFolder& data = engine::Engine::Current().Data();
    // The path line tells that the save went through (a failure has logged why instead).
    if (data.Replace(kWalkingCharacterFile, engine::ToJson(walkingCharacterData)))
        if (auto path = data.Resolve(kWalkingCharacterFile)) engine::Log::Info(path->string());
    data.Replace(kCountDataFile, engine::ToJson(countData));
}

void CharacterHandler::RemoveCharacterData(const CharacterPathData& dt) {
    auto& list = walkingCharacterData.walkingCharacterList;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const CharacterRecord& record) { return record.get() == &dt; });
    if (found != list.end()) list.erase(found);
}

void CharacterHandler::OnApplicationPause(bool paused) {
    if (paused) SaveLevelData();
}

void CharacterHandler::OnApplicationQuit() {
    SaveLevelData();
}

void CharacterHandler::OnDisable() {
    SaveLevelData();
}

}  // namespace dalvony
