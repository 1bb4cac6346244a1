#pragma once
// Reads a figure's animator for the renderer's procedural poses.

#include <optional>

#include "platform/backend/sdl/Pose.h"

namespace engine {

class GameObject;

// The pose the object's animator asks for, or nothing when the object has no animator (its children then
// keep the pose of the nearest animated ancestor).
std::optional<PoseParams> AnimatorPose(const GameObject& object, double time);

}  // namespace engine
