#pragma once
// The time a cow or product item still has to spend at its place lives in its record, so that a
// restart resumes it. The record counts down every frame and the agent's stay ends when it runs out:
// one clock, so the wait and the saved time can never disagree.

#include <algorithm>

#include "farm/WalkingCharacterData.h"
#include "platform/core/Routine.h"

namespace dalvony {

inline void CountDownStay(CharacterPathData& record, float deltaTime) {
    record.remainTimeToStay = std::max(0.0f, record.remainTimeToStay - deltaTime);
}

// Resumes once the record's stay has run out, at the earliest on the next frame.
inline auto StayIsOver(CharacterRecord record) {
    return engine::WaitUntil([record = std::move(record)] { return record->remainTimeToStay <= 0; });
}

}  // namespace dalvony
