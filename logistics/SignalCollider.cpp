/*
 * Keeps one noted object and up to four spares by id as objects tagged "Player" enter and leave
 * the trigger. The noted id is nonzero exactly while isCollidingCharacter is set.
 */
#include "logistics/SignalCollider.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"

namespace dalvony {

void SignalCollider::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag("Player")) return;
    if (!isCollidingCharacter) {
        lastEnterCharacter = other.Id();
        isCollidingCharacter = true;
        return;
    }
    auto free = std::find(others_.begin(), others_.end(), engine::ObjectId{0});
    if (free != others_.end()) *free = other.Id();
}

void SignalCollider::OnTriggerExit(engine::GameObject& other) {
    auto inside = std::find(others_.begin(), others_.end(), other.Id());
    if (inside != others_.end()) *inside = 0;
    if (!isCollidingCharacter || other.Id() != lastEnterCharacter) return;
    // One still inside is noted in its place.
    auto next = std::find_if(others_.begin(), others_.end(), [](engine::ObjectId id) { return id != 0; });
    // The exchange empties the slot as its id is promoted, so no id stays both noted and spare.
    lastEnterCharacter = next != others_.end() ? std::exchange(*next, 0) : 0;
    isCollidingCharacter = lastEnterCharacter != 0;
}

}  // namespace dalvony
