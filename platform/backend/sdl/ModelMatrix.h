#pragma once
// Object → parent matrices for the renderer's walk down the scene tree.

#include "platform/camera/Matrix4.h"
#include "platform/core/GameObject.h"

namespace engine {

inline Matrix4 TranslationRotationScale(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 x = rotation * Vec3::Right() * scale.x;
    Vec3 y = rotation * Vec3::Up() * scale.y;
    Vec3 z = rotation * Vec3::Forward() * scale.z;
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

inline Matrix4 LocalMatrix(const Transform& t) {
    return TranslationRotationScale(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
}

}  // namespace engine
