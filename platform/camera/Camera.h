#pragma once
// A camera on a scene object: it looks along its object's forward axis (+z), with its right and up
// axes giving the screen's x and y. Orthographic cameras show 2 × orthographicSize world units from
// the bottom to the top of the screen; perspective ones a vertical field of view. The aspect ratio
// is the screen's.
//
// Screen points are pixels, origin bottom-left, y up (see Screen.h); a screen point's z is the
// distance in front of the camera.

#include <vector>

#include "platform/camera/Matrix4.h"
#include "platform/collision/Ray.h"
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class Camera : public Behaviour<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = true;
    float orthographicSize = 5;  // half the view's height in world units (tweenable)
    float fieldOfView = 60;      // vertical, degrees, for perspective cameras
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::Hex(0x6BA84F);

    // The first active camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* Main();
    // Active cameras in the order they became active.
    static const std::vector<Camera*>& AllCameras();

    float Aspect() const;
    // Usable view settings: a non-finite or non-positive size or field of view reads as the default.
    float EffectiveOrthographicSize() const;
    float EffectiveFieldOfView() const;

    // From the near plane through the screen point, along the view.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // The world point at distance screenPoint.z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    // x, y in pixels; z the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    // Viewport points run 0…1 over the screen.
    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    Vec2 ScreenToViewportPoint(Vec2 screenPoint) const;

    // For renderers: world → camera space (x right, y up, z forward) and camera space → clip space
    // (OpenGL depth: −1 at the near plane, +1 at the far plane).
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-space point (x right, y up, z forward) → normalised device x, y in −1…1.
    Vec2 CameraToDevice(Vec3 cameraPoint) const;
};

}  // namespace engine
