/*
 * Looks up panel parts by path and logs a missing one as an error; the null goes back to the
 * caller, who decides how to go on.
 */
#include "progression/PanelParts.h"

#include <string>

#include "platform/core/Log.h"

namespace dalvony {

engine::GameObject* PanelPart(engine::GameObject& root, std::string_view path, std::string_view owner) {
    engine::GameObject* part = root.Find(path);
    // Without an owner the message starts with the root's name, as in "Shop: no Card/Title".
    if (!part)
        engine::Log::Error((owner.empty() ? root.Name() : std::string(owner)) + ": no " + std::string(path));
    return part;
}

engine::ParticleSystem* AddCelebration(engine::GameObject* object) {
    if (!object) return nullptr;
    auto& burst = object->AddComponent<engine::ParticleSystem>();
    burst.duration = 0.5f;
    burst.startLifetime = 1.2f;
    burst.maxParticles = 40;
    return &burst;
}

}  // namespace dalvony
