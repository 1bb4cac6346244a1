#pragma once
// A half-line in world space, as cast from a camera through a screen point.

#include "platform/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();  // unit length

    Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(Normalized(direction)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
