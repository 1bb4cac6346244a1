#pragma once
// Calling a named operation on whatever component of an object declares it, for panels and farm
// objects whose class the caller does not know (a panel's Init, a cow's OnClickCharacter).

#include <string_view>

namespace engine {
class GameObject;
}

namespace dalvony {

// Runs the operation on the first component of the object that declares it; false if none does.
bool CallOperationOn(engine::GameObject& object, std::string_view operation, int argument = 0);
// The same on the object or, failing that, on the nearest parent that has it (a collider on a child).
bool CallOperationUpwards(engine::GameObject& object, std::string_view operation, int argument = 0);

}  // namespace dalvony
