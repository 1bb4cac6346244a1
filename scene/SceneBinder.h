#pragma once
// The one binder of declared scene references (scene/SceneBinding.h): BindSceneReferences(scene, c)
// fills every field that c's class lists in its kSceneReferences. The field's type says what is taken
// from the referenced object: the object itself, its transform, or one of its components; a const
// object is the template of that name in the engine's resources; a field of another type is filled by
// a function `BindReference(field, object)` found beside its type. A reference the scene lacks leaves
// the field null, logged (FindReference).

#include <concepts>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "scene/SceneBinding.h"
#include "scene/SceneReferences.h"

namespace dalvony {

namespace binding {

template <class Field>
void Fill(Field& field, const engine::Scene& scene, std::string_view reference) {
    if constexpr (std::same_as<Field, const engine::GameObject*>) {
        field = engine::Engine::Current().Resources().FindTemplate(reference);
    } else {
        engine::GameObject* object = FindReference(scene, reference);
        if constexpr (std::same_as<Field, engine::GameObject*>)
            field = object;
        else if constexpr (std::same_as<Field, engine::Transform*>)
            field = object ? &object->transform() : nullptr;
        else if constexpr (std::is_pointer_v<Field>)
            field = object ? object->GetComponent<std::remove_pointer_t<Field>>() : nullptr;
        else
            BindReference(field, object);
    }
}

}  // namespace binding

template <class Owner>
void BindSceneReferences(const engine::Scene& scene, Owner& owner) {
    std::apply([&](const auto&... ref) { (binding::Fill(owner.*ref.field, scene, ref.reference), ...); },
               Owner::kSceneReferences);
}

}  // namespace dalvony
