#pragma once
// Showing and hiding scene objects that may be missing from a scene.

#include "platform/core/GameObject.h"

namespace dalvony {

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace dalvony
