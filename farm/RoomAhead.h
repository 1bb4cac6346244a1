#pragma once
// The wait of a cow or product item whose stay is over for room at the next place. Hundreds wait at
// once late in a game, all of a kind asking the same question: they share one test (AsSoonAsShared).

#include <cstdint>

#include "farm/CharacterHandler.h"
#include "platform/core/Routine.h"

namespace dalvony {

// The kind is taken as it is now: an agent keeps its kind while it waits. It is widened so that the
// captures have no padding.
inline auto RoomToLeave(CharacterHandler& farm, CharacterType kind) {
    return engine::AsSoonAsShared(
        [farm = &farm, kind = std::int64_t(kind)] { return farm->CanOutFromHere(CharacterType(kind)); });
}

}  // namespace dalvony
