#pragma once

#include <vector>

#include "platform/core/Scene.h"

namespace dalvony {

// The scene's only component of a kind: what `FindObjectOfType<T>()` finds (it, while it is active and
// enabled), found by one search and then through its object, since a search walks every component of
// the scene. A kind the scene holds none or several of is searched for each time.
template <class T>
class OnlyOfType {
public:
    T* Find(engine::Scene& scene) {
        if (engine::GameObject* object = object_ ? scene.Resolve(object_) : nullptr)
            if (T* found = object->template GetComponent<T>())
                return found->IsActiveAndEnabled() ? found : nullptr;
        const std::vector<T*> all = scene.FindObjectsOfType<T>(true);
        object_ = all.size() == 1 ? all.front()->gameObject().Id() : 0;
        return object_ ? (all.front()->IsActiveAndEnabled() ? all.front() : nullptr)
                       : scene.FindObjectOfType<T>();
    }

private:
    engine::ObjectId object_ = 0;
};

}  // namespace dalvony
