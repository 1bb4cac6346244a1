#pragma once
// Scene components that describe the walkable world to the navigation system when a scene loads:
// ground boxes whose top faces are walked on, and obstacle boxes cut out of that ground. Each box is
// given in its object's local space (centre and size), so it follows the object's position, turn
// about the vertical axis and scale.

#include "platform/core/Component.h"
#include "platform/navigation/NavMesh.h"

namespace engine {

// The box in world space; only the turn about the vertical axis is kept.
NavBox WorldNavBox(const Transform& transform, Vec3 center, Vec3 size);

class NavMeshGround : public Behaviour<NavMeshGround> {
public:
    Vec3 center;
    Vec3 size = Vec3::One();
    NavBox WorldBox() const { return WorldNavBox(transform(), center, size); }
};

class NavMeshObstacle : public Behaviour<NavMeshObstacle> {
public:
    Vec3 center;
    Vec3 size = Vec3::One();
    NavBox WorldBox() const { return WorldNavBox(transform(), center, size); }
};

}  // namespace engine
