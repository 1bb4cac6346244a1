#pragma once
// A small test ground: a 40 m square field at height 0 with a wall across its middle that leaves a
// gap only at the +X end, so every path between the halves has to go round it.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace engine::test {

inline std::vector<NavBox> FieldGround() {
    return {{{0, -0.1f, 0}, {40, 0.2f, 40}}};
}
// From x = -20 to x = 12, 1 m thick, across z = 0.
inline std::vector<NavBox> FieldWall() {
    return {{{-4, 1, 0}, {32, 2, 1}}};
}

inline constexpr Vec3 kSouthOfWall{-10, 0, -6};
inline constexpr Vec3 kNorthOfWall{-10, 0, 6};

inline bool BuildField(NavMesh& mesh) {
    return mesh.Build(FieldGround(), FieldWall());
}

// Horizontal distance from p to the wall's footprint (0 inside it).
inline float DistanceToWall(Vec3 p) {
    const float dx = std::max({-20.0f - p.x, 0.0f, p.x - 12.0f});
    const float dz = std::max({-0.5f - p.z, 0.0f, p.z - 0.5f});
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace engine::test
