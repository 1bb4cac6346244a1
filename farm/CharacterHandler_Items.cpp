// Product items: a new item at its factory, and the item object for a record.

#include "farm/CharacterHandler.h"
#include "farm/Character_AfterMeatFActory.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace dalvony {

void CharacterHandler::GenerateDataForObjectAfterMeatFactory(CharacterType type) {
    auto record = std::make_shared<CharacterPathData>();
    record->characterType = type;
    record->isGoneThroughRandomPoint = true;
    walkingCharacterData.walkingCharacterList.push_back(record);
    CreateObjectAfterMeatFactory(record);
}

void CharacterHandler::CreateObjectAfterMeatFactory(const CharacterRecord& dt) {
    // Without an item object the record stays in the walking list, so a later start restores it.
    if (!productItemTemplate) {
        engine::Log::Error("no product item template");
        return;
    }
    engine::GameObject& object = scene().Instantiate(*productItemTemplate, characterParent);
    auto* item = object.GetComponent<Character_AfterMeatFActory>();
    if (!item) {
        engine::Log::Error("the product item template has no product item");
        scene().Destroy(object);
        return;
    }
    item->TakeRecord(dt);
    dt->remainTimeToStay = item->TimeToStay();
    item->Init();
    item->UpdateAllListOfProgress();
}

}  // namespace dalvony
