#include "presentation/ObjectOperations.h"

#include "platform/core/Component.h"

namespace dalvony {

bool CallOperationOn(engine::GameObject& object, std::string_view operation, int argument) {
    for (const auto& component : object.Components())
        if (component->Operations().Find(operation)) return component->CallOperation(operation, argument);
    return false;
}

bool CallOperationUpwards(engine::GameObject& object, std::string_view operation, int argument) {
    for (engine::GameObject* at = &object; at; at = at->Parent())
        if (CallOperationOn(*at, operation, argument)) return true;
    return false;
}

}  // namespace dalvony
