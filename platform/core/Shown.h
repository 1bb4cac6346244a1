#pragma once
// Showing and hiding scene objects that may be missing from a scene.

#include "platform/core/GameObject.h"

namespace engine {

inline void SetShown(GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace engine
