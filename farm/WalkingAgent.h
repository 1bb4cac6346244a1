#pragma once
// What the cows and the product items share: the walking record that is their saved state, and their
// kind, which the record keeps too.

#include <utility>

#include "farm/CharacterType.h"
#include "farm/WalkingCharacterData.h"

namespace dalvony {

class WalkingAgent {
public:
    explicit WalkingAgent(CharacterType kind) : thisCharacterType(kind) {}

    CharacterRecord characterInfo;
    CharacterType thisCharacterType;

    // Takes the record and its kind; the agent's Init then starts it.
    void TakeRecord(CharacterRecord record) {
        characterInfo = std::move(record);
        thisCharacterType = characterInfo->characterType;
    }

protected:
    // The agent moves on to the next kind of its chain. The record changes at the same moment, so that a
    // save point never stores a kind whose booking has already been made.
    void SetCharacterType(CharacterType type) {
        thisCharacterType = type;
        characterInfo->characterType = type;
    }
};

}  // namespace dalvony
