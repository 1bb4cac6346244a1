#pragma once
// One wandering figure of the feeding or the milking area: it walks from random point to random point
// of its area; told to go home it walks to a point of its station and calls back there.

#include "farm/CharacterType.h"
#include "platform/core/Component.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace dalvony {

class MovingCharacter : public engine::Behaviour<MovingCharacter> {
public:
    engine::NavMeshAgent* agent = nullptr;
    engine::Transform* target = nullptr;
    // CowAtFeeding for the feeding area, CowAtMilking for the milking area.
    CharacterType thischaracterType = CharacterType::CowAtFeeding;
    bool isMovingToTarget = false;
    bool isreturning = false;  // set by whoever sends it home
    bool isDone = false;       // it is on its way home
    // Called with the figure's object when it is back home.
    void (*callBack)(engine::GameObject& g) = nullptr;

    void Init();
    void MoveToTarget();
    void ReturnToHome(engine::GameObject& g);
    void Update() override;
};

}  // namespace dalvony
