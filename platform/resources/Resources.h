#pragma once
// Models and templates by name, as the game loads them ("Calf", "Cow_Brown", a cow template...).
// Templates are detached objects: they never run; the scene instantiates copies of them.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"

namespace engine {

class Resources {
public:
    void RegisterModel(std::string name, Mesh mesh);
    const Mesh* FindModel(std::string_view name) const;
    // A model to repaint at run time; every object drawing it changes with it.
    Mesh* FindModelToEdit(std::string_view name);
    const std::map<std::string, Mesh, std::less<>>& Models() const { return models_; }

    // Takes ownership; returns the stored template for further setup.
    GameObject& RegisterTemplate(std::string name, std::unique_ptr<GameObject> object);
    const GameObject* FindTemplate(std::string_view name) const;
    // For scene setup steps that attach components to a template before the scene runs.
    GameObject* FindTemplateToEdit(std::string_view name);
    void ClearTemplates() { templates_.clear(); }

private:
    std::map<std::string, Mesh, std::less<>> models_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
};

}  // namespace engine
