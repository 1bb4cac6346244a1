#pragma once
// On a walking model: its animation events stop and start the walker (a cow stops to graze while its
// clip shows it eating). The cow agent marks here that a grazing clip has been chosen for the walk.

#include "platform/core/Component.h"

namespace dalvony {

class AnimationCallbck : public engine::Behaviour<AnimationCallbck> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    float speed = 0;  // the walk speed given back when walking starts again
    bool isStartedAnim = false;

    void Start() override;
    void OnStopWalking();
    void OnStartWalking();

private:
    void SetWalkerSpeed(float value);
};

}  // namespace dalvony
