/*
 * Looks up a named operation among an object's components and runs it, optionally climbing through
 * the parents until a call succeeds.
 */
#include "platform/core/ObjectOperations.h"

#include "platform/core/Component.h"

namespace engine {

bool CallOperationOn(GameObject& object, std::string_view operation, int argument) {
    // Only the first component declaring the name is tried, and its result is final.
    for (const auto& component : object.Components())
        if (component->Operations().Find(operation)) return component->CallOperation(operation, argument);
    return false;
}

bool CallOperationUpwards(GameObject& object, std::string_view operation, int argument) {
    for (GameObject* at = &object; at; at = at->Parent())
        if (CallOperationOn(*at, operation, argument)) return true;
    return false;
}

}  // namespace engine
