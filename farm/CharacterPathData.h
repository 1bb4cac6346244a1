#pragma once
// The saved state of one walking cow or product item. Its agent holds the record and changes it in place.

#include <cstdint>
#include <optional>

#include "farm/CharacterColor.h"
#include "farm/CharacterType.h"
#include "platform/core/Math.h"
#include "platform/persistence/JsonRecord.h"

namespace dalvony {

struct CharacterPathData {
    CharacterType characterType = CharacterType::Calf;
    float currentTime = 0;           // always written as 0
    float remainTimeToStay = 0;      // seconds still to spend at the current place
    std::int32_t subPathNumber = 0;  // always written as 0
    std::int32_t milkStandIndex = 0;
    bool isOnPath = false;
    bool isGoingIntoMilkingHome = false;
    bool isGoingToMilkStand = false;
    bool isGoneThroughRandomPoint = false;
    engine::Vec3 currentPosition;
    engine::Vec3 currentRotation;  // local Euler angles in degrees
    CharacterColor _color = CharacterColor::Black;

    // Not saved itself: the cow's local rotation at its last frame, turned into currentRotation when the
    // record is written (WriteTurn), since working out Euler angles on every frame of every turning cow
    // cost more than the rest of its record.
    std::optional<engine::Quat> turnToWrite;
    void WriteTurn() {
        if (turnToWrite) currentRotation = turnToWrite->EulerAngles(), turnToWrite.reset();
    }
};

DALVONY_RECORD(CharacterPathData, characterType, currentTime, remainTimeToStay, subPathNumber, milkStandIndex,
               isOnPath, isGoingIntoMilkingHome, isGoingToMilkStand, isGoneThroughRandomPoint,
               currentPosition, currentRotation, _color)

}  // namespace dalvony
