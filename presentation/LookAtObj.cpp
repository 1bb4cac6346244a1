#include "presentation/LookAtObj.h"

#include "farm/CharacterHandler.h"
#include "platform/camera/Camera.h"

namespace dalvony {

void LookAtObj::OnEnable() {
    if (obj) return;
    if (const CharacterHandler* farm = CharacterHandler::Instance(); farm && farm->_3dcamera)
        obj = &farm->_3dcamera->gameObject();
}

// After the camera has moved this frame. A world canvas shows the side its forward points away from,
// so facing the target is pointing forward along the line from the target; an orthographic camera sees
// everything along its own forward, so facing it is turning as it is turned.
void LookAtObj::LateUpdate() {
    if (!obj) return;
    if (obj != cameraOf_) camera_ = obj->GetComponent<engine::Camera>(), cameraOf_ = obj;
    if (camera_ && camera_->orthographic) {
        transform().SetRotation(obj->transform().Rotation());
        return;
    }
    const engine::Vec3 away = transform().Position() - obj->transform().Position();
    if (engine::Dot(away, away) > 0)
        transform().SetRotation(engine::Quat::LookRotation(engine::Normalized(away)));
}

}  // namespace dalvony
