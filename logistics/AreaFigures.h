#pragma once
// What the ambient figures of the feeding and the milking area have in common: how one is made.

#include "farm/CharacterType.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace dalvony {

class MovingCharacter;

// A copy of the area's figure template under `parent` at `position`, its agent on and its walk
// grazing, that calls `callBack` when it is back home; null (logged) without a template.
MovingCharacter* SpawnAreaFigure(engine::Scene& scene, CharacterType area, engine::GameObject* parent,
                                 engine::Vec3 position, void (*callBack)(engine::GameObject& g));
// The last figure under `parent` is told to walk home.
void SendNewestFigureHome(engine::GameObject* parent);
// A figure that is home goes; false when it was going already.
bool RemoveFigure(engine::GameObject& g);

}  // namespace dalvony
