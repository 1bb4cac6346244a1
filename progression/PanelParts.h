#pragma once
// Finding the parts of a panel built from its asset, and the burst its collect plays: shared by the
// panels' setup steps, so that a part the asset lacks is logged the same way everywhere.

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace dalvony {

// The part at path under root, or null, logged with owner (the root's name when owner is empty).
engine::GameObject* PanelPart(engine::GameObject& root, std::string_view path, std::string_view owner = {});

template <class T>
T* PanelPartComponent(engine::GameObject& root, std::string_view path, std::string_view owner = {}) {
    engine::GameObject* part = PanelPart(root, path, owner);
    return part ? part->GetComponent<T>() : nullptr;
}

// The celebration's burst on object (null without one), played on collecting.
engine::ParticleSystem* AddCelebration(engine::GameObject* object);

}  // namespace dalvony
