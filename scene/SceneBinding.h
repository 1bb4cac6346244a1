#pragma once
// A component's scene references, declared by the component itself next to the fields they fill: one
// entry per field, naming the reference of the table (SceneReferences.h) or the template that fills
// it and the field,
//     static constexpr auto kSceneReferences = std::tuple{
//         Ref("workerParent", &WorkerHandler::workerParent), ...};
// One binder fills them all (scene/SceneBinder.h).

#include <string_view>
#include <tuple>

namespace dalvony {

template <class Owner, class Field>
struct SceneRef {
    std::string_view reference;
    Field Owner::*field;
};

template <class Owner, class Field>
constexpr SceneRef<Owner, Field> Ref(std::string_view reference, Field Owner::*field) {
    return {reference, field};
}

}  // namespace dalvony
