#pragma once
// An effect that removes itself: a second after it starts (and `time` more when `ifTimeGiven`). Hidden
// and shown again, it goes at once.

#include "platform/core/Component.h"

namespace dalvony {

class AutoDestroy : public engine::Behaviour<AutoDestroy> {
public:
    static constexpr float kFirstWait = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool ifTimeGiven = false;
    float time = 0;
    bool isAlreadyHere = false;

private:
    engine::Routine DestroyLater();
};

}  // namespace dalvony
