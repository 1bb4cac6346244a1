#pragma once
// Pinch and wheel zoom of the farm camera, once the opening phase is over. A zoom step takes 0.2
// seconds and none starts while the camera is moving or zooming, so steps never overlap and no zoom
// fights the camera's glides and pans. The wheel zooms only with the pointer over the farm, not over
// the interface.

#include "platform/core/Component.h"
#include "scene/SceneBinding.h"

namespace engine {
class Camera;
}

namespace dalvony {

class PanZoom : public engine::Behaviour<PanZoom> {
public:
    static constexpr float kZoomStepTime = 0.2f;

    // Zooms in by `increment` (out when negative) within the bounds, unless the camera is tweening.
    void zoom(float increment);

    void Update() override;

    float zoomOutMin = 1;
    float zoomOutMax = 8;
    // Orthographic size per pixel of change in the distance between two fingers.
    float pinchFactor = 0.2f;
    engine::Camera* gamePlayCamera = nullptr;  // the main camera when not set

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("_3dcamera", &PanZoom::gamePlayCamera),
    };

private:
    engine::Camera* Camera();
    bool CameraIsTweening(engine::Camera& camera) const;
};

}  // namespace dalvony
