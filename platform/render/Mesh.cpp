/*
 * Computes the box around a mesh's vertices by widening it vertex by vertex.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::RecomputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    // Starting at a vertex keeps the origin out: x values 2 and 5 give 2 to 5.
    boundsMin = boundsMax = vertices.front().position;
    for (const auto& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                     std::min(boundsMin.z, v.position.z)};
        boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                     std::max(boundsMax.z, v.position.z)};
    }
}

}  // namespace engine
