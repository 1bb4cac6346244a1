#pragma once
// A world canvas that keeps its face to a target, the farm's camera unless told otherwise.

#include "platform/core/Component.h"

namespace dalvony {

class LookAtObj : public engine::Behaviour<LookAtObj> {
public:
    void OnEnable() override;
    void LateUpdate() override;

    engine::GameObject* obj = nullptr;
};

}  // namespace dalvony
