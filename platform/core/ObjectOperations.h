#pragma once
// Calling a named operation on whatever component of an object declares it, for callers that do not
// know the object's class (a panel's Init, a tapped cow's OnClickCharacter).

#include <string_view>

namespace engine {

class GameObject;

// Runs the operation on the first component of the object that declares it; false if none does.
bool CallOperationOn(GameObject& object, std::string_view operation, int argument = 0);
// The same on the object or, failing that, on the nearest parent that has it (a collider on a child).
bool CallOperationUpwards(GameObject& object, std::string_view operation, int argument = 0);

}  // namespace engine
