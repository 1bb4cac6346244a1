#pragma once
// The farm's camera controller, on the camera rig: one finger pans within limits that follow the zoom,
// a tap on a farm object acts on it by the object's tag, the camera glides back to its overview a few
// seconds after each touch, and the farm controller centres the camera on its targets through
// MoveCameraForCenter. Nothing but the limits moves until the opening phase is over.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Tween.h"
#include "scene/SceneBinding.h"

namespace engine {
class Camera;
class Scrollbar;
}  // namespace engine

namespace dalvony {

class DragCamera2D : public engine::Behaviour<DragCamera2D> {
public:
    // The camera rig's fixed height.
    static constexpr float CAMERA_Y_POSITION = 65;
    // How far a tap's ray reaches into the farm.
    static constexpr float kTapRayLength = 1000;
    // A release waits this long before the glide back to the overview.
    static constexpr float kResetDelay = 3;

    static void DeclareOperations(engine::OperationTable& ops);

    // Centres the camera on objPosi over `time` seconds, the target clamped to the pan limits on the
    // axes asked for; callBack runs on arrival. Returned so that the caller can stop it.
    engine::TweenHandle MoveCameraForCenter(engine::Vec3 objPosi, std::function<void()> callBack, float time,
                                            bool isNeedToChangeZ, bool isNeedToChangeX);
    // Zooming to a target size is not done: no tween.
    engine::TweenHandle DoZoomIn(float tarfgetFov, float time);
    // Once more than nine calves are bred, glides back to the overview `time` seconds from now.
    void ResetCameraPositionAndFOV(float time);
    void DoReset();
    // The current pan limits from the zoom, and the scroll bar from the camera's x.
    void SetCurrentClampLimit();
    // How far a finger moving `moved` screen pixels takes the pan target (before the limits).
    engine::Vec3 PanOffset(engine::Vec2 moved) const;

    void Start() override;
    void Update() override;

    engine::Camera* cam = nullptr;  // the main camera when not set
    bool dragEnabled = true;
    float dragSpeed = -0.06f;          // negative: the farm follows the finger
    engine::Vec3 distance{85, 0, 15};  // from a target to the rig position that centres it

    float maxFov = 0, minFov = 0;  // orthographic sizes fully zoomed out / in
    float min_xLimit_AtMaxZoom = 0, max_xLimit_AtMaxZoom = 0, min_yLimit_AtMaxZoom = 0,
          max_yLimit_AtMaxZoom = 0;
    float min_xLimit_AtMinZoom = 0, max_xLimit_AtMinZoom = 0, min_yLimit_AtMinZoom = 0,
          max_yLimit_AtMinZoom = 0;
    // Current limits on x and on z (the "y" limits bound the world z).
    float min_xLimit = 0, max_xLimit = 0, min_yLimit = 0, max_yLimit = 0;

    engine::Scrollbar* _scrollBar = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("_3dcamera", &DragCamera2D::cam),
        Ref("_scrollBar", &DragCamera2D::_scrollBar),
    };
    engine::Vec3 startPosition, endPosition;  // pointer at press and release
    engine::Vec3 cameraPosition;              // where the pan takes the rig
    engine::Vec3 mouselastPosition;           // pointer at the last pan step
    engine::Vec3 cameraRotation;              // turns a pan offset into world axes

private:
    void PanControl();
    void HandlePress(bool overUI);
    // False when the release was a tap on the interface, which schedules no glide back.
    bool HandleRelease(bool overUI);
    void Tap();
    engine::Vec3 Clamped(engine::Vec3 p, bool x, bool z) const;
    void ShowScrollBar(bool shown);
    engine::Camera* Cam();
};

}  // namespace dalvony
