#pragma once
// A world canvas that keeps its face to a target, the farm's camera unless told otherwise.

#include "platform/core/Component.h"

namespace engine {
class Camera;
}

namespace dalvony {

class LookAtObj : public engine::Behaviour<LookAtObj> {
public:
    void OnEnable() override;
    void LateUpdate() override;

    engine::GameObject* obj = nullptr;

private:
    // The target's camera, if it is one, kept while the target is the same object.
    const engine::GameObject* cameraOf_ = nullptr;
    const engine::Camera* camera_ = nullptr;
};

}  // namespace dalvony
