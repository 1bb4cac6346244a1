#pragma once
// The wandering figures of the feeding area: up to five, their number following the cows in feeding
// one step every 5 s. A cow arriving at feeding restarts the loop, which then makes its first figure
// where the cow stands.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

namespace dalvony {

class FeedingAreaRandomMovment : public engine::Behaviour<FeedingAreaRandomMovment>,
                                 public engine::Singleton<FeedingAreaRandomMovment> {
public:
    static constexpr int kMostFigures = 5;
    static constexpr float kStepSeconds = 5;

    engine::GameObject* parent = nullptr;  // the figures are created under it (set in the scene)
    int totalCows = 0;                     // figures present, those on their way home included

    void Start() override;
    // Starts the loop again; its first figure is made at `_position` when it is given.
    void Init(engine::Vec3 _position, bool isPositionGiven);
    void InstantiateCow(engine::Vec3 _position, bool isPositionGiven);
    // The newest figure walks home.
    void ReturnToBuilding();
    // A figure is home: it goes.
    void Callback(engine::GameObject& g);

private:
    engine::Routine Loop(engine::Vec3 position, bool isPositionGiven);
};

}  // namespace dalvony
