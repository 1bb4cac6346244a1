/*
 * Keeps models and templates in maps by name and hands out pointers to the stored objects.
 * Registering a name again replaces what it held.
 */
#include "platform/resources/Resources.h"

#include <utility>

#include "platform/core/Log.h"

namespace engine {

void Resources::RegisterModel(std::string name, Mesh mesh) {
    // Recomputed here so the stored bounds fit the vertices, whatever the caller left in them.
    mesh.RecomputeBounds();
    models_.insert_or_assign(std::move(name), std::move(mesh));
}

const Mesh* Resources::FindModel(std::string_view name) const {
    auto it = models_.find(name);
    if (it == models_.end()) return nullptr;
    return &it->second;
}

GameObject& Resources::RegisterTemplate(std::string name, std::unique_ptr<GameObject> object) {
    // Taken before the move empties the pointer; the object itself stays at its address.
    GameObject& ref = *object;
    templates_.insert_or_assign(std::move(name), std::move(object));
    return ref;
}

const GameObject* Resources::FindTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second.get();
}

Mesh* Resources::FindModelToEdit(std::string_view name) {
    // The cast is sound because the stored meshes are not const themselves.
    return const_cast<Mesh*>(std::as_const(*this).FindModel(name));
}

GameObject* Resources::FindTemplateToEdit(std::string_view name) {
    return const_cast<GameObject*>(std::as_const(*this).FindTemplate(name));
}

}  // namespace engine
