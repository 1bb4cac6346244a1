#pragma once
// The wandering figures of the milking area: one more every 5 s while there are fewer than five and
// fewer than the cows in milking. They are never sent home, so their number only grows.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

namespace dalvony {

class MilkingAreaRondomMovement : public engine::Behaviour<MilkingAreaRondomMovement>,
                                  public engine::Singleton<MilkingAreaRondomMovement> {
public:
    static constexpr int kMostFigures = 5;
    static constexpr float kStepSeconds = 5;

    engine::GameObject* parent = nullptr;  // the figures are created under it (set in the scene)
    int totalCows = 0;                     // figures present

    void Start() override;
    void InstantiateCow();
    // The newest figure walks home (nothing in the game asks for it).
    void ReturnToBuilding();
    void Callback(engine::GameObject& g);

private:
    engine::Routine Loop();
};

}  // namespace dalvony
