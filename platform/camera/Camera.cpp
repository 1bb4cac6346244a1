/*
 * Converts points between screen, viewport, camera and world space, builds the matrices for
 * renderers and keeps the list of active cameras. Screen pixels become 0…1, then −1…1, and are
 * then stretched by the view's half-height and the aspect ratio; the way back goes through
 * CameraToDevice. Both directions and the projection matrix use the Effective settings, so they
 * agree even when a public field holds an unusable value.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"

namespace engine {

namespace {

constexpr float kDefaultOrthographicSize = 5;
constexpr float kDefaultFieldOfView = 60;
constexpr float kMinClipSpan = 1e-4f;

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other source files. The pointers are not owned; OnDisable must take a camera out before it is
// destroyed.
std::vector<Camera*>& ActiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    const auto& cameras = ActiveCameras();
    for (Camera* c : cameras)
        if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::AllCameras() {
    // This is the live list, not a copy: enabling or disabling a camera while looping over it can
    // invalidate the loop's iterators.
    return ActiveCameras();
}

void Camera::OnEnable() {
    ActiveCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(ActiveCameras(), this);
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

float Camera::EffectiveOrthographicSize() const {
    return std::isfinite(orthographicSize) && orthographicSize > 0 ? orthographicSize
                                                                   : kDefaultOrthographicSize;
}

float Camera::EffectiveFieldOfView() const {
    // At 180 degrees the half angle would be 90, where the tangent has no finite value; beyond
    // that it turns negative and would mirror the view.
    return std::isfinite(fieldOfView) && fieldOfView > 0 && fieldOfView < 180 ? fieldOfView
                                                                              : kDefaultFieldOfView;
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screenPoint) const {
    // The divisors cannot be zero, as Screen::SetSize refuses sides that are not positive.
    return {screenPoint.x / float(Screen::Width()), screenPoint.y / float(Screen::Height())};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec2 viewport = ScreenToViewportPoint(screenPoint);
    const float dx = viewport.x * 2 - 1;
    const float dy = viewport.y * 2 - 1;
    const Transform& t = transform();
    const Vec3 right = t.Right(), up = t.Up(), forward = t.Forward();
    if (orthographic) {
        const float halfHeight = EffectiveOrthographicSize();
        // Orthographic rays are parallel, so the screen point shifts the origin and not the
        // direction. With size 5 on a 1080×1920 screen, the right edge lies 5 × 0.5625 = 2.8125
        // units from the centre.
        const Vec3 onPlane = t.Position() + right * (dx * halfHeight * Aspect()) + up * (dy * halfHeight);
        return Ray(onPlane + forward * nearClipPlane, forward);
    }
    const float tanHalf = std::tan(EffectiveFieldOfView() * kDeg2Rad * 0.5f);
    const Vec3 direction = Normalized(forward + right * (dx * tanHalf * Aspect()) + up * (dy * tanHalf));
    // Dividing by this cosine puts the origin on the flat near plane. For a ray 60 degrees off the
    // axis it is 0.5, so a near distance of 0.3 becomes 0.6 along the ray.
    const float alongForward = Dot(direction, forward);
    return Ray(t.Position() + direction * (nearClipPlane / alongForward), direction);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Vec2 viewport = ScreenToViewportPoint({screenPoint.x, screenPoint.y});
    const float dx = viewport.x * 2 - 1;
    const float dy = viewport.y * 2 - 1;
    const Transform& t = transform();
    float halfHeight = EffectiveOrthographicSize();
    // In perspective the half-height grows with distance: at 60 degrees and z = 10 it is about
    // 5.77. At z = 0 each screen point yields the camera's own position.
    if (!orthographic) halfHeight = std::tan(EffectiveFieldOfView() * kDeg2Rad * 0.5f) * screenPoint.z;
    return t.Position() + t.Right() * (dx * halfHeight * Aspect()) + t.Up() * (dy * halfHeight) +
           t.Forward() * screenPoint.z;
}

Vec2 Camera::CameraToDevice(Vec3 p) const {
    if (orthographic) {
        const float halfHeight = EffectiveOrthographicSize();
        return {p.x / (halfHeight * Aspect()), p.y / halfHeight};
    }
    const float tanHalf = std::tan(EffectiveFieldOfView() * kDeg2Rad * 0.5f);
    // Points on the camera plane have no screen position; push them to the far edge of the view.
    const float depth = std::abs(p.z) > 1e-6f ? p.z : 1e-6f;
    // Points behind the camera keep their negative depth, which mirrors x and y, so a caller has
    // to check the z returned by the public methods.
    return {p.x / (depth * tanHalf * Aspect()), p.y / (depth * tanHalf)};
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    const Transform& t = transform();
    // Only position and rotation are undone, not scale, so z remains a distance in world units.
    const Vec3 local = t.Rotation().Inverse() * (worldPoint - t.Position());
    const Vec2 device = CameraToDevice(local);
    return {device.x * 0.5f + 0.5f, device.y * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 v = WorldToViewportPoint(worldPoint);
    return {v.x * float(Screen::Width()), v.y * float(Screen::Height()), v.z};
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    const Quat inverse = t.Rotation().Inverse();
    const Vec3 axes[3] = {inverse * Vec3::Right(), inverse * Vec3::Up(), inverse * Vec3::Forward()};
    // Undoing "rotate, then move" means moving back first, so the negated position must itself be
    // rotated by the inverse.
    const Vec3 translation = -(inverse * t.Position());
    Matrix4 m;
    // Column i is where camera space puts the world's axis i.
    for (int column = 0; column < 3; ++column) {
        m.At(0, column) = axes[column].x;
        m.At(1, column) = axes[column].y;
        m.At(2, column) = axes[column].z;
    }
    m.At(0, 3) = translation.x;
    m.At(1, 3) = translation.y;
    m.At(2, 3) = translation.z;
    return m;
}

Matrix4 Camera::ProjectionMatrix() const {
    const float nearPlane = nearClipPlane;
    // A far plane at or before the near one is pushed just past it, because span is a divisor
    // below: near 0.3 and far 0.1 give a span of about 0.0001.
    const float farPlane = std::max(farClipPlane, nearPlane + kMinClipSpan);
    const float span = farPlane - nearPlane;
    Matrix4 m;
    if (orthographic) {
        const float halfHeight = EffectiveOrthographicSize();
        m.At(0, 0) = 1 / (halfHeight * Aspect());
        m.At(1, 1) = 1 / halfHeight;
        m.At(2, 2) = 2 / span;
        m.At(2, 3) = -(farPlane + nearPlane) / span;
        return m;
    }
    const float tanHalf = std::tan(EffectiveFieldOfView() * kDeg2Rad * 0.5f);
    m.At(0, 0) = 1 / (tanHalf * Aspect());
    m.At(1, 1) = 1 / tanHalf;
    m.At(2, 2) = (farPlane + nearPlane) / span;
    // At z = near the depth row gives −near and at z = far it gives +far; dividing by w = z turns
    // these into −1 and +1.
    m.At(2, 3) = -2 * farPlane * nearPlane / span;
    m.At(3, 2) = 1;
    // Clears the 1 left by the identity start; otherwise w would be z + 1.
    m.At(3, 3) = 0;
    return m;
}

}  // namespace engine
