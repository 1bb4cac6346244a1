#pragma once
// Every walking cow and product item, in the order they were created. Records are shared with their
// agents, so an agent keeps a valid record even while the list grows or another record is removed.

#include <memory>
#include <vector>

#include "farm/CharacterPathData.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {

using CharacterRecord = std::shared_ptr<CharacterPathData>;

struct WalkingCharacterData {
    std::vector<CharacterRecord> walkingCharacterList;
};

DALVONY_RECORD(WalkingCharacterData, walkingCharacterList)

}  // namespace dalvony
