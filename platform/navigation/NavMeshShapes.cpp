/*
 * Places a local box in the world, taking absolute sizes so that a mirrored scale still gives
 * non-negative extents.
 */
#include "platform/navigation/NavMeshShapes.h"

#include <cmath>

namespace engine {

NavBox WorldNavBox(const Transform& transform, Vec3 center, Vec3 size) {
    const Vec3 scale = transform.LossyScale();
    const Vec3 forward = transform.Forward();
    // Forward (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
    const float yaw = std::atan2(forward.x, forward.z) * kRad2Deg;
    return {transform.TransformPoint(center),
            {std::abs(size.x * scale.x), std::abs(size.y * scale.y), std::abs(size.z * scale.z)},
            yaw};
}

}  // namespace engine
