#include "presentation/PanZoom.h"

#include <algorithm>

#include "farm/FarmReadings.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace dalvony {

engine::Camera* PanZoom::Camera() {
    if (!gamePlayCamera) gamePlayCamera = engine::Camera::Main();
    return gamePlayCamera;
}

bool PanZoom::CameraIsTweening(engine::Camera& camera) const {
    // The camera's own size, or the rig above it that carries it.
    for (const engine::GameObject* at = &camera.gameObject(); at; at = at->Parent())
        if (scene().Tweens().IsTweening(*at)) return true;
    return false;
}

void PanZoom::zoom(float increment) {
    engine::Camera* camera = Camera();
    if (!camera || CameraIsTweening(*camera)) return;
    const float size = std::clamp(camera->orthographicSize - increment, std::min(zoomOutMin, zoomOutMax),
                                  std::max(zoomOutMin, zoomOutMax));
    scene().Tweens().Float(camera->gameObject(), &camera->orthographicSize, size, kZoomStepTime);
}

void PanZoom::Update() {
    if (!OpeningPhaseOver()) return;
    engine::Input& input = engine::Input::Get();
    // Fingers and a wheel that stand still ask for no zoom (a step to the same size would only hold
    // off the next real one).
    if (input.TouchCount() == 2) {
        const engine::Touch first = input.GetTouch(0);
        const engine::Touch second = input.GetTouch(1);
        const float before =
            ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Length();
        const float now = (first.position - second.position).Length();
        if (now != before) zoom((now - before) * pinchFactor);
    }
    // A wheel turned over a panel is the panel's (the store scrolls with it), never the farm's behind it.
    if (const float wheel = input.GetAxis(engine::Input::kScrollWheelAxis);
        wheel != 0 && !engine::EventSystem::Get().IsPointerOverUI())
        zoom(wheel);
}

}  // namespace dalvony
